// Every text of every language fits the box its screens show it in (assets/lang/labels.json).

#include "platform/core/Paths.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

using namespace Platform;

namespace {

// Parsing is told not to throw, so malformed or unreadable input gives a discarded value instead
// of an exception.
nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

} // namespace

// Gives one label the width and font size of the rule for each key in turn and measures the text
// in it. Misfits are collected and reported together, so one run names every text that has to be
// changed.
TEST(LanguageLabels, EveryTextFitsItsLabelInEveryLanguage) {
    auto lang = Paths::AssetsPath() / "lang";
    auto rules = ReadJson(lang / "labels.json")["rules"];
    auto list = ReadJson(lang / "languages.json");
    ASSERT_TRUE(rules.is_array());
    auto* canvasObject = SceneObject::Create("Canvas");
    canvasObject->AddComponent<UI::CanvasScaler>()->matchWidthOrHeight = 1;
    canvasObject->AddComponent<UI::Canvas>()->FitToScreen();
    auto* object = SceneObject::Create("Label", canvasObject);
    auto& rect = UI::RectTransform::Of(*object);
    auto* text = object->AddComponent<UI::Text>();
    // With wrapping on, the preferred height below depends on the width of the box, which is what
    // the check of longer texts relies on.
    text->SetHorizontalOverflow(UI::Text::HorizontalWrap::Wrap);

    int checked = 0;
    std::vector<std::string> misfits;
    for (const auto& entry : std::filesystem::directory_iterator(lang)) {
        auto name = entry.path().filename().string();
        if (name == "labels.json" || name == "languages.json" || entry.path().extension() != ".json") {
            continue;
        }
        auto table = ReadJson(entry.path());
        for (auto& [key, value] : table.items()) {
            const nlohmann::json* rule = nullptr;
            for (const auto& r : rules) {
                // Tests whether the key starts with the rule's prefix. The first match wins, so in
                // labels.json a narrower prefix has to stand before a broader one.
                if (key.rfind(r["prefix"].get<std::string>(), 0) == 0) {
                    rule = &r;
                    break;
                }
            }
            // A key that no rule covers stops the test at once, so new texts need a rule.
            ASSERT_NE(rule, nullptr) << key;
            float width = (*rule)["width"].get<float>();
            int lines = (*rule)["lines"].get<int>();
            int size = (*rule)["fontSize"].get<int>();
            rect.SetSizeDelta({width, 4000});
            text->SetFontSize(size);
            // Measures one line at the rule's font size, with a tall letter and one that reaches
            // below the baseline.
            text->SetText("Ag");
            float lineHeight = text->preferredHeight();
            text->SetText(value.get<std::string>());
            // One line must fit its width; longer texts wrap within it and must fit their lines.
            bool fits = lines == 1 ? text->preferredWidth() <= width + 1
                                   : text->preferredHeight() <= static_cast<float>(lines) * lineHeight * 1.05f;
            if (!fits) {
                misfits.push_back(name + " " + key + ": \"" + value.get<std::string>() + "\"");
            }
            ++checked;
        }
    }
    // Without this, a folder with no language tables would pass.
    EXPECT_GT(checked, 0);
    std::string all;
    for (const auto& misfit : misfits) {
        all += "\n  " + misfit;
    }
    EXPECT_TRUE(misfits.empty()) << misfits.size() << " texts do not fit:" << all;
}
