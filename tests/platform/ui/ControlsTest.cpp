/*
 * Drives buttons, toggles, toggle groups, sliders and tweens through simulated touches and direct
 * calls, then checks values, notifications and visuals. The fixture gives each test a fresh canvas
 * on a 1920 x 1080 screen, where one unit is one pixel and an element at position zero is centred
 * on (960, 540). Engine::StepFrames lets queued input and activation take effect, while
 * Engine::Step advances time by the given seconds so that transitions and tweens can progress or
 * finish.
 */
#include "UiTestSupport.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiTweens.h"

#include <gtest/gtest.h>

using namespace UiTest;

namespace {

// Shared by all tests here: a canvas built anew in SetUp, and a log that toggles made by
// MakeToggle write to.
struct ControlsFixture : testing::Test {
    void SetUp() override {
        SetScreen(1920, 1080);
        canvas = MakeCanvas();
    }
    // Builds a box that takes the touches, with a smaller mark on top that shows the state. The
    // listener is added last, so setting the initial value and joining the group leave nothing in
    // the log.
    Toggle* MakeToggle(const std::string& name, Vector2 position, ToggleGroup* group = nullptr, bool on = false,
                       SceneObject* parent = nullptr) {
        auto* box = MakeGraphic(parent ? *parent : canvas->sceneObject(), name, {100, 100}, position);
        auto* mark = MakeGraphic(box->sceneObject(), name + "Mark", {60, 60});
        // The mark covers the middle of the box, so it must not take the touch in place of the box
        // that carries the Toggle.
        mark->SetRaycastTarget(false);
        auto* toggle = box->sceneObject().AddComponent<Toggle>();
        toggle->SetGraphic(mark);
        toggle->SetIsOnWithoutNotify(on);
        toggle->SetGroup(group);
        toggle->onValueChanged.AddListener([this, name](bool v) { changes.push_back(name + (v ? "+" : "-")); });
        return toggle;
    }
    Canvas* canvas = nullptr;
    // One entry per notification, in the order raised: the toggle's name, then "+" for on or "-"
    // for off.
    std::vector<std::string> changes;
};

} // namespace

TEST_F(ControlsFixture, ButtonClicksOnlyWhileInteractableAndTintsItsTargetGraphic) {
    auto* image = MakeGraphic(canvas->sceneObject(), "Button", {200, 100});
    image->SetColor({1, 0, 0, 1});
    auto* button = image->sceneObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
    // Long enough for the tint transition to end, so the colours can be compared exactly.
    Engine::Step(0.2);
    EXPECT_EQ(image->tint(), button->colors.disabledColor);
    EXPECT_EQ(image->color(), Color(1, 0, 0, 1)) << "the tint leaves the color alone";
    // A press from code obeys the interactable flag just as a touch does.
    button->Press();
    EXPECT_EQ(clicks, 1);

    // Made non-interactable while pressed: the release does not click.
    button->SetInteractable(true);
    // The touch is split into its phases, with a frame between them, so the button can be changed
    // while it is held.
    Touch(0, PointerPhase::Began, {960, 540});
    Engine::StepFrames(1);
    Engine::Step(0.2);
    EXPECT_EQ(image->tint(), button->colors.pressedColor);
    button->SetInteractable(false);
    Touch(0, PointerPhase::Ended, {960, 540});
    Engine::StepFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(ControlsFixture, ScaleTransitionShrinksWhilePressedAndReturns) {
    auto* image = MakeGraphic(canvas->sceneObject(), "Button", {200, 100});
    image->transform().SetLocalScale({2, 2, 1});
    auto* button = image->sceneObject().AddComponent<Button>();
    button->transition = Selectable::Transition::Scale;
    Touch(0, PointerPhase::Began, {960, 540});
    Engine::StepFrames(1);
    Engine::Step(0.2);
    // The pressed scale multiplies the object's own scale instead of replacing it: 2 * 0.9 = 1.8.
    // Release brings back 2, not 1.
    EXPECT_NEAR(image->transform().LocalScale().x, 1.8f, 1e-4f);
    Touch(0, PointerPhase::Ended, {960, 540});
    Engine::StepFrames(1);
    Engine::Step(0.2);
    EXPECT_NEAR(image->transform().LocalScale().x, 2, 1e-4f);
}

TEST_F(ControlsFixture, ToggleRaisesChangesOnlyWhenTheValueChanges) {
    auto* toggle = MakeToggle("T", {});
    Engine::StepFrames(1);
    EXPECT_EQ(toggle->graphic()->tint().a, 0) << "the mark hides while off";
    // Setting false on a toggle that is off raises nothing, the first true logs "T+" and the
    // second true nothing. The tap then switches it off and logs "T-", and the silent set adds no
    // entry but still brings the mark back.
    toggle->SetIsOn(false);
    toggle->SetIsOn(true);
    toggle->SetIsOn(true);
    Tap({960, 540});
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(changes, (std::vector<std::string>{"T+", "T-"}));
    Engine::Step(0.2);
    EXPECT_EQ(toggle->graphic()->tint().a, 1);
}

TEST_F(ControlsFixture, ToggleGroupKeepsOneOnUnlessAllowedOrAskedToSwitchAllOff) {
    // Built switched off, as a scene is, then shown.
    auto* row = MakeRect(canvas->sceneObject(), "Row", {1000, 100});
    row->sceneObject().SetActive(false);
    auto* group = row->sceneObject().AddComponent<ToggleGroup>();
    // B and C both start on, which the group has to resolve once the row is activated.
    auto* a = MakeToggle("A", {-300, 0}, group, false, &row->sceneObject());
    auto* b = MakeToggle("B", {0, 0}, group, true, &row->sceneObject());
    auto* c = MakeToggle("C", {300, 0}, group, true, &row->sceneObject());
    row->sceneObject().SetActive(true);
    Engine::StepFrames(1);
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(c->isOn()) << "of two on at start only the first stays on";
    // Drops whatever was logged while the group settled its starting state.
    changes.clear();

    Tap({1260, 540}); // C
    // The toggle that loses its place reports before the one that takes it. C sits 300 units right
    // of the centre, hence x 1260.
    EXPECT_EQ(changes, (std::vector<std::string>{"B-", "C+"}));
    Tap({1260, 540}); // C again: it stays on
    // The group refuses to lose its last active toggle, whether by touch or from code, and a
    // refused change raises no notification.
    c->SetIsOn(false);
    EXPECT_TRUE(c->isOn());
    EXPECT_EQ(changes.size(), 2u);

    // Switches off even the last toggle although allowSwitchOff is false, and listeners are still
    // told.
    group->SetAllTogglesOff();
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(changes.back(), "C-");
    EXPECT_FALSE(group->allowSwitchOff) << "the setting is restored";

    group->allowSwitchOff = true;
    a->SetIsOn(true);
    a->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ControlsFixture, SliderMovesItsFillAndHandleAndFollowsTheFinger) {
    auto* track = MakeGraphic(canvas->sceneObject(), "Track", {400, 40});
    auto* fillArea = MakeRect(track->sceneObject(), "FillArea", {400, 40});
    auto* fill = MakeGraphic(fillArea->sceneObject(), "Fill");
    // Stretched over its parent with no extra size, the fill is exactly as wide as its anchor
    // span: a value of 0.25 puts anchorMax.x at 0.25, which is 100 of 400 units.
    fill->rectTransform().SetAnchors({0, 0}, {1, 1});
    fill->rectTransform().SetSizeDelta({});
    auto* bar = MakeGraphic(track->sceneObject(), "Bar", {400, 40});
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    auto* slider = track->sceneObject().AddComponent<Slider>();
    slider->SetFillRect(&fill->rectTransform());
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });

    slider->SetValue(0.25f);
    EXPECT_EQ(fill->rectTransform().anchorMax().x, 0.25f);
    EXPECT_NEAR(fill->rectTransform().size().x, 100, 1e-3f);
    // Values beyond the range are clamped to its end, here 1.
    slider->SetValue(7);
    EXPECT_EQ(slider->value(), 1);

    // Pressing at three quarters of the track.
    Tap({960 + 100, 540});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);

    slider->SetWholeNumbers(true);
    slider->SetMaxValue(10);
    slider->SetValue(3.4f);
    EXPECT_EQ(slider->value(), 3);

    // A Filled image as the fill keeps its size and shows the value as its fill amount.
    slider->SetFillRect(&bar->rectTransform());
    // The fill shows the value's share of the range, 3 / 10, and takes it up as soon as the rect
    // is assigned.
    EXPECT_NEAR(bar->fillAmount(), 0.3f, 1e-5f);
    EXPECT_EQ(bar->rectTransform().size().x, 400);
    EXPECT_EQ(values.front(), 0.25f);
}

TEST_F(ControlsFixture, CrossFadeAlphaAndColorTweens) {
    auto* image = MakeGraphic(canvas->sceneObject(), "Image");
    image->SetColor({0.2f, 0.4f, 0.6f, 1});
    // The last argument chooses real time. It is false here, so one second at half speed moves the
    // one-second fade only halfway, to 0.5.
    image->CrossFadeAlpha(0, 1, false);
    Time::SetTimeScale(0.5f);
    Engine::Step(1);
    EXPECT_NEAR(image->tint().a, 0.5f, 0.02f) << "scaled time at half speed";
    // Starts from the current 0.5 and ignores the time scale: half of the way to 1 is 0.75.
    image->CrossFadeAlpha(1, 0.5f, true);
    Engine::Step(0.25);
    EXPECT_NEAR(image->tint().a, 0.75f, 0.02f) << "a new fade replaces the old, on real time";
    Time::SetTimeScale(1);
    // Cross fades change the tint and leave the image's own colour alone, unlike the UiTweens
    // calls below, which change the colour itself.
    EXPECT_EQ(image->color().a, 1);

    UiTweens::Fade(*image, 0, 1).SetEase(Ease::Linear);
    Engine::Step(0.5);
    EXPECT_NEAR(image->color().a, 0.5f, 0.02f);
    EXPECT_EQ(image->color().r, 0.2f) << "a fade keeps red, green and blue";
    // Runs the fade past its end so the next tween starts from alpha 0. Halfway to white, red is
    // then 0.2 + 0.4 = 0.6 and alpha 0.5.
    Engine::Step(0.6);
    UiTweens::Color(*image, {1, 1, 1, 1}, 1).SetEase(Ease::Linear);
    Engine::Step(0.5);
    EXPECT_NEAR(image->color().r, 0.6f, 0.02f);
    EXPECT_NEAR(image->color().a, 0.5f, 0.02f);

    auto& rect = image->rectTransform();
    // The last argument snaps positions to whole units. Halfway would be 50.5, so the check
    // accepts a whole number on either side.
    UiTweens::AnchorPos(rect, {101, -50}, 1, true).SetEase(Ease::Linear);
    Engine::Step(0.5);
    Vector2 mid = rect.anchoredPosition();
    EXPECT_EQ(mid.x, std::round(mid.x));
    EXPECT_NEAR(mid.x, 50, 1.01f);
    Engine::Step(0.6);
    EXPECT_EQ(rect.anchoredPosition(), Vector2(101, -50));

    Destroy(&image->sceneObject());
    UiTweens::AnchorPosX(rect, 0, 1);
    Engine::Step(1.5); // the tween stops with its target
}
