// UI frame costs on a canvas of 300 elements and 50 texts: a vertical list of 30 rows, each a horizontal
// group of 10 images, 50 labels among them. The first two cover layout, rect refresh and hit testing; the
// drawn ones run whole engine frames into a headless 1920 x 1080 display (clear, layout, quads, raster)
// and count the text lines rasterized per frame (zero while the texts do not change). The last lays out
// the category titles of every shipped language, the text work a language switch costs.

#include "platform/core/Engine.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Display.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextShaper.h"
#include "platform/ui/UiSystem.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Platform;
using namespace Platform::UI;

namespace {

Text* s_lastLabel = nullptr;

LayoutElement* BuildScreen() {
    auto* root = SceneObject::Create("Canvas");
    root->AddComponent<CanvasScaler>();
    root->AddComponent<Canvas>();
    auto* list = SceneObject::Create("List", root);
    auto& listRect = RectTransform::Of(*list);
    listRect.SetAnchors({0, 0}, {1, 1});
    listRect.SetSizeDelta({});
    list->AddComponent<VerticalLayoutGroup>()->SetSpacing(4);
    LayoutElement* first = nullptr;
    int texts = 0;
    for (int row = 0; row < 30; ++row) {
        auto* line = SceneObject::Create("Row" + std::to_string(row), list);
        RectTransform::Of(*line);
        line->AddComponent<HorizontalLayoutGroup>()->SetSpacing(6);
        for (int column = 0; column < 10; ++column) {
            auto* cell = SceneObject::Create("Cell", line);
            RectTransform::Of(*cell);
            cell->AddComponent<UI::Image>();
            auto* element = cell->AddComponent<LayoutElement>();
            element->SetPreferredWidth(120);
            first = first ? first : element;
            if (column % 6 == 0 && texts < 50) {
                auto* label = SceneObject::Create("Label", cell);
                RectTransform::Of(*label).SetSizeDelta({110, 30});
                s_lastLabel = label->AddComponent<Text>();
                s_lastLabel->SetFontSize(24);
                s_lastLabel->SetText("Label " + std::to_string(texts++));
            }
        }
    }
    Engine::StepFrames(2);
    return first;
}

void UnchangedFrame(benchmark::State& state) {
    BuildScreen();
    for (auto _ : state) {
        UiSystem::Prepare();
        benchmark::DoNotOptimize(EventSystem::IsScreenPointOverRaycastTarget({960, 540}));
    }
    Engine::Reset();
}
BENCHMARK(UnchangedFrame)->Unit(benchmark::kMicrosecond);

// One size changes every frame: the whole list is laid out again.
void RelayoutFrame(benchmark::State& state) {
    LayoutElement* element = BuildScreen();
    float width = 120;
    for (auto _ : state) {
        width = width == 120 ? 121 : 120;
        element->SetPreferredWidth(width);
        UiSystem::Prepare();
    }
    Engine::Reset();
}
BENCHMARK(RelayoutFrame)->Unit(benchmark::kMicrosecond);

void RasterCounter(benchmark::State& state, std::uint64_t before) {
    state.counters["lines_rasterized_per_frame"] = benchmark::Counter(
        static_cast<double>(TextShaper::RasterizedLines() - before), benchmark::Counter::kAvgIterations);
}

// Nothing changes: layout is clean and every text draws from its cached texture.
void DrawnUnchangedFrame(benchmark::State& state) {
    Display::OpenHeadless(1920, 1080);
    BuildScreen();
    auto before = TextShaper::RasterizedLines();
    for (auto _ : state) {
        Engine::StepFrames(1);
    }
    RasterCounter(state, before);
    Engine::Reset();
    Display::Close();
}
BENCHMARK(DrawnUnchangedFrame)->Unit(benchmark::kMillisecond);

// One size changes every frame: layout again, then drawing (the texts keep their textures).
void DrawnRelayoutFrame(benchmark::State& state) {
    Display::OpenHeadless(1920, 1080);
    LayoutElement* element = BuildScreen();
    float width = 120;
    auto before = TextShaper::RasterizedLines();
    for (auto _ : state) {
        width = width == 120 ? 121 : 120;
        element->SetPreferredWidth(width);
        Engine::StepFrames(1);
    }
    RasterCounter(state, before);
    Engine::Reset();
    Display::Close();
}
BENCHMARK(DrawnRelayoutFrame)->Unit(benchmark::kMillisecond);

// One text changes every frame (a counter): only that text is rasterized again.
void DrawnOneTextChangingFrame(benchmark::State& state) {
    Display::OpenHeadless(1920, 1080);
    BuildScreen();
    int n = 0;
    auto before = TextShaper::RasterizedLines();
    for (auto _ : state) {
        s_lastLabel->SetText(std::to_string(n++));
        Engine::StepFrames(1);
    }
    RasterCounter(state, before);
    Engine::Reset();
    Display::Close();
}
BENCHMARK(DrawnOneTextChangingFrame)->Unit(benchmark::kMillisecond);

// The "category.*" strings of every language file (`arabicOnly`: of ar.json alone).
std::vector<std::string> CategoryTitles(bool arabicOnly) {
    std::vector<std::string> titles;
    std::filesystem::path folder = Paths::AssetsPath() / "lang";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".json" || name == "labels.json" || name == "languages.json" ||
            (arabicOnly && name != "ar.json")) {
            continue;
        }
        std::ifstream in(entry.path());
        auto strings = nlohmann::json::parse(in, nullptr, false);
        if (!strings.is_object()) {
            continue;
        }
        for (const auto& [key, value] : strings.items()) {
            if (key.rfind("category.", 0) == 0 && value.is_string()) {
                titles.push_back(value.get<std::string>());
            }
        }
    }
    return titles;
}

// Each title laid out as a category tile does: 40 px, wrapped at 300 px.
void LayOutCategoryTitles(benchmark::State& state) {
    std::vector<std::string> titles = CategoryTitles(state.range(0) != 0);
    if (titles.empty()) {
        state.SkipWithError("no category titles under the assets' lang folder");
        return;
    }
    TextShaper::Style style;
    style.family = Text::DEFAULT_FONT;
    style.pixelSize = 40;
    for (auto _ : state) {
        for (const auto& title : titles) {
            benchmark::DoNotOptimize(TextShaper::Layout(title, style, 300));
        }
    }
    state.counters["titles"] = static_cast<double>(titles.size());
}
// 0: the 15 languages; 1: Arabic alone, where the runs change direction.
BENCHMARK(LayOutCategoryTitles)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
