// Mixed directions: the runs of a line in drawing order, the glyphs as they land in the rendered line, and
// the caret, hit test and selection on that order.

#include "UiTestSupport.h"

#include "platform/io/Utf8.h"
#include "platform/testing/Robot.h"
#include "platform/ui/BidiRuns.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextShaper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace UiTest;

namespace {

TextShaper::Style Style40() {
    return TextShaper::Style{Text::DEFAULT_FONT, false, false, 40, 1};
}

// Ink of each column of the rendered lines.
std::vector<int> ColumnInk(const Platform::Image& image) {
    std::vector<int> ink(static_cast<std::size_t>(image.width()), 0);
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* row = image.Row(y);
        for (int x = 0; x < image.width(); ++x) {
            ink[static_cast<std::size_t>(x)] += row[x * 4 + 3];
        }
    }
    return ink;
}

Platform::Image Render(const TextShaper::Lines& lines) {
    int marginLeft = 0;
    int marginTop = 0;
    return TextShaper::Rasterize(lines, Style40(), TextShaper::Paint{}, marginLeft, marginTop);
}

// Where `piece`, rendered on its own, lies in the rendered `line` (its left column); -1 when nowhere does
// its ink match closely.
int Find(const std::vector<int>& line, const std::string& piece) {
    std::vector<int> ink = ColumnInk(Render(TextShaper::Layout(piece, Style40(), 0)));
    // Blank columns at the piece's sides belong to its neighbours' bearings.
    std::size_t first = 0;
    std::size_t last = ink.size();
    while (first < last && ink[first] == 0) {
        ++first;
    }
    while (last > first && ink[last - 1] == 0) {
        --last;
    }
    long total = 0;
    for (std::size_t k = first; k < last; ++k) {
        total += ink[k];
    }
    long best = -1;
    int at = -1;
    for (std::size_t x = 0; x + (last - first) <= line.size(); ++x) {
        long difference = 0;
        for (std::size_t k = first; k < last; ++k) {
            difference += std::labs(static_cast<long>(line[x + k - first]) - ink[k]);
        }
        if (best < 0 || difference < best) {
            best = difference;
            at = static_cast<int>(x);
        }
    }
    return best >= 0 && best * 10 <= total ? at : -1;
}

struct VisualRun {
    std::u32string text;
    bool rightToLeft;
    bool operator==(const VisualRun&) const = default;
};

std::ostream& operator<<(std::ostream& out, const VisualRun& run) {
    return out << '"' << Utf8::Encode(run.text) << '"' << (run.rightToLeft ? " rtl" : " ltr");
}

} // namespace

TEST(BidiRuns, RunsComeInDrawingOrder) {
    struct Case {
        std::u32string text;
        bool rightToLeft;
        std::vector<VisualRun> runs;
    };
    const Case cases[] = {
        {U"Crayon Garden 472", false, {{U"Crayon Garden 472", false}}},
        {U"مرحبا بكم", true, {{U"مرحبا بكم", true}}},
        // A Latin name inside Arabic keeps its words in reading order; the question mark ends the line.
        {U"هل أعجبك Crayon Garden؟", true, {{U"؟", true}, {U"Crayon Garden", false}, {U"هل أعجبك ", true}}},
        // A number keeps its digits in order.
        {U"عندنا 472 صفحة", true, {{U" صفحة", true}, {U"472", false}, {U"عندنا ", true}}},
        // Arabic inside a left-to-right line; whitespace at the end stays at the end.
        {U"abc مرحبا بكم def ", false, {{U"abc ", false}, {U"مرحبا بكم", true}, {U" def ", false}}},
        {U"مرحبا abc ", true, {{U" ", true}, {U"abc", false}, {U"مرحبا ", true}}},
        // No strong letter at all: left to right.
        {U"12 + 30", false, {{U"12 + 30", false}}},
    };
    for (const auto& c : cases) {
        auto paragraph = Bidi::Resolve(c.text);
        EXPECT_EQ(paragraph.rightToLeft, c.rightToLeft) << Utf8::Encode(c.text);
        std::vector<VisualRun> runs;
        for (const auto& run : Bidi::VisualRuns(paragraph, c.text, 0, c.text.size())) {
            runs.push_back({c.text.substr(run.begin, run.end - run.begin), run.rightToLeft});
        }
        EXPECT_EQ(runs, c.runs) << Utf8::Encode(c.text);
    }
}

TEST(BidiText, GlyphsLandInReadingOrder) {
    struct Case {
        std::string text;
        std::vector<std::string> leftToRight; // pieces as they must appear from the left
    };
    const Case cases[] = {
        {"هل أعجبك Crayon Garden؟", {"Crayon", "Garden", "أعجبك", "هل"}},
        {"عندنا 472 صفحة", {"صفحة", "4", "7", "2", "عندنا"}},
        {"Crayon Garden 472", {"Crayon", "Garden", "4", "7", "2"}},
        {"مرحبا بكم", {"بكم", "مرحبا"}},
    };
    for (const auto& c : cases) {
        std::vector<int> line = ColumnInk(Render(TextShaper::Layout(c.text, Style40(), 0)));
        int previous = -1;
        for (const auto& piece : c.leftToRight) {
            int at = Find(line, piece);
            EXPECT_GE(at, 0) << c.text << ": " << piece << " not drawn";
            EXPECT_GT(at, previous) << c.text << ": " << piece << " out of order";
            previous = at;
        }
    }
    // The match tells a word from its letters turned around, as a whole line shaped right to left drew them.
    std::vector<int> line = ColumnInk(Render(TextShaper::Layout(cases[0].text, Style40(), 0)));
    EXPECT_EQ(Find(line, "nedraG"), -1);
}

TEST(BidiText, AWrappedLineKeepsItsParagraphsDirection) {
    const std::string first = "مرحبا مرحبا";
    const std::string second = "Garden صفحة";
    int maxWidth =
        std::max(TextShaper::Layout(first, Style40(), 0).width, TextShaper::Layout(second, Style40(), 0).width);
    auto lines = TextShaper::Layout(first + " " + second, Style40(), maxWidth + 1);
    ASSERT_EQ(lines.lines, (std::vector<std::string>{first, second}));
    // In the Arabic paragraph the Latin word, read first, is on the right; on a line of its own it would not be.
    std::vector<int> drawn = ColumnInk(Render(lines.Line(1)));
    EXPECT_LT(Find(drawn, "صفحة"), Find(drawn, "Garden"));
    std::vector<int> alone = ColumnInk(Render(TextShaper::Layout(second, Style40(), 0)));
    EXPECT_GT(Find(alone, "صفحة"), Find(alone, "Garden"));
}

TEST(BidiText, CaretAndSelectionFollowEachRunsDirection) {
    const std::string text = "هل Crayon"; // drawn "Crayon" then "هل" from the left
    auto lines = TextShaper::Layout(text, Style40(), 0);
    const std::size_t latin = std::string("هل ").size();
    int width = lines.widths[0];
    auto caret = [&](std::size_t bytes) { return TextShaper::CaretOffset(lines, 0, bytes); };
    EXPECT_EQ(caret(0), width); // the first letter is at the right
    EXPECT_LT(caret(2), width); // leftwards through the Arabic word
    EXPECT_EQ(caret(latin), 0); // the Latin word starts at the left edge
    int previous = caret(latin);
    for (std::size_t i = latin + 1; i <= text.size(); ++i) {
        EXPECT_GT(caret(i), previous) << i; // and runs rightwards
        previous = caret(i);
    }
    EXPECT_LT(caret(text.size()), caret(latin - 1)); // the end of "Crayon" is left of the space

    // Within one run one span; across the change of direction one span per run.
    EXPECT_EQ(TextShaper::SelectionSpans(lines, 0, latin, text.size()).size(), 1u);
    auto spans = TextShaper::SelectionSpans(lines, 0, 2, latin + 2); // "ل Cr"
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].first, 0);               // "Cr" at the left
    EXPECT_EQ(spans[1].second, caret(2));       // "ل " ends where the caret after "ه" stands
    EXPECT_LT(spans[0].second, spans[1].first); // with "Crayon"'s rest between them unselected
}

TEST(BidiText, ATapFindsTheCharacterWhereItIsDrawn) {
    Testing::Robot robot{320, 80};
    auto* canvas = MakePixelCanvas();
    auto* rect = MakeRect(canvas->sceneObject(), "Label", {300, 60}, {10, 10}, {0, 0}, {0, 0});
    auto* label = rect->sceneObject().AddComponent<Text>();
    label->SetText("هل Crayon 472");
    label->SetFontSize(24);
    robot.StepFrames(1);
    int count = static_cast<int>(Utf8::Decode("هل Crayon 472").size());
    for (int i = 0; i <= count; ++i) {
        EXPECT_EQ(label->CaretIndexAt(label->CaretX(i)), i) << i;
    }
    // Left to right across the screen: "Crayon", then the number, then the Arabic word.
    EXPECT_LT(label->CaretX(3), label->CaretX(10));
    EXPECT_LT(label->CaretX(10), label->CaretX(1));
    Engine::Reset();
}

// A picture to look at: Arabic lines holding Latin words and numbers, a wrapped paragraph, and a field
// with a selection across the change of direction. Written only when CG_LOOK_DIR is set.
TEST(BidiText, LookOfMixedLines) {
    const char* look = std::getenv("CG_LOOK_DIR");
    if (!look) {
        GTEST_SKIP() << "CG_LOOK_DIR not set";
    }
    Testing::Robot robot{1920, 1080};
    auto* canvas = MakePixelCanvas();
    auto label = [&](const std::string& content, Vector2 lowerLeft, Vector2 size, TextAnchor alignment) {
        auto* rect = MakeRect(canvas->sceneObject(), "Label", size, lowerLeft, {0, 0}, {0, 0});
        auto* text = rect->sceneObject().AddComponent<Text>();
        text->SetText(content);
        text->SetFontSize(56);
        text->SetAlignment(alignment);
        return text;
    };
    label("هل أعجبك Crayon Garden؟", {100, 900}, {1720, 100}, TextAnchor::UpperRight);
    label("عندنا 472 صفحة و 15 لغة", {100, 780}, {1720, 100}, TextAnchor::UpperRight);
    label("Crayon Garden: 472 pages, 15 languages", {100, 660}, {1720, 100}, TextAnchor::UpperLeft);
    label("مرحبا بكم في Crayon Garden، عندنا 472 صفحة للتلوين بالألوان المائية", {1100, 300}, {720, 340},
          TextAnchor::UpperRight);
    auto* box = MakeRect(canvas->sceneObject(), "Field", {900, 90}, {100, 400}, {0, 0}, {0, 0});
    auto* field = box->sceneObject().AddComponent<InputField>();
    auto* fieldText = MakeRect(box->sceneObject(), "Text", {880, 80}, {10, 5}, {0, 0}, {0, 0});
    auto* text = fieldText->sceneObject().AddComponent<Text>();
    text->SetFontSize(56);
    field->SetTextComponent(text);
    field->SetText("هل Crayon 472");
    field->ActivateInputField();
    field->SetSelection(1, 6); // "ل Cra"
    robot.StepFrames(2);
    EXPECT_EQ(text->SelectionSpans(1, 6).size(), 2u);
    std::filesystem::path folder = std::filesystem::path(look) / "bidi-text";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(robot.SaveFrame(folder / "1920x1080.png"));
    Engine::Reset();
}
