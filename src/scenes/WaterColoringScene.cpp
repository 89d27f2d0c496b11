#include "scenes/WaterColoringScene.h"

#include "scenes/ColoringFrame.h"

#include "coloring/ColoringCanvasInput.h"
#include "coloring/WaterEndingBridge.h"
#include "modes/water/ColoringAreaInstantiater.h"
#include "modes/water/StampSizeTool.h"
#include "modes/water/WaterPageConfig.h"

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/paint/Brushes.h"
#include "platform/render/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

#include <algorithm>
#include <array>

namespace Scenes {

using namespace Platform;
using namespace Coloring1::Modes::Water;

namespace {

constexpr float TOOL_SIZE = 150;
constexpr float TOOL_X = -150; // from the right edge, unless the screen leaves less room beside the page

struct StampSize {
    const char* name;
    float scale; // the stamp is 110 units across: at 2 or more a stroke marks the cells it passes
    float iconShare;
};
constexpr std::array<StampSize, 2> SIZES{{{"Stamp Small", 2.0f, 0.5f}, {"Stamp Big", 3.2f, 0.85f}}};

class FirstSizeSwitcher : public Component {
public:
    UI::Toggle* _first = nullptr;

protected:
    void Start() override {
        if (_first) {
            _first->SetIsOn(true);
        }
    }
};

} // namespace

void BuildWaterColoring(Scene&) {
    WaterPageConfig::Register();
    ColoringFrameOptions options;
    options.paintingType = Paint::PaintingType::WaterPainting;
    options.background = "background_water";
    options.undoableClear = false; // nothing to undo: the marks of the grid stay where the paint went
    ColoringFrame frame = BuildColoringFrame(options);
    std::vector<SceneObject*> buttons;
    for (SceneObject* button : frame.buttons) {
        if (button->Name() == "Undo Button" || button->Name() == "Done Button") {
            button->SetActive(false); // the page ends by itself
        } else {
            buttons.push_back(button);
        }
    }
    frame.buttons = buttons;

    auto* bridge = frame.zoneObject->AddComponent<Coloring1::Paintingzone::WaterEndingBridge>();
    bridge->_canvasController = frame.controller;
    auto* area = frame.zoneObject->AddComponent<ColoringAreaInstantiater>();
    area->_canvasController = frame.controller;
    area->_canvasInput = frame.input;
    area->_lineConfig = frame.lineConfig;

    auto* tools = SceneObject::Create("Stamp Sizes", frame.ui);
    auto& toolsRect = UI::RectTransform::Of(*tools);
    toolsRect.StretchOverParent();
    auto* group = tools->AddComponent<UI::ToggleGroup>();
    auto stamp = Paint::Brushes::Stamp();
    std::vector<UI::Toggle*> toggles;
    // The page is as tall as the screen and centred; on narrow screens the tools keep to the room beside it,
    // their selection ring included.
    float height = static_cast<float>(std::max(1, Screen::height()));
    float room = (static_cast<float>(Screen::width()) * 1080 / height - 1080) / 2;
    float toolX = -std::clamp(room / 2, TOOL_SIZE * 1.1f / 2 + 4, -TOOL_X);
    for (std::size_t i = 0; i < SIZES.size(); ++i) {
        const StampSize& size = SIZES[i];
        float y = (0.5f - static_cast<float>(i)) * (TOOL_SIZE + 40);
        auto* object = UiObject(*tools, size.name, 1, 0.5f, toolX, y, TOOL_SIZE, TOOL_SIZE);
        AddUiImage(*object, "");
        object->GetComponent<UI::Image>()->SetColor(Color{1, 1, 1, 0}); // the whole square answers a tap
        auto* selected = UiObject(*object, "Selected", 0.5f, 0.5f, 0, 0, TOOL_SIZE * 1.1f, TOOL_SIZE * 1.1f);
        AddUiImage(*selected, "tool_selected", false);
        float dot = TOOL_SIZE * size.iconShare;
        auto* icon = UiObject(*object, "Dot", 0.5f, 0.5f, 0, 0, dot, dot);
        AddUiImage(*icon, "tool_swatch", false);
        icon->GetComponent<UI::Image>()->SetColor(Color::FromBytes(70, 150, 230));
        auto* toggle = object->AddComponent<UI::Toggle>();
        toggle->SetGraphic(selected->GetComponent<UI::Image>());
        toggle->SetTargetGraphic(icon->GetComponent<UI::Image>());
        toggle->SetGroup(group);
        auto* tool = object->AddComponent<StampSizeTool>();
        tool->_brush = stamp;
        tool->_scale = size.scale;
        tool->_lineConfig = frame.lineConfig;
        toggles.push_back(toggle);
    }
    frame.zoneObject->AddComponent<FirstSizeSwitcher>()->_first = toggles.front();
    FinishColoringFrame(frame);
}

} // namespace Scenes
