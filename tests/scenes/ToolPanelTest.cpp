/*
 * Drives the tool panel of a coloring page by taps and drags and checks what reaches the line that
 * paints. Each tool has a strip of entries that wraps round and comes to rest with one entry at
 * the pointer; that entry becomes the color of the strip's tool. The tests compare three things
 * that must agree: the strip's position, the line's color or texture, and the color the tool
 * remembers. Sounds are checked by counting the clips played on the silent audio backend.
 */
#include "scenes/FreeColoringTestSupport.h"

#include "coloring/Effects/StarEffect.h"
#include "coloring/Tools/BrushTool.h"
#include "coloring/Tools/PropertyContainer.h"
#include "parental/SoundSessionState.h"
#include "scenes/ColoringPalette.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/input/Input.h"
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

using namespace Platform;
using namespace FreeColoringTest;
using Platform::Testing::Robot;

namespace {

// Takes the expected color from the same table the strips are checked against. An unknown name
// fails the test and gives a default color, so the caller runs on.
Color PaletteColorNamed(const std::string& name) {
    for (const auto& color : Scenes::StripColors()) {
        if (name == color.name) {
            return color.color;
        }
    }
    ADD_FAILURE() << name;
    return {};
}

// Counts plays whose clip contains the given text, so "color_blue" finds one color's name and
// "color_" finds any of them. The tests compare totals, not plays since the last call.
int PlaysOf(const std::string& clip) {
    const auto& played = AudioMixer::Silent()->Played();
    return static_cast<int>(std::count_if(played.begin(), played.end(),
                                          [&](const auto& p) { return p.clip.find(clip) != std::string::npos; }));
}

// The color a tool gives back when it is switched on again.
Color ColorOfTool(const std::string& tool) {
    using Coloring1::Coloring::Tools::Brush::BrushTool;
    auto* group = FindObjectOfType<UI::ToggleGroup>();
    // The tool is looked up by name below the toggle group. A missing group, object, component or
    // remembered property ends in the same failure, which names the tool.
    SceneObject* object = group ? group->sceneObject().Find(tool) : nullptr;
    auto* brushTool = object ? object->GetComponent<BrushTool>() : nullptr;
    if (!brushTool || !brushTool->previousProperty()) {
        ADD_FAILURE() << tool;
        return {};
    }
    return brushTool->previousProperty()->color();
}

// ASSERT_NE cannot be used in a function that returns a value, so a missing effect is reported by
// EXPECT_NE and a default color is returned.
Color StarColor() {
    auto* stars = FindObjectOfType<Coloring1::Paintingzone::StarEffect>();
    EXPECT_NE(stars, nullptr);
    return stars ? stars->color() : Color{};
}

} // namespace

TEST(ToolPanel, ATapOnAnEntrySnapsItToThePointerAndTakesIt) {
    Robot robot(1920, 1080);
    OpenPage(robot);
    ASSERT_EQ(FrontStrip(), "Strip brush");
    ASSERT_TRUE(SameColor(Line()->color(), PaletteColorNamed("Red"))) << "the first tool's first entry";

    // Two entries above the pointer (the list wraps: white, then grey, above the red).
    const std::string gray = "Strip brush/Content/Entry Gray";
    // Entries are 140 apart and y grows upwards, so two entries above the pointer means 280, give
    // or take 1.
    EXPECT_NEAR(At(gray).y - At("Strip Pointer").y, 2 * 140, 1);
    ASSERT_TRUE(robot.TapUi(gray));
    // The snap takes 0.2 s: at 0.1 s the entry must still be more than 5 away, and at 0.1 + 0.12 =
    // 0.22 s it must have arrived.
    robot.StepSeconds(0.1);
    EXPECT_GT(std::fabs(At(gray).y - At("Strip Pointer").y), 5) << "still on its way";
    robot.StepSeconds(0.12);
    EXPECT_NEAR(At(gray).y, At("Strip Pointer").y, 0.5) << "at rest after 0.2 s";
    EXPECT_TRUE(SameColor(Line()->color(), PaletteColorNamed("Gray")));
}

TEST(ToolPanel, AReleasedDragSnapsToTheEntryNearestThePointer) {
    Robot robot(1920, 1080);
    OpenPage(robot);
    // Up by 0.6 of an entry: the entry below the red is then nearer the pointer.
    Vector2 start = At("Strip Pointer");
    // The first step starts the drag; the strip follows the finger from there.
    std::vector<Vector2> path{start, {start.x, start.y + 30}};
    // Six steps of 14 add 84 to the first 30. Only the 84 move the strip, which is 0.6 of the 140
    // between entries, so Coral is 56 from the pointer and Red 84.
    for (int i = 1; i <= 6; ++i) {
        path.push_back({start.x, start.y + 30 + 14.0f * static_cast<float>(i)});
    }
    robot.Drag(path);
    robot.StepSeconds(0.3);
    EXPECT_NEAR(At("Strip brush/Content/Entry Coral").y, At("Strip Pointer").y, 0.5);
    EXPECT_TRUE(SameColor(Line()->color(), PaletteColorNamed("Coral")));

    // A long drag down through the wrap still ends on an entry at the pointer, and reports that one.
    path.clear();
    // Twenty steps of 37 pull the strip down by about 700, some five entries, which passes the
    // list's end.
    for (int i = 0; i <= 20; ++i) {
        path.push_back({start.x, start.y - 37.0f * static_cast<float>(i)});
    }
    robot.Drag(path);
    robot.StepSeconds(0.3);
    Color taken = Line()->color();
    // The landing entry is not fixed in advance. Whichever entry lies within 0.5 of the pointer
    // must have the line's color, and the flag makes the test fail when none does.
    bool atPointer = false;
    for (const auto& color : Scenes::StripColors()) {
        if (std::fabs(At(std::string("Strip brush/Content/Entry ") + color.name).y - At("Strip Pointer").y) < 0.5f) {
            atPointer = true;
            EXPECT_TRUE(SameColor(taken, color.color)) << color.name;
        }
    }
    EXPECT_TRUE(atPointer);
}

TEST(ToolPanel, EachToolBringsItsStripAndItsColorBackAndTheEraserKeepsTheStrip) {
    Robot robot(1920, 1080);
    OpenPage(robot);
    ASSERT_TRUE(robot.TapUi("Strip brush/Content/Entry Orange"));
    robot.StepSeconds(0.3);
    EXPECT_TRUE(SameColor(Line()->color(), PaletteColorNamed("Orange")));

    // The orange taken for the brush must not carry over: each tool keeps its own entry, and the
    // pencil has not been given one yet.
    ASSERT_TRUE(robot.TapUi("Tool pencil"));
    EXPECT_EQ(FrontStrip(), "Strip pencil");
    EXPECT_EQ(Line()->brush()->name(), "Pencil");
    EXPECT_TRUE(SameColor(Line()->color(), PaletteColorNamed("Red"))) << "the pencil's own first entry";

    ASSERT_TRUE(robot.TapUi("Tool eraser"));
    EXPECT_EQ(FrontStrip(), "Strip pencil") << "the eraser keeps the strip in front";
    EXPECT_EQ(Line()->brush()->name(), "Eraser");

    ASSERT_TRUE(robot.TapUi("Tool brush"));
    EXPECT_EQ(FrontStrip(), "Strip brush");
    EXPECT_TRUE(SameColor(Line()->color(), PaletteColorNamed("Orange"))) << "the brush gets its orange back";

    ASSERT_TRUE(robot.TapUi("Tool pattern"));
    EXPECT_EQ(FrontStrip(), "Strip pattern");
    EXPECT_NE(Line()->texture(), nullptr) << "pattern entries paint their tile";
    // A color tool has to clear the texture that the pattern left on the line, or it would go on
    // painting the tile.
    ASSERT_TRUE(robot.TapUi("Tool crayon"));
    EXPECT_EQ(Line()->texture(), nullptr);
}

TEST(ToolPanel, ToolChangesAndColorNamesAreSilentWhileInterfaceSoundsAreOff) {
    Robot robot(1920, 1080);
    OpenPage(robot);
    using Coloring1::ParentalZone::SoundSessionState;
    EXPECT_EQ(PlaysOf("tool_pick"), 0) << "the first tool is switched on by the scene, silently";
    ASSERT_TRUE(robot.TapUi("Tool crayon"));
    robot.StepFrames(2);
    EXPECT_EQ(PlaysOf("tool_pick"), 1) << "the crayon, the child's choice";
    ASSERT_TRUE(robot.TapUi("Strip crayon/Content/Entry Blue"));
    robot.StepSeconds(0.3);
    EXPECT_EQ(PlaysOf("color_blue"), 1) << "a named color says its name";
    ASSERT_TRUE(robot.TapUi("Strip crayon/Content/Entry Navy"));
    robot.StepSeconds(0.3);
    // The total over all color names is still the one play of blue, so Navy added nothing.
    EXPECT_EQ(PlaysOf("color_"), 1) << "a shade has no name";

    SoundSessionState::IsUISoundsOn = false;
    ASSERT_TRUE(robot.TapUi("Tool spray"));
    ASSERT_TRUE(robot.TapUi("Strip spray/Content/Entry Green"));
    // The snap has to end while sounds are still off, because a color's name is said when its
    // entry is taken. The flag is static and shared with other tests, so it is switched on again
    // right after.
    robot.StepSeconds(0.3);
    SoundSessionState::IsUISoundsOn = true;
    // The one play left over from the crayon shows that the spray added none.
    EXPECT_EQ(PlaysOf("tool_pick"), 1);
    EXPECT_EQ(PlaysOf("color_green"), 0);
    EXPECT_TRUE(SameColor(Line()->color(), PaletteColorNamed("Green"))) << "silent, but the color is taken";
}

// A snap ends 0.2 s after the tap; a child who picks another tool in between keeps that tool's color, and the
// tapped entry goes to the strip's own tool, which the strip shows at the pointer when it comes back.
TEST(ToolPanel, ASnapEndingAfterAToolSwitchStaysWithItsOwnTool) {
    Robot robot(1920, 1080);
    OpenPage(robot);
    const Color red = PaletteColorNamed("Red");
    const Color gray = PaletteColorNamed("Gray");

    ASSERT_TRUE(robot.TapUi("Strip brush/Content/Entry Gray"));
    // Halfway through the 0.2 s snap, so the tool changes while gray is still moving to the
    // pointer.
    robot.StepSeconds(0.1);
    ASSERT_TRUE(robot.TapUi("Tool pencil"));
    // Long enough for the brush's snap to end behind the pencil's strip. Its result must go to the
    // brush alone and must not touch the line, the stars or the pencil.
    robot.StepSeconds(0.3);
    EXPECT_EQ(FrontStrip(), "Strip pencil");
    EXPECT_TRUE(SameColor(Line()->color(), red)) << "the pencil paints its own entry";
    EXPECT_TRUE(SameColor(StarColor(), red));
    EXPECT_TRUE(SameColor(ColorOfTool("Tool pencil"), red));
    EXPECT_TRUE(SameColor(ColorOfTool("Tool brush"), gray));
    EXPECT_EQ(PlaysOf("color_gray"), 0) << "no name for a color the child has left";

    ASSERT_TRUE(robot.TapUi("Tool brush"));
    // No time is stepped after the tap, so the strip must come back with gray already at the
    // pointer and not slide there.
    EXPECT_NEAR(At("Strip brush/Content/Entry Gray").y, At("Strip Pointer").y, 0.5);
    EXPECT_TRUE(SameColor(Line()->color(), gray)) << "the brush paints what its strip shows";

    // With the eraser on, the strip in front stays the brush's: an entry taken there is the brush's color.
    ASSERT_TRUE(robot.TapUi("Tool eraser"));
    ASSERT_TRUE(robot.TapUi("Strip brush/Content/Entry Black"));
    robot.StepSeconds(0.3);
    // Black is named although the eraser is on: the brush's strip is still in front, so the child
    // has not left it.
    EXPECT_EQ(PlaysOf("color_black"), 1);
    ASSERT_TRUE(robot.TapUi("Tool brush"));
    EXPECT_NEAR(At("Strip brush/Content/Entry Black").y, At("Strip Pointer").y, 0.5);
    EXPECT_TRUE(SameColor(Line()->color(), PaletteColorNamed("Black")));
}
