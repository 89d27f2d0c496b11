/*
 * Builds the color-by-number scene on top of the shared coloring frame: a column of paint buckets
 * at the right edge and a pulsing marker template for each number. The selected page supplies each
 * bucket's paint and grey values, with built-in defaults where it names none. The frame comes
 * first, because the buckets need its input and the marker component needs its canvas, controller
 * and zone. That component receives the buckets and templates as two parallel lists, and the frame
 * is finished only after everything is attached.
 */
#include "scenes/NumberColoringScene.h"

#include "scenes/ColoringFrame.h"
#include "shell/SceneFlow/AppData.h"

#include "coloring/Effects/StarEffect.h"
#include "modes/number/BucketColorChanger.h"
#include "modes/number/BucketLineConfigListener.h"
#include "modes/number/BucketStarListener.h"
#include "modes/number/NumberCanvasInput.h"
#include "modes/number/NumberColoringPage.h"
#include "modes/number/NumbersInstantiaterAndDeleter.h"
#include "modes/number/NumbersSpritesContainer.h"

#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"
#include "platform/fx/Animator.h"
#include "platform/paint/Brushes.h"
#include "platform/paint/LineConfig.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

#include <algorithm>
#include <array>

namespace Scenes {

using namespace Platform;
using namespace Coloring1::Modes::Number;

namespace {

constexpr float BUCKET_SIZE = 136;
constexpr float BUCKET_SPACING = 10;
// Its size without the sign is also the largest distance the column may stand from the edge.
constexpr float COLUMN_X = -150;         // from the right edge, unless the screen leaves less room beside the page
constexpr float MARKER_SIZE = 96;        // canvas units across
constexpr int MARKER_SORTING_ORDER = 13; // above the canvas's outline
constexpr float PULSE_SCALE = 1.25f;
constexpr float PULSE_SECONDS = 0.8f;

// Takes 0xRRGGBB and returns an opaque color with channels from 0 to 1: 0xe8453c gives bytes 232,
// 69 and 60, so about 0.91, 0.27 and 0.24.
constexpr Color Hex(unsigned rgb) {
    return Color{static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
                 static_cast<float>(rgb & 0xff) / 255.0f, 1};
}

// The paint of a number the page names no color for.
constexpr std::array<Color, NUMBER_COUNT> DEFAULT_PAINT{
    Hex(0xe8453c), Hex(0xf7923a), Hex(0xf9d648), Hex(0x5cc452), Hex(0x3fa8e8), Hex(0x7a5ee0), Hex(0xe86fb8),
};

// Number n owns the grey bytes 32n - 16 to 32n + 15 of the region picture.
std::vector<Color> GreyBand(int number) {
    std::vector<Color> band;
    // Both ends are included, so a band holds 32 greys: number 1 takes 16 to 47 and number 2 takes
    // 48 to 79. Neighbouring bands meet without sharing a value, so a grey belongs to one number
    // at most.
    for (int byte = 32 * number - 16; byte <= 32 * number + 15; ++byte) {
        float v = static_cast<float>(byte) / 255.0f;
        band.push_back({v, v, v, 1});
    }
    return band;
}

// A marker: its number's picture on a child, so the pulse can scale the marker without losing its size.
Prefab MarkerTemplate(int number) {
    // The number is captured by value, so the builder does not depend on this call's variables
    // still being alive when it runs.
    return Prefab{"Marker " + std::to_string(number), [number](SceneObject& root) {
                      auto* picture = SceneObject::Create("Number", &root);
                      auto* renderer = picture->AddComponent<SpriteRenderer>();
                      auto sprite = Resources::Load<Sprite>("art/marker_" + std::to_string(number));
                      renderer->SetSprite(sprite);
                      renderer->SetSortingOrder(MARKER_SORTING_ORDER);
                      // A missing picture or one of zero width keeps its scale, which also avoids
                      // a division by zero.
                      if (sprite && sprite->size().x > 0) {
                          // One factor for both axes keeps the picture's proportions: a sprite 2
                          // units wide is scaled by 48 to reach 96.
                          float scale = MARKER_SIZE / sprite->size().x;
                          picture->transform().SetLocalScale({scale, scale, 1});
                      }
                      auto* animator = root.AddComponent<Animator>();
                      // The resting clip holds both axes at 1 instead of leaving them unanimated,
                      // so a marker that stops in mid-pulse has a size to return to.
                      AnimationClip still;
                      still.name = "Still";
                      still.Curve(AnimatedProperty::LocalScaleX, AnimationCurve::Linear(0, 1, 1, 1))
                          .Curve(AnimatedProperty::LocalScaleY, AnimationCurve::Linear(0, 1, 1, 1));
                      AnimationClip pulse;
                      pulse.name = "Pulse";
                      pulse.length = PULSE_SECONDS;
                      pulse.loop = true;
                      // Grows from 1 to 1.25 at 0.4 seconds and is back at 1 at 0.8. Equal first
                      // and last values keep the loop free of a jump; at the peak a 96-unit marker
                      // is 120 units wide.
                      AnimationCurve curve{{0, 1}, {PULSE_SECONDS / 2, PULSE_SCALE}, {PULSE_SECONDS, 1}};
                      pulse.Curve(AnimatedProperty::LocalScaleX, curve).Curve(AnimatedProperty::LocalScaleY, curve);
                      animator->AddState("Still", still);
                      animator->AddState("Pulse", pulse);
                      animator->SetDefaultState("Still");
                      // One bool drives both directions: true starts the pulse, false returns to
                      // rest. The state names here must match those added above.
                      animator->AddTransition(
                          {"Still", "Pulse", {{AnimatorCondition::Mode::If, TEXT_ANIMATOR_BOOL_PARAMETER, 0}}});
                      animator->AddTransition(
                          {"Pulse", "Still", {{AnimatorCondition::Mode::IfNot, TEXT_ANIMATOR_BOOL_PARAMETER, 0}}});
                      root.AddComponent<NumbersSpritesContainer>();
                  }};
}

// Number counts from 1, since it indexes the default paints as number - 1. The page may be null;
// paint and greys then both come from the defaults, as they do for a number the page has no bucket
// for.
BucketColorChanger* BuildBucket(SceneObject& column, int number, const NumberColoringPage* page, UI::ToggleGroup& group,
                                NumberCanvasInput& input) {
    auto* object = UiObject(column, "Bucket " + std::to_string(number), 0.5f, 0.5f, 0, 0, BUCKET_SIZE, BUCKET_SIZE);
    std::optional<NumberBucket> own = page ? page->BucketOf(number) : std::nullopt;
    Color paint = own ? own->color : DEFAULT_PAINT[static_cast<std::size_t>(number - 1)];
    AddUiImage(*object, "bucket_toggle_off");
    auto* image = object->GetComponent<UI::Image>();
    image->SetColor(paint); // the white pail takes the paint; its dark rim stays dark
    image->SetPreserveAspect(true);
    // The selected picture lies over the plain one at the same size and in the same paint, and
    // serves as the toggle's graphic, so switching the bucket on changes its look but not its
    // color.
    auto* selected = UiObject(*object, "Selected", 0.5f, 0.5f, 0, 0, BUCKET_SIZE, BUCKET_SIZE);
    AddUiImage(*selected, "bucket_toggle_on", false);
    selected->GetComponent<UI::Image>()->SetColor(paint);
    selected->GetComponent<UI::Image>()->SetPreserveAspect(true);
    auto* label = UiObject(*object, "Number", 0.5f, 0.5f, 0, -6, BUCKET_SIZE * 0.42f, BUCKET_SIZE * 0.42f);
    AddUiImage(*label, "marker_" + std::to_string(number), false);

    auto* layout = object->AddComponent<UI::LayoutElement>();
    layout->SetPreferredWidth(BUCKET_SIZE);
    layout->SetPreferredHeight(BUCKET_SIZE);
    auto* toggle = object->AddComponent<UI::Toggle>();
    toggle->transition = UI::Selectable::Transition::None; // the pulse owns the bucket's scale
    toggle->SetGraphic(selected->GetComponent<UI::Image>());
    toggle->SetTargetGraphic(image);
    toggle->SetGroup(&group);

    auto* bucket = object->AddComponent<BucketColorChanger>();
    bucket->_color = paint;
    // The page's own greys replace the default band entirely; the two are not merged.
    bucket->_grayColors = own ? own->grayColors : GreyBand(number);
    bucket->_order = number;
    bucket->_canvasInput = &input;
    return bucket;
}

} // namespace

void BuildNumberColoring(Scene&) {
    NumberColoringPage::Register();
    // The cast gives null when no page is selected or it is of another kind, and the buckets then
    // use their defaults.
    auto page = std::dynamic_pointer_cast<NumberColoringPage>(Coloring1::Common::AppData::SelectedPageConfig);

    ColoringFrameOptions options;
    options.paintingType = Paint::PaintingType::NumberPainting;
    options.undoableClear = false; // no undo here: an undone fill would leave its markers faded and counted
    options.addInput = [](SceneObject& canvas) { return canvas.AddComponent<NumberCanvasInput>(); };
    ColoringFrame frame = BuildColoringFrame(options);
    // This cast is unchecked and relies on the factory above creating a NumberCanvasInput; change
    // both together.
    auto* input = static_cast<NumberCanvasInput*>(frame.input);

    // The page ends by itself, and nothing is undone.
    std::vector<SceneObject*> buttons;
    // Buttons are matched by object name, so renaming either one in the frame would leave it
    // visible here. The hidden ones are also dropped from the list that the finishing step
    // receives.
    for (SceneObject* button : frame.buttons) {
        if (button->Name() == "Undo Button" || button->Name() == "Done Button") {
            button->SetActive(false);
        } else {
            buttons.push_back(button);
        }
    }
    frame.buttons = buttons;

    frame.lineConfig->SetBrush(Paint::Brushes::Bucket(), 1);
    frame.canvasObject->AddComponent<BucketLineConfigListener>()->_lineConfig = frame.lineConfig;
    if (frame.stars) {
        frame.stars->sceneObject().AddComponent<BucketStarListener>()->_starEffect = frame.stars;
    }

    // The page is as tall as the screen and centred; the column keeps off it on narrow screens.
    float height = static_cast<float>(std::max(1, Screen::height()));
    // Width left on each side of a page 1080 units square, on a canvas 1080 units high. A
    // 1920x1080 screen leaves 420, a 1440x1080 one 180, and a portrait screen gives a negative
    // value.
    float room = (static_cast<float>(Screen::width()) * 1080 / height - 1080) / 2;
    // Centres the column in that room within limits: 420 would give 210 but is held at 150, while
    // 180 gives 90. The lower limit of 72 is half a bucket plus 4, so the buckets stay on screen
    // even where they must overlap the page.
    float columnX = -std::clamp(room / 2, BUCKET_SIZE / 2 + 4, -COLUMN_X);
    auto* column =
        UiObject(*frame.ui, "Buckets", 1, 0.5f, columnX, 0, BUCKET_SIZE, NUMBER_COUNT * (BUCKET_SIZE + BUCKET_SPACING));
    auto* layout = column->AddComponent<UI::VerticalLayoutGroup>();
    layout->SetSpacing(BUCKET_SPACING);
    layout->SetChildAlignment(UI::TextAnchor::MiddleCenter);
    // With size control and forced expansion both off, the group only positions the buckets and
    // they keep the size they were built with.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    auto* group = column->AddComponent<UI::ToggleGroup>();
    group->allowSwitchOff = true; // a finished bucket switches itself off as it slides out

    auto* numbers = frame.zoneObject->AddComponent<NumbersInstantiaterAndDeleter>();
    numbers->_verticalLayout = layout;
    numbers->_canvasController = frame.controller;
    numbers->_canvasInput = input;
    numbers->_markerParent = frame.canvasObject;
    // Both lists grow in the same pass, so index number - 1 means the same number in each; keep
    // the two pushes together and in ascending order.
    for (int number = 1; number <= NUMBER_COUNT; ++number) {
        numbers->_bucketBrushes.push_back(BuildBucket(*column, number, page.get(), *group, *input));
        numbers->_sprites.push_back(MarkerTemplate(number));
    }
    // Stays last, after the button list has been trimmed and the buckets and marker component are
    // in place.
    FinishColoringFrame(frame);
}

} // namespace Scenes
