// Card titles: the swing and fade by closeness, the half-turn, the circle and the warp.

// Before any header that declares Platform::Image: the helpers name the UI image unqualified.
#include "platform/ui/UiTestSupport.h"

#include "menu/MainMenu/Scroll/ScrollComponentState.h"
#include "menu/MainMenu/Text/PivotRotation.h"
#include "menu/MainMenu/Text/TextProOnACircle.h"
#include "menu/MainMenu/Text/TextRotation.h"
#include "menu/MainMenu/Text/TextWarping.h"
#include "menu/MainMenu/Text/TitleSwing.h"

#include "platform/core/Engine.h"
#include "platform/ui/TextMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

using namespace Platform;
using namespace Coloring1::Menu::MainMenu::Text;
using Coloring1::Menu::MainMenu::Scroll::ScrollComponentState;
using Platform::UI::TextMesh;

namespace {

// Euler angles may come back as 0 to 360, while the expected swings are signed: 324 becomes -36,
// and 180 stays 180.
float AngleZ(const Transform& t) {
    float z = t.Rotation().EulerAngles().z;
    return z > 180 ? z - 360 : z;
}

TextMesh* MakeText(SceneObject& parent, const std::string& text, Vector2 position = {}) {
    auto* mesh = UiTest::MakeGraphic<TextMesh>(parent, "Title", {430, 150}, position);
    mesh->SetFontSize(52);
    mesh->SetAlignment(UI::TextAnchor::MiddleCenter);
    mesh->SetText(text);
    return mesh;
}

// Looks at x and y of the vertices in each mesh. A text with no vertices passes, which is what the
// empty string needs.
bool AllFinite(TextMesh& text) {
    for (const auto& mesh : text.textInfo().meshInfo) {
        for (const auto& v : mesh.vertices) {
            if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

// The angle grows by 360 degrees per unit of lost closeness, and the visibility falls to zero over
// the first 60 of them. At 0.9 that is 0.1 * 360 = 36 degrees and 1 - 36 / 60 = 0.4; at 5/6 it is
// 60 degrees and nothing is left to see. Cards right of the origin turn negative, those left of it
// positive, and x = 0 counts as right.
TEST(TitleSwing, AngleAndVisibilityByCloseness) {
    struct Case {
        float p, worldX, theta, visibility;
    };
    for (Case k : {Case{1, 100, 0, 1}, Case{0.9f, 100, -36, 0.4f}, Case{0.9f, -100, 36, 0.4f}, Case{0.9f, 0, -36, 0.4f},
                   Case{5.0f / 6, 100, -60, 0}, Case{0.5f, -100, 180, 0}, Case{0, 100, -360, 0}}) {
        float theta = TitleSwing::TargetAngle(k.p, k.worldX);
        EXPECT_NEAR(theta, k.theta, 1e-3f) << k.p << " at " << k.worldX;
        EXPECT_NEAR(TitleSwing::Visibility(theta), k.visibility, 1e-4f) << k.p << " at " << k.worldX;
    }
}

// The test plays the part of the scroll: it raises the card's closeness event by hand and steps
// time in between. The card stands 300 units to the right, which settles the sign of the swing.
TEST(TitleSwing, PivotTitlesSwingWithTheirCardAndFadeOverATenth) {
    UiTest::SetScreen(1920, 1080);
    auto* canvas = UiTest::MakePixelCanvas();
    auto* cardRect = UiTest::MakeRect(canvas->sceneObject(), "Card", {120, 150}, {300, 0});
    auto* card = cardRect->sceneObject().AddComponent<ScrollComponentState>();
    auto* pivotRect = UiTest::MakeRect(cardRect->sceneObject(), "Pivot", {0, 0});
    auto* text = MakeText(pivotRect->sceneObject(), "Robots", {0, 200});
    auto* pivot = pivotRect->sceneObject().AddComponent<PivotRotation>();
    pivot->_text = text;

    card->OnPercentageOfPositionRelativeToCenterChange.Invoke(1);
    Engine::Step(0.2);
    EXPECT_NEAR(AngleZ(pivot->transform()), 0, 1e-3f);
    EXPECT_NEAR(text->tint().a, 1, 1e-4f);

    // Checked before time moves on, so the alpha must still be near its old value of 1; a fade
    // that jumped to 0.4 would fail here.
    card->OnPercentageOfPositionRelativeToCenterChange.Invoke(0.9f);
    EXPECT_GT(text->tint().a, 0.9f) << "the fade takes a tenth of a second";
    Engine::Step(0.2);
    EXPECT_NEAR(text->tint().a, 0.4f, 1e-3f);
    // Nine tenths of the way towards -36 degrees (right of the world origin: clockwise).
    EXPECT_NEAR(AngleZ(pivot->transform()), -36 * 0.9f, 0.05f);

    pivot->PerformRotationEffect();
    Engine::Step(1);
    // The absolute value is taken because 180 and -180 are the same turn, and rounding can land on
    // either side.
    EXPECT_NEAR(std::abs(AngleZ(pivot->transform())), 180, 0.05f) << "a chosen card's title turns half round";
}

// Unlike the pivot title there is no fade to wait for: alpha and the circle's enabled state are
// checked right after the event, with no step between. Only the moved vertices need a frame.
TEST(TitleSwing, ABentTitleSetsItsAlphaAtOnceAndIsBentFromItsFirstSwingOn) {
    UiTest::SetScreen(1920, 1080);
    auto* canvas = UiTest::MakePixelCanvas();
    auto* cardRect = UiTest::MakeRect(canvas->sceneObject(), "Card", {120, 150});
    auto* card = cardRect->sceneObject().AddComponent<ScrollComponentState>();
    auto* text = MakeText(cardRect->sceneObject(), "Transport");
    auto* circle = text->sceneObject().AddComponent<TextProOnACircle>();
    circle->_radius = 600;
    // Left enabled, the circle could bend the text in the frame below, and straightY would not be
    // the height of a straight line.
    circle->SetEnabled(false);
    text->sceneObject().AddComponent<TextRotation>();
    Engine::StepFrames(1);
    text->ForceMeshUpdate();
    float straightY = text->textInfo().meshInfo[0].vertices[0].y;

    card->OnPercentageOfPositionRelativeToCenterChange.Invoke(0.9f);
    EXPECT_NEAR(text->color().a, 0.4f, 1e-4f);
    EXPECT_TRUE(circle->enabled());
    Engine::StepFrames(1);
    // The circle lifts the letters by roughly its radius at the top and less to the sides: at 45
    // degrees from the top it is 600 * 0.707, about 424, so 400 holds for the first letter as
    // well.
    EXPECT_GT(text->textInfo().meshInfo[0].vertices[0].y, straightY + 400) << "the letters moved onto the circle";
}

TEST(CircleText, DefaultsSpanNinetyDegreesOverTheTopAndLaterLinesRunInside) {
    TextProOnACircle circle; // only its arithmetic: never added to an object
    TextMesh::TextInfo info;
    info.lineInfo.resize(2);
    info.lineInfo[0].lineExtents.max.y = 3;
    info.characterInfo.resize(2);
    info.characterInfo[1].lineNumber = 1;
    struct Case {
        float t;
        int charIdx;
        float degrees; // where the character stands, anticlockwise from +x
        float radius;
        float turn; // its own turn about z
    };
    for (Case k :
         {Case{0, 0, 135, 10, 45}, Case{0.5f, 0, 90, 10, 0}, Case{1, 0, 45, 10, -45}, Case{0.5f, 1, 90, 7, 0}}) {
        CharacterMatrix m = circle.ComputeTransformationMatrix({}, k.t, info, k.charIdx);
        float at = std::atan2(m.translation.y, m.translation.x) * 180 / std::numbers::pi_v<float>;
        EXPECT_NEAR(at, k.degrees, 1e-3f) << k.t;
        EXPECT_NEAR(std::hypot(m.translation.x, m.translation.y), k.radius, 1e-4f) << k.t;
        // m00 and m10 are the cosine and sine of the turn about z, so atan2 gives the angle back
        // with its sign.
        EXPECT_NEAR(std::atan2(m.m10, m.m00) * 180 / std::numbers::pi_v<float>, k.turn, 1e-3f) << k.t;
    }
}

// A single character has equal left and right limits, so placing it between them would be 0 / 0.
// The agreed answer is one half, the same as for 7.5 between 5 and 10.
TEST(CurvedText, OneCharacterOrNoneStandsInTheMiddleWithoutNaN) {
    EXPECT_FLOAT_EQ(ZeroToOne(5, 5, 5), 0.5f);
    EXPECT_FLOAT_EQ(ZeroToOne(7.5f, 5, 10), 0.5f);

    UiTest::SetScreen(1920, 1080);
    auto* canvas = UiTest::MakePixelCanvas();
    // One letter, no character at all, and a character that draws nothing: three ways to have no
    // width to spread the text over. Both effects sit on the same text, so either one could bring
    // in a NaN.
    for (const char* text : {"I", "", " "}) {
        auto* mesh = MakeText(canvas->sceneObject(), text);
        mesh->sceneObject().AddComponent<TextProOnACircle>()->_radius = 100;
        mesh->sceneObject().AddComponent<TextWarping>();
        Engine::StepFrames(3);
        EXPECT_TRUE(AllFinite(*mesh)) << "\"" << text << "\"";
    }
}

// Refresh tells by its result whether it bent the text again, so each true is followed up by
// changing nothing and expecting false.
TEST(CurvedText, ACircleTextIsRebuiltOnlyWhenItOrItsCircleChanges) {
    UiTest::SetScreen(1920, 1080);
    auto* canvas = UiTest::MakePixelCanvas();
    auto* mesh = MakeText(canvas->sceneObject(), "Dolls");
    auto* circle = mesh->sceneObject().AddComponent<TextProOnACircle>();
    circle->_radius = 400;
    Engine::StepFrames(1);
    EXPECT_FALSE(circle->Refresh()) << "bent once, then left alone";
    circle->_arcDegrees = 40;
    EXPECT_TRUE(circle->Refresh());
    mesh->SetText("Robots");
    EXPECT_TRUE(circle->Refresh());
    EXPECT_FALSE(circle->Refresh());

    // Fitted to the text, the arc follows its width and a refit is no change.
    circle->_fitArcToText = true;
    mesh->SetText("Robots and more robots");
    EXPECT_TRUE(circle->Refresh());
    float wide = circle->_arcDegrees;
    EXPECT_FALSE(circle->Refresh());
    mesh->SetText("Robots");
    EXPECT_TRUE(circle->Refresh());
    // Six characters against twenty-two are well under half the width, so the fitted arc must be
    // under half as wide too.
    EXPECT_LT(circle->_arcDegrees, wide / 2);
}

// The warp compares only the value of key 1 of its curve, so an edit to key 2 alone goes unnoticed
// until something else forces a rebuild.
TEST(WarpedText, RebuildsOnlyForItsTextItsScaleOrTheSecondKeysValue) {
    UiTest::SetScreen(1920, 1080);
    auto* canvas = UiTest::MakePixelCanvas();
    auto* mesh = MakeText(canvas->sceneObject(), "Dinosaurs");
    auto* warp = mesh->sceneObject().AddComponent<TextWarping>();
    Engine::StepFrames(3);
    ASSERT_EQ(warp->rebuildCount(), 1);

    struct Step {
        const char* change;
        std::function<void()> apply;
        // The total since the start and not the number for this step, so the order of the table
        // matters: 1, 1, 2, 3, 4.
        int rebuilds;
    };
    Step steps[] = {
        {"nothing", [] {}, 1},
        {"third key", [&] { warp->_vertexCurve.SetKeyValue(2, 5); }, 1},
        {"second key", [&] { warp->_vertexCurve.SetKeyValue(1, 3); }, 2},
        {"scale", [&] { warp->_curveScale = 5; }, 3},
        {"text", [&] { mesh->SetText("Dino"); }, 4},
    };
    for (auto& step : steps) {
        step.apply();
        Engine::StepFrames(3);
        EXPECT_EQ(warp->rebuildCount(), step.rebuilds) << step.change;
    }
}
