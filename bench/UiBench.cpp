// UI frame costs on a canvas of 300 elements and 50 texts: a vertical list of 30 rows, each a horizontal
// group of 10 images, 50 labels among them. Drawing joins these figures when the canvases are drawn by the
// render module; until then they cover layout, rect refresh and hit testing.

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace Platform;
using namespace Platform::UI;

namespace {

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
            cell->AddComponent<Image>();
            auto* element = cell->AddComponent<LayoutElement>();
            element->SetPreferredWidth(120);
            first = first ? first : element;
            if (column % 6 == 0 && texts < 50) {
                auto* label = SceneObject::Create("Label", cell);
                RectTransform::Of(*label).SetSizeDelta({110, 30});
                label->AddComponent<Text>()->SetText("Label " + std::to_string(texts++));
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

} // namespace

BENCHMARK_MAIN();
