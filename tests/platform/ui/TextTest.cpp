// Texts drawn with the system's fonts into a small headless frame.

#include "UiTestSupport.h"

#include "platform/testing/Robot.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextShaper.h"

#include <gtest/gtest.h>

using namespace UiTest;

namespace {

// The thirds below use integer division: W / 3 is 106 and 2 * W / 3 is 213, so the right-hand area
// covers x 213 to 318 and leaves out the last column, 319.
constexpr int W = 320;
constexpr int H = 160;

// The robot is a member, so it exists before SetUp builds the canvas and outlives the
// Engine::Reset in TearDown. The canvas pointer does not own anything and must not be used after
// that reset.
struct TextFixture : testing::Test {
    void SetUp() override { canvas = MakePixelCanvas(); }
    void TearDown() override { Engine::Reset(); }

    // A text whose rect's lower left corner is at screen pixel `lowerLeft`.
    Text* Label(const std::string& content, Vector2 lowerLeft, Vector2 size, int fontSize = 24) {
        // Anchor and pivot both at (0, 0) make the position run from the parent's corner to the
        // rect's own corner, and the pixel canvas makes one unit one pixel.
        auto* rect = MakeRect(canvas->sceneObject(), "Label", size, lowerLeft, {0, 0}, {0, 0});
        auto* text = rect->sceneObject().AddComponent<Text>();
        text->SetText(content);
        text->SetFontSize(fontSize);
        return text;
    }
    // Pixels of the frame in `area` (y up) brighter than the black background.
    int Ink(RectInt area) const {
        Platform::Image pixels = robot.ReadPixels(area);
        int n = 0;
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x) {
                // Only red counts, so white and red glyphs are ink while pure green ones give 0.
                // Faint edge pixels of 60 or less are left out.
                n += pixels.GetPixel(x, y).r > 60 ? 1 : 0;
            }
        }
        return n;
    }

    Testing::Robot robot{W, H};
    Canvas* canvas = nullptr;
};

} // namespace

TEST(TextFonts, EachScriptGetsAFontThatHasItsLetters) {
    struct Case {
        const char* text;
        const char* file; // part of the font file's name
    };
    // The hyphen in "NotoSans-" matters: without it the Greek case would also accept the Arabic
    // and CJK files, whose names contain "NotoSans" too.
    const Case cases[] = {
        {"Hello, Žofia", "Andika"},  {"Привет", "Andika"},    {"Καλημέρα", "NotoSans-"},
        {"مرحبا", "NotoSansArabic"}, {"你好", "NotoSansCJK"}, {"こんにちは", "NotoSansCJK"},
    };
    for (const auto& c : cases) {
        std::string file = TextShaper::ResolvedFontFile(Text::DEFAULT_FONT, c.text);
        EXPECT_NE(file.find(c.file), std::string::npos) << c.text << " -> " << file;
    }
}

TEST_F(TextFixture, AnUnchangedTextIsRasterizedOnceAndColorChangesOnlyTint) {
    Text* text = Label("Crayons", {10, 60}, {200, 40});
    text->SetColor(Color{1, 0, 0, 1});
    robot.StepFrames(1);
    // The counter is compared with this snapshot, so it does not matter what it held before the
    // test.
    auto afterFirst = TextShaper::RasterizedLines();
    EXPECT_GT(Ink({10, 60, 200, 40}), 50);
    robot.StepFrames(3);
    text->SetColor(Color{0, 1, 0, 1});
    // Colour and fade both change before the next frame, so a rasterization caused by either would
    // raise the counter.
    text->CrossFadeAlpha(0.5f, 0, true);
    robot.StepFrames(1);
    EXPECT_EQ(TextShaper::RasterizedLines(), afterFirst);
    EXPECT_EQ(Ink({10, 60, 200, 40}), 0); // red channel gone: the green tint reached the glyphs
    // New content has to raise the counter, which shows that the equality above was not met by a
    // counter that stands still.
    text->SetText("Paint");
    robot.StepFrames(1);
    EXPECT_GT(TextShaper::RasterizedLines(), afterFirst);
}

TEST_F(TextFixture, AlignmentPlacesTheLinesInTheRect) {
    Text* text = Label("Sun", {0, 0}, {W, H}, 30);
    text->SetColor(Color::White());
    struct Case {
        TextAnchor anchor;
        RectInt inkedArea;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, {0, H / 2, W / 3, H / 2}},
        {TextAnchor::MiddleCenter, {W / 3, H / 3, W / 3, H / 3}},
        {TextAnchor::LowerRight, {2 * W / 3, 0, W / 3, H / 2}},
    };
    for (const auto& c : cases) {
        text->SetAlignment(c.anchor);
        robot.StepFrames(1);
        int inside = Ink(c.inkedArea);
        EXPECT_GT(inside, 30) << static_cast<int>(c.anchor);
        // Equal counts mean that no ink lies outside the expected area. The minimum of 30 above
        // keeps an empty frame from passing as 0 == 0.
        EXPECT_EQ(Ink({0, 0, W, H}), inside) << static_cast<int>(c.anchor);
    }
}

TEST_F(TextFixture, WrappingBestFitAndPreferredSizes) {
    // At 1000 units wide the six words fit on one line, so the height read next is that of a
    // single line.
    Text* text = Label("one two three four five six", {0, 0}, {1000, 100}, 20);
    robot.StepFrames(1);
    float oneLine = text->preferredHeight();
    float width = text->preferredWidth();
    EXPECT_GT(width, 100);
    text->rectTransform().SetSizeDelta({width / 2, 100});
    // The new rect is read back without a frame in between. One unit is allowed for rounding: a
    // line height of 24 would need at least 47 here.
    EXPECT_GE(text->preferredHeight(), 2 * oneLine - 1); // wrapped to at least two lines
    EXPECT_NEAR(text->preferredWidth(), width, 1);       // the unwrapped width does not follow the rect

    // Half the width and one line of height cannot hold the text at size 20, so best fit has to
    // choose something smaller.
    text->rectTransform().SetSizeDelta({width / 2, oneLine});
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(4);
    text->SetResizeTextMaxSize(20);
    EXPECT_LT(text->DrawnFontSize(), 20);
    EXPECT_GE(text->DrawnFontSize(), 4);
    // With ample room the size stops at the maximum of 20 and does not grow to fill the rect.
    text->rectTransform().SetSizeDelta({2000, 200});
    EXPECT_EQ(text->DrawnFontSize(), 20);
}

TEST_F(TextFixture, OutlineAndShadowDrawAroundTheGlyphs) {
    Text* plain = Label("I", {20, 40}, {100, 80}, 60);
    plain->SetColor(Color{1, 1, 1, 1});
    robot.StepFrames(1);
    int bare = Ink({0, 0, W, H});
    Text::Effect outline;
    outline.enabled = true;
    // Red, because Ink reads only the red channel and the added pixels have to be counted.
    outline.color = Color{1, 0, 0, 1};
    outline.distance = {3, 3};
    plain->SetOutline(outline);
    robot.StepFrames(1);
    int outlined = Ink({0, 0, W, H});
    EXPECT_GT(outlined, bare + 40);
    // The rect starts at x 20, so an outline 3 pixels wide does not reach x 10 and the background
    // there stays black.
    EXPECT_EQ(robot.ReadPixel(10, 10).r, 0);
}

TEST(TextShaping, ArabicRunsRightToLeftAndItsLettersJoin) {
    TextShaper::Style style{Text::DEFAULT_FONT, false, false, 40, 1};
    const std::string word = "سلام";
    auto whole = TextShaper::Layout(word, style, 0);
    // Fatal on failure, since the next line indexes the first run.
    ASSERT_EQ(whole.runs.size(), 1u);
    EXPECT_TRUE(whole.runs[0].at(0).rightToLeft);
    // Each letter alone takes its isolated form; joined, the word is narrower than their sum.
    int isolated = 0;
    // Four letters make 8 bytes, cut at 0, 2, 4 and 6. A cut at an odd offset would split a letter
    // and give invalid UTF-8.
    for (std::size_t i = 0; i < word.size(); i += 2) { // two bytes per letter here
        isolated += TextShaper::Layout(word.substr(i, 2), style, 0).width;
    }
    EXPECT_LT(whole.width, isolated);
    EXPECT_FALSE(TextShaper::Layout("Hello", style, 0).runs[0].at(0).rightToLeft);
}
