/*
 * Builds the screen for painting with sparkling particles. It settles which page is painted, hands
 * that page to the coloring frame's opener, puts SparklePaper on the frame's canvas and lays a
 * panel of color toggles over its UI. A toggle and its ParticleBrushTool share one object, so each
 * color carries its own brush. The frame has to be built first, because everything else hangs on
 * its objects, and FinishColoringFrame comes last, when they are all filled in.
 */
#include "scenes/ParticlePaintingScene.h"

#include "scenes/ColoringFrame.h"
#include "shell/SceneFlow/AppData.h"

#include "coloring/PageOpener.h"
#include "coloring/Tools/ToolsPlacement.h"
#include "modes/particle/ParticleBrushTool.h"
#include "modes/particle/SparklePage.h"
#include "modes/particle/SparklePaper.h"

#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"
#include "platform/paint/Brushes.h"
#include "platform/paint/PageConfig.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

#include <array>

namespace Scenes {

using namespace Platform;

namespace {

constexpr float TOGGLE_SIZE = 120;
constexpr float TOGGLE_SPACING = 128;
// The two columns of colors, from the screen's right edge.
constexpr float LEFT_COLUMN_X = -230;
constexpr float RIGHT_COLUMN_X = -95;
constexpr float SPARKLE_SIZE = 3;

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha: 0xff9f40 holds 255, 159 and 64, which
// become about 1, 0.62 and 0.25.
constexpr Color Hex(unsigned rgb) {
    return Color{static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
                 static_cast<float>(rgb & 0xff) / 255.0f, 1};
}

// Taken in pairs: even indices go to the left column and odd ones to the right, so neighbours here
// stand side by side. The first color is the one switched on at the start, so the list must not be
// empty.
constexpr std::array<Color, 8> PARTICLE_COLORS{
    Hex(0xff5a6e), Hex(0xff9f40), Hex(0xffdc3c), Hex(0x6ee05a),
    Hex(0x46c8ff), Hex(0x6c7cff), Hex(0xc46cff), Hex(0xff7ad0),
};

// Switches its toggle on in Start and not during the build, because `_first` is assigned only
// after the component has been added.
class FirstToggleSwitcher : public Component {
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

void BuildParticlePainting(Scene&) {
    // The sub-menu hands a sparkle page; anything else paints on the animals' one.
    auto selected = Coloring1::Common::AppData::SelectedPageConfig;
    // The null test has to come first, since IsSparklePage takes the page itself and not the
    // pointer.
    auto page = selected && Coloring1::Modes::Particle::IsSparklePage(*selected)
                    ? selected
                    : Coloring1::Modes::Particle::SparklePage("animals");
    // Written back so that whoever reads the selection later finds the page that is really
    // painted, even when the fallback was used.
    Coloring1::Common::AppData::SelectedPageConfig = page;

    ColoringFrame frame = BuildColoringFrame({});
    if (auto* opener = frame.zoneObject->GetComponent<Coloring1::Paintingzone::PageOpener>()) {
        opener->_page = page;
    }
    frame.canvasObject->AddComponent<Coloring1::Modes::Particle::SparklePaper>()->_canvasController = frame.controller;

    auto* panel = SceneObject::Create("Particle Colors", frame.ui);
    auto& panelRect = UI::RectTransform::Of(*panel);
    panelRect.StretchOverParent();
    auto* group = panel->AddComponent<UI::ToggleGroup>();
    std::vector<UI::Toggle*> toggles;
    for (std::size_t i = 0; i < PARTICLE_COLORS.size(); ++i) {
        // Two columns of four, big enough for small fingers.
        float x = i % 2 == 0 ? LEFT_COLUMN_X : RIGHT_COLUMN_X;
        // `i / 2` is a whole-number division that gives rows 0 to 3; taking it from 1.5 centres
        // them on the anchor, at 307.2, 102.4, -102.4 and -307.2.
        float y = (1.5f - static_cast<float>(i / 2)) * TOGGLE_SPACING * 1.6f;
        auto* object =
            UiObject(*panel, "Particle Color " + std::to_string(i + 1), 1, 0.5f, x, y, TOGGLE_SIZE, TOGGLE_SIZE);
        AddUiImage(*object, "");
        object->GetComponent<UI::Image>()->SetColor(Color{1, 1, 1, 0});
        // At 150 units against the dot's 120, the mark shows as a rim 15 units wide. It is created
        // before the dot so that it lies behind it.
        auto* selectedMark = UiObject(*object, "Selected", 0.5f, 0.5f, 0, 0, TOGGLE_SIZE * 1.25f, TOGGLE_SIZE * 1.25f);
        AddUiImage(*selectedMark, "tool_selected", false);
        auto* dot = UiObject(*object, "Color", 0.5f, 0.5f, 0, 0, TOGGLE_SIZE, TOGGLE_SIZE);
        AddUiImage(*dot, "tool_swatch", false);
        dot->GetComponent<UI::Image>()->SetColor(PARTICLE_COLORS[i]);
        auto* sparkle = UiObject(*object, "Sparkle", 0.5f, 0.5f, 22, 22, 56, 56);
        AddUiImage(*sparkle, "particle_sparkle", false);

        auto* toggle = object->AddComponent<UI::Toggle>();
        toggle->SetGraphic(selectedMark->GetComponent<UI::Image>());
        toggle->SetTargetGraphic(dot->GetComponent<UI::Image>());
        toggle->SetGroup(group);
        auto* tool = object->AddComponent<Coloring1::Modes::Particle::ParticleBrushTool>();
        tool->_color = PARTICLE_COLORS[i];
        // Half scale is the mode's rule; this copy of the brush is drawn big enough to sparkle at it.
        auto brush = Paint::Brushes::Particles();
        brush->shape().diameter *= SPARKLE_SIZE;
        tool->_brush = brush;
        tool->_lineConfig = frame.lineConfig;
        toggles.push_back(toggle);
    }
    // On screens wider than 16:9 the colors keep their distance from the page.
    auto* placement = panel->AddComponent<Coloring1::Coloring::Tools::ToolsPlacement>();
    placement->_followers = {&panelRect};
    // The outer edge of the left column, measured from the screen's right: 230 + 60 = 290. It
    // follows the constants, so moving the column moves this too.
    placement->_stripLeftFromRight = -LEFT_COLUMN_X + TOGGLE_SIZE / 2;
    frame.zoneObject->AddComponent<FirstToggleSwitcher>()->_first = toggles.front();
    FinishColoringFrame(frame);
}

} // namespace Scenes
