// Texts drawn as one quad per character: the layout they report, vertex edits reaching the frame, and a
// curved title to look at (written when UI_LOOK_DIR is set).

#include "UiTestSupport.h"

#include "platform/testing/Robot.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/TextShaper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numbers>

using namespace UiTest;

namespace {

// The frame's size in pixels, which also serves as the area for whole-frame ink counts.
constexpr int W = 240;
constexpr int H = 120;

// Gives the tests a small screen on which one canvas unit is one pixel, so layout coordinates and
// pixel areas can be compared directly. The robot is a member and so exists before SetUp makes the
// canvas; it also outlives the engine reset in TearDown.
struct TextMeshFixture : testing::Test {
    void SetUp() override { canvas = MakePixelCanvas(); }
    void TearDown() override { Engine::Reset(); }

    // A text whose rect's lower left corner is at screen pixel `lowerLeft` (the pivot there too).
    TextMesh* Label(const std::string& content, Vector2 lowerLeft, Vector2 size, int fontSize = 24) {
        // Anchor and pivot are both the lower-left corner, so vertex positions count from there
        // and adding lowerLeft turns them into screen pixels.
        auto* rect = MakeRect(canvas->sceneObject(), "Label", size, lowerLeft, {0, 0}, {0, 0});
        auto* text = rect->sceneObject().AddComponent<TextMesh>();
        text->SetText(content);
        text->SetFontSize(fontSize);
        return text;
    }
    // Pixels of the frame in `area` (y up) whose channel passes `test`.
    template <typename Test> int Count(RectInt area, Test test) const {
        Platform::Image pixels = robot.ReadPixels(area);
        int n = 0;
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x) {
                n += test(pixels.GetPixel(x, y)) ? 1 : 0;
            }
        }
        return n;
    }
    // Looks at red and green only, so white, red and green glyphs count while a dark or purely
    // blue pixel does not.
    int Ink(RectInt area) const {
        return Count(area, [](Color32 c) { return c.r > 60 || c.g > 60; });
    }

    Testing::Robot robot{W, H};
    Canvas* canvas = nullptr;
};

// Shifts one character by adding an offset to its four vertices, found through the mesh its
// material index names. The text must be laid out already and the character must have a quad. The
// change stays in the text's arrays until UpdateVertexData is called, and a new layout discards
// it.
void Move(TextMesh& text, int character, Vector3 by) {
    auto& info = text.textInfo();
    const auto& c = info.characterInfo[static_cast<std::size_t>(character)];
    auto& vertices = info.meshInfo[static_cast<std::size_t>(c.materialIndex)].vertices;
    for (int k = 0; k < 4; ++k) {
        vertices[static_cast<std::size_t>(c.vertexIndex + k)] += by;
    }
}

} // namespace

TEST_F(TextMeshFixture, CharactersLinesAndVerticesOfALaidOutText) {
    struct Case {
        const char* text;
        float width;
        const char* lineOf;  // each character's line number
        const char* visible; // 1 for characters with a quad
    };
    const Case cases[] = {
        {"Hi\nyou", 200, "000111", "110111"},
        {"ab cd", 200, "00000", "11011"},
        {"ab cd", 40, "00011", "11011"}, // wrapped at the space, which ends the first line
        {"abcdefghij", 40, "", ""},      // a word cut inside: no character is lost or added
    };
    for (const auto& c : cases) {
        TextMesh* text = Label(c.text, {10, 10}, {c.width, 100});
        // Lays the text out at once, so its info can be read without drawing a frame.
        text->ForceMeshUpdate();
        const auto& info = text->textInfo();
        SCOPED_TRACE(c.text);
        // Fatal on failure, because the loop below indexes the source string and the character
        // list by the same number.
        ASSERT_EQ(info.characterCount, static_cast<int>(std::string_view(c.text).size()));
        ASSERT_EQ(info.characterInfo.size(), static_cast<std::size_t>(info.characterCount));
        Rect bounds = text->bounds();
        // Starts below the first line number; from there the numbers may repeat or grow but not
        // fall.
        int line = -1;
        for (int i = 0; i < info.characterCount; ++i) {
            const auto& ch = info.characterInfo[static_cast<std::size_t>(i)];
            EXPECT_EQ(ch.character, static_cast<char32_t>(c.text[i])) << i;
            if (*c.lineOf) {
                EXPECT_EQ(ch.lineNumber, c.lineOf[i] - '0') << i;
                EXPECT_EQ(ch.isVisible, c.visible[i] == '1') << i;
            }
            EXPECT_GE(ch.lineNumber, line);
            line = ch.lineNumber;
            const auto& l = info.lineInfo[static_cast<std::size_t>(ch.lineNumber)];
            EXPECT_GE(i, l.firstCharacterIndex);
            EXPECT_LT(i, l.firstCharacterIndex + l.characterCount);
            EXPECT_FLOAT_EQ(ch.baseLine, l.baseline);
            if (!ch.isVisible) {
                continue;
            }
            // Four vertices from lower left clockwise round the glyph's box, inside the bounds.
            const auto& v = info.meshInfo[static_cast<std::size_t>(ch.materialIndex)].vertices;
            ASSERT_LE(static_cast<std::size_t>(ch.vertexIndex + 4), v.size());
            EXPECT_EQ(v[static_cast<std::size_t>(ch.vertexIndex)].XY(), ch.bottomLeft);
            EXPECT_EQ(v[static_cast<std::size_t>(ch.vertexIndex) + 2].XY(), ch.topRight);
            // Sharing x with the lower left makes vertex 1 the upper left; sharing y makes vertex
            // 3 the lower right.
            EXPECT_FLOAT_EQ(v[static_cast<std::size_t>(ch.vertexIndex) + 1].x, ch.bottomLeft.x);
            EXPECT_FLOAT_EQ(v[static_cast<std::size_t>(ch.vertexIndex) + 3].y, ch.bottomLeft.y);
            EXPECT_LT(ch.bottomLeft.y, ch.baseLine + 1);
            EXPECT_GT(ch.topRight.y, ch.baseLine + 5);
            EXPECT_GE(ch.bottomLeft.x, bounds.x - 0.01f);
            EXPECT_LE(ch.topRight.x, bounds.xMax() + 0.01f);
            EXPECT_LE(ch.topRight.y, l.lineExtents.max.y + 0.01f);
            EXPECT_GE(ch.bottomLeft.y, l.lineExtents.min.y - 0.01f);
            // Pens advance along the line.
            if (i > 0 && info.characterInfo[static_cast<std::size_t>(i) - 1].lineNumber == ch.lineNumber) {
                // The previous character may be a space, which has no quad but still moves the pen
                // on.
                EXPECT_GT(ch.origin, info.characterInfo[static_cast<std::size_t>(i) - 1].origin);
            }
        }
        // Upper left: the first line starts at the rect's top left; lines step down by one line height.
        EXPECT_FLOAT_EQ(info.lineInfo[0].lineExtents.max.y, 100);
        EXPECT_FLOAT_EQ(info.lineInfo[0].lineExtents.min.x, 0);
        for (std::size_t l = 1; l < info.lineInfo.size(); ++l) {
            EXPECT_NEAR(info.lineInfo[l - 1].baseline - info.lineInfo[l].baseline,
                        info.lineInfo[0].ascender - info.lineInfo[0].descender, 1.5f);
            EXPECT_LE(info.lineInfo[l].width, c.width + 2);
        }
        // Removes the label so that the next case starts with an empty canvas.
        Destroy(&text->sceneObject());
    }
}

TEST_F(TextMeshFixture, EditedVerticesAndColorsAreDrawnOncePushed) {
    TextMesh* text = Label("II", {100, 20}, {100, 40}, 32);
    text->ForceMeshUpdate();
    const auto& info = text->textInfo();
    // The middle of the gap between the two letters, moved by the label's x of 100 from text to
    // screen coordinates. If the first ended at 10 and the second began at 14, the split would be
    // 12 + 100 = 112.
    float split = (info.characterInfo[0].topRight.x + info.characterInfo[1].bottomLeft.x) * 0.5f + 100;
    int splitX = static_cast<int>(split);
    // The rect covers y from 20 to 60, so a lift of 50 carries a glyph into this band from 70 to
    // 110.
    const RectInt above{100, 70, 60, 40}; // over the text's rect
    const RectInt leftHome{100, 20, splitX - 100, 40};
    const RectInt rightHome{splitX, 20, 60, 40};
    robot.StepFrames(1);
    // Both letters must be visible before the edit, or the empty areas checked later would prove
    // nothing.
    ASSERT_GT(Ink(leftHome), 20);
    ASSERT_GT(Ink(rightHome), 20);
    EXPECT_EQ(Ink(above), 0);

    // The second I moves up and turns red; nothing shows until the vertices are pushed.
    Move(*text, 1, {0, 50, 0});
    auto& c1 = info.characterInfo[1];
    // Colors run parallel to the vertices, so the same vertexIndex finds a character's four
    // entries.
    auto& colors = text->textInfo().meshInfo[static_cast<std::size_t>(c1.materialIndex)].colors;
    std::fill_n(colors.begin() + c1.vertexIndex, 4, Color{1, 0, 0, 1});
    robot.StepFrames(1);
    // This frame still draws the vertices pushed last, even though the arrays already differ.
    EXPECT_EQ(Ink(above), 0);
    text->UpdateVertexData();
    robot.StepFrames(1);
    // The low green limit keeps white glyphs from counting as red.
    auto red = [](Color32 c) { return c.r > 150 && c.g < 40; };
    EXPECT_GT(Count({splitX, 70, 60, 40}, red), 20);
    EXPECT_EQ(Ink({100, 70, splitX - 100, 40}), 0);
    EXPECT_EQ(Ink(rightHome), 0);
    EXPECT_GT(Count(leftHome, [](Color32 c) { return c.r > 150 && c.g > 150; }), 20); // the first stays white
    // Editing and pushing vertices is not a layout change, so the flag stays down.
    EXPECT_FALSE(text->havePropertiesChanged());

    // A faded text draws nothing; a new text lays out afresh and drops the edit.
    text->CrossFadeAlpha(0, 0, true);
    robot.StepFrames(1);
    EXPECT_EQ(Ink({0, 0, W, H}), 0);
    text->CrossFadeAlpha(1, 0, true);
    // The text has to differ from "II", since setting the same string again would not cause a new
    // layout.
    text->SetText("I I");
    EXPECT_TRUE(text->havePropertiesChanged());
    robot.StepFrames(1);
    EXPECT_EQ(Ink(above), 0);
    EXPECT_GT(Ink(leftHome), 20);
}

TEST_F(TextMeshFixture, PropertiesChangedFlagFollowsWhatLaysTheTextOut) {
    TextMesh* text = Label("Sun", {10, 10}, {200, 60});
    struct Case {
        const char* what;
        std::function<void()> change;
        bool relaid;
    };
    // The rows run in order on one text and build on each other: "same text" is a repeat only
    // because the row before it set "Moon".
    const Case cases[] = {
        {"new text", [&] { text->SetText("Moon"); }, true},
        {"same text", [&] { text->SetText("Moon"); }, false},
        {"font size", [&] { text->SetFontSize(30); }, true},
        {"alignment", [&] { text->SetAlignment(TextAnchor::MiddleCenter); }, true},
        {"color",
         [&] {
             text->SetColor(Color{0, 1, 0, 1});
         },
         false},
        {"fade", [&] { text->CrossFadeAlpha(0.5f, 0, true); }, false},
        {"rect size (seen when drawn)",
         [&] {
             text->rectTransform().SetSizeDelta({180, 60});
         },
         true},
    };
    for (const auto& c : cases) {
        // Lowers the flag left up by the previous row, so what is read afterwards belongs to this
        // change alone.
        text->ForceMeshUpdate();
        EXPECT_FALSE(text->havePropertiesChanged()) << c.what;
        c.change();
        // A resized rect is noticed only during drawing, so a frame has to pass before the flag is
        // read. Drawing does not lower the flag again.
        robot.StepFrames(1);
        EXPECT_EQ(text->havePropertiesChanged(), c.relaid) << c.what;
    }
    // A new color reaches every vertex.
    for (const auto& mesh : text->textInfo().meshInfo) {
        for (Color color : mesh.colors) {
            // Alpha is still 1 although an earlier row faded the text to 0.5, so a fade is kept
            // apart from the vertex colors.
            EXPECT_EQ(color, (Color{0, 1, 0, 1}));
        }
    }
}

TEST_F(TextMeshFixture, VerticesAreInCanvasUnitsWhateverTheCanvasScale) {
    TextMesh* text = Label("Hop", {0, 0}, {100, 50}, 20);
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    Vector2 corner[2];
    int ink[2];
    for (int i = 0; i < 2; ++i) {
        // Scale 1, then 2. At 2 the 100 x 50 rect covers 200 x 100 pixels, which still fits the
        // 240 x 120 frame.
        scaler->scaleFactor = static_cast<float>(i + 1);
        robot.StepFrames(1);
        ink[i] = Ink({0, 0, W, H});
        text->ForceMeshUpdate();
        // Index 2 is the last letter, where any drift in the advances before it has added up.
        corner[i] = text->textInfo().characterInfo[2].topRight;
    }
    // Glyphs are rasterized at the pixels they cover, so the layout in units barely moves.
    EXPECT_NEAR(corner[1].x, corner[0].x, 1.5f);
    EXPECT_NEAR(corner[1].y, corner[0].y, 1.5f);
    // Doubling both directions covers about four times the pixels; asking for more than three
    // leaves room for edge smoothing.
    EXPECT_GT(ink[1], 3 * ink[0]);
}

TEST_F(TextMeshFixture, EachGlyphIsRasterizedOncePerFontAndSize) {
    // The counter keeps running across texts, so only its growth from here is meaningful. Glyphs
    // already made at this size would make that growth too small.
    auto before = TextShaper::RasterizedGlyphs();
    TextMesh* first = Label("banana", {10, 10}, {200, 60}, 37); // a size no other test uses
    first->ForceMeshUpdate();
    // "banana" has six characters but three distinct glyphs: b, a and n.
    EXPECT_EQ(TextShaper::RasterizedGlyphs() - before, 3u);
    TextMesh* second = Label("nab", {10, 60}, {200, 60}, 37);
    second->ForceMeshUpdate();
    robot.StepFrames(2);
    // "nab" reuses those three, and drawing both labels adds none either.
    EXPECT_EQ(TextShaper::RasterizedGlyphs() - before, 3u);
    // Both draw from one atlas page.
    EXPECT_EQ(first->textInfo().meshInfo.size(), 1u);
    EXPECT_EQ(first->textInfo().meshInfo[0].texture, second->textInfo().meshInfo[0].texture);
    EXPECT_GT(Ink({10, 10, 200, 100}), 100);
}

TEST_F(TextMeshFixture, ShapedScriptsDrawALineAsOneQuad) {
    TextMesh* text = Label("مرحبا", {10, 10}, {200, 60}, 30);
    text->ForceMeshUpdate();
    const auto& info = text->textInfo();
    // Counts characters rather than bytes: these five letters take ten bytes in UTF-8.
    EXPECT_EQ(info.characterCount, 5);
    for (const auto& c : info.characterInfo) {
        // The joined letters have no quads of their own, so code that edits single characters must
        // skip them, as the curved title's loop does.
        EXPECT_FALSE(c.isVisible);
    }
    ASSERT_EQ(info.meshInfo.size(), 1u);
    // Four vertices make one quad, which holds the whole line.
    EXPECT_EQ(info.meshInfo[0].vertices.size(), 4u);
    robot.StepFrames(1);
    EXPECT_GT(Ink({10, 10, 200, 60}), 50);
}

// A title bent across the top of a circle, as the menu's curved titles do it.
TEST(TextMeshLook, ACurvedTitle) {
    // Null when the variable is unset; the checks still run and only saving the picture is
    // skipped.
    const char* dir = std::getenv("UI_LOOK_DIR");
    // Comes before the canvas, as in the fixture, so the canvas is made for this 480 x 240 screen.
    Testing::Robot robot(480, 240);
    Canvas* canvas = MakePixelCanvas();
    auto* rect = MakeRect(canvas->sceneObject(), "Title", {400, 60}, {0, -40});
    auto* text = rect->sceneObject().AddComponent<TextMesh>();
    text->SetText("Crayon Garden");
    text->SetFontSize(40);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor(Color{1, 0.8f, 0.2f, 1});
    text->ForceMeshUpdate();
    auto& info = text->textInfo();
    Rect b = text->bounds();
    constexpr float RADIUS = 150;
    constexpr float ARC = 120;
    for (const auto& c : info.characterInfo) {
        if (!c.isVisible) {
            continue;
        }
        auto& v = info.meshInfo[static_cast<std::size_t>(c.materialIndex)].vertices;
        auto* q = &v[static_cast<std::size_t>(c.vertexIndex)];
        // The point the glyph turns about: its horizontal middle, on the baseline. Using the
        // baseline instead of the box's centre keeps letters of different heights standing on one
        // curve.
        Vector3 mid{(q[0].x + q[2].x) * 0.5f, c.baseLine, 0};
        float t = (mid.x - b.x) / b.width;
        // Spreads the text's width over 120 degrees: t = 0 gives -150, t = 0.5 gives -90 and t = 1
        // gives -30, converted to radians.
        float phi = ((t - 0.5f) * ARC - 90) * std::numbers::pi_v<float> / 180;
        // Keeps letters upright to the curve: the left end leans 60 degrees counterclockwise, the
        // middle stays level and the right end leans 60 degrees clockwise.
        float turn = -phi - std::numbers::pi_v<float> / 2;
        // Sine is negated because phi is negative over the whole arc while y points up. The middle
        // lands at (0, 150) and the left end near (-130, 75).
        Vector3 place{RADIUS * std::cos(phi), -RADIUS * std::sin(phi), 0};
        for (int k = 0; k < 4; ++k) {
            Vector3 p = q[k] - mid;
            // The corner is copied relative to mid before being overwritten, and mid was taken
            // before the loop, so corners already moved do not affect the rest. The final shift of
            // -110 puts the middle's baseline at y = 40 and the ends' at -35.
            q[k] =
                Vector3{p.x * std::cos(turn) - p.y * std::sin(turn), p.x * std::sin(turn) + p.y * std::cos(turn), 0} +
                place - Vector3{0, RADIUS - 40, 0};
        }
    }
    // Sends the bent vertices to the renderer; without it the frame would show the straight line.
    text->UpdateVertexData();
    robot.StepFrames(1);
    // The middle of the arc stands highest; its ends come down on either side.
    auto ink = [&](RectInt area) {
        Platform::Image pixels = robot.ReadPixels(area);
        int n = 0;
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x) {
                n += pixels.GetPixel(x, y).r > 100 ? 1 : 0;
            }
        }
        return n;
    };
    // The rect's origin is at screen (240, 80), so the middle's baseline is at y = 120 and the
    // ends' near (110, 45) and (370, 45), inside the three areas checked here.
    EXPECT_GT(ink({200, 110, 80, 50}), 50);
    EXPECT_GT(ink({60, 30, 80, 60}), 50);
    EXPECT_GT(ink({340, 30, 80, 60}), 50);
    // The upper-left corner lies outside the arc, so ink there would mean a misplaced glyph.
    EXPECT_EQ(ink({0, 170, 120, 70}), 0);
    if (dir) {
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(robot.SaveFrame(std::filesystem::path(dir) / "text_mesh_curved.png"));
    }
    // This test has no fixture to clean up after it, so it resets the engine itself while the
    // robot still exists.
    Engine::Reset();
}
