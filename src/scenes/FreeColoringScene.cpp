/*
 * Builds the free-coloring page on top of the shared frame: one scrolling strip for each tool but
 * the eraser, then the palette of named colors, then the column of tool toggles. The TOOLS table
 * drives it all, and a tool, its strip and the strip switcher are matched by their BrushPanelType.
 * The order matters: the palette and the tools point at strip entries, so the strips come first,
 * and FinishColoringFrame comes last. The first tool is switched on only when the scene starts,
 * not during the build.
 */
#include "scenes/FreeColoringScene.h"

#include "scenes/ColoringFrame.h"
#include "scenes/ColoringPalette.h"

#include "audio/AudioPooling.h"
#include "audio/VoiceLibrary.h"
#include "coloring/ColorContainer.h"
#include "coloring/ColoringCanvasInput.h"
#include "coloring/Tools/BindScaleToPressure.h"
#include "coloring/Tools/BrushTool.h"
#include "coloring/Tools/ColorNameSpeaker.h"
#include "coloring/Tools/CustomScrollRect.h"
#include "coloring/Tools/LineConfigToolListener.h"
#include "coloring/Tools/PropertyClickHandler.h"
#include "coloring/Tools/PropertyContainer.h"
#include "coloring/Tools/ScrollBrushSwitcher.h"
#include "coloring/Tools/ToolsPlacement.h"
#include "coloring/Tools/ToolsSound.h"
#include "menu/InfiniteScroll.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/EnumName.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"
#include "platform/paint/Brushes.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

#include <array>

namespace Scenes {

using namespace Platform;
using namespace Coloring1::Coloring::Tools;
using Coloring1::Coloring::Tools::Brush::BrushTool;
using Coloring1::Coloring::Tools::ScrollPanel::CustomScrollRect;
using Coloring1::Coloring::Tools::ScrollPanel::PropertyContainer;
using Coloring1::Paintingzone::ColorContainer;
using Coloring1::Paintingzone::ColorModel;
using Coloring1::Paintingzone::ColortypeContainer;

namespace {

// Distances are measured from the right edge to an element's center, so x is negative. The tools
// cover 22 to 138 units from the edge and the strips 150 to 300, which leaves a gap of 12;
// changing one value means checking the others.
constexpr float TOOL_X = -80;
constexpr float TOOL_SIZE = 116;
constexpr float TOOL_SPACING = 128;
constexpr float STRIP_X = -225;
constexpr float STRIP_WIDTH = 150;
constexpr float ENTRY_SIZE = 140;

struct ToolSpec {
    BrushPanelType type;
    const char* brush; // Brushes::ByName
    const char* art;   // tool_<art>, strip_<art>
    float size;
    // Whether the brush gets a BindScaleToPressure step; spray, bucket and eraser go without.
    bool pressure;
};

// Top to bottom; the first is on when the page opens.
constexpr std::array<ToolSpec, 8> TOOLS{{
    {BrushPanelType::Brush, "Brush", "brush", 1.0f, true},
    {BrushPanelType::Crayon, "Crayon", "crayon", 1.0f, true},
    {BrushPanelType::Pencil, "Pencil", "pencil", 1.4f, true},
    {BrushPanelType::Inc, "InkPen", "inc", 1.0f, true},
    {BrushPanelType::Spray, "Spray", "spray", 1.0f, false},
    {BrushPanelType::Pattern, "Pattern", "pattern", 1.2f, true},
    {BrushPanelType::Bucket, "Bucket", "bucket", 1.0f, false},
    {BrushPanelType::Eraser, "Eraser", "eraser", 1.2f, false},
}};

// Switches the first tool on once everything listens.
class FirstToolSwitcher : public Component {
public:
    // Null is allowed and leaves the toggles as they were built.
    UI::Toggle* _first = nullptr;

protected:
    void Start() override {
        if (_first) {
            _first->SetIsOn(true);
        }
    }
};

// Plain pointers to components that belong to the scene objects, so a Strip can be copied and
// moved freely, as it is when the vector of strips grows.
struct Strip {
    CustomScrollRect* scroll = nullptr;
    ScrollPanel::ScrollBrush* brush = nullptr;
    std::vector<PropertyContainer*> entries;
};

// Makes one tappable square of a strip, centered across it at height y. The caller adds the
// PropertyContainer that says what the entry stands for.
SceneObject* AddEntry(SceneObject& content, CustomScrollRect& scroll, const std::string& name, float y,
                      const std::string& art) {
    auto* entry = UiObject(content, name, 0.5f, 0.5f, 0, y, ENTRY_SIZE, ENTRY_SIZE);
    AddUiImage(*entry, art);
    entry->GetComponent<UI::Image>()->SetPreserveAspect(true);
    auto* button = entry->AddComponent<UI::Button>();
    button->transition = UI::Selectable::Transition::Scale;
    // Ties the tap to the strip this entry belongs to, as each tool has a scroll of its own.
    entry->AddComponent<ScrollPanel::PropertyClickHandler>()->_scroll = &scroll;
    return entry;
}

// Builds the full-height strip of one tool: a background, a content object that scrolls, and a
// column of entries 140 units apart. All strips lie on the same spot and share one pointer.
Strip BuildStrip(SceneObject& parent, const ToolSpec& tool, UI::RectTransform& pointer) {
    Strip strip;
    auto* object = SceneObject::Create(std::string("Strip ") + tool.art, &parent);
    auto& rect = UI::RectTransform::Of(*object);
    rect.SetAnchors({0.5f, 0}, {0.5f, 1});
    rect.SetSizeDelta({STRIP_WIDTH, 0});
    AddUiImage(*object, "");
    object->GetComponent<UI::Image>()->SetColor(Color::FromBytes(250, 252, 255)); // opaque: covers the strips under it
    object->AddComponent<UI::Canvas>(); // the switcher hides the strip while another is in front

    auto* content = SceneObject::Create("Content", object);
    auto& contentRect = UI::RectTransform::Of(*content);
    contentRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Only one entry high, though the column is far longer: entries are placed from the content's
    // center downward and simply run past its edge.
    contentRect.SetSizeDelta({STRIP_WIDTH, ENTRY_SIZE});

    strip.scroll = object->AddComponent<CustomScrollRect>();
    strip.scroll->SetContent(&contentRect);
    strip.scroll->SetHorizontal(false);
    strip.scroll->SetVertical(true);
    // No limits at the ends, which an endless strip needs; InfiniteScroll below is given the same
    // type.
    strip.scroll->movementType = UI::ScrollRect::MovementType::Unrestricted;
    strip.scroll->_pointer = &pointer;
    strip.scroll->_isOpen = true;
    strip.brush = object->AddComponent<ScrollPanel::ScrollBrush>();
    // BuildFreeColoring later finds the strip of a tool by this type.
    strip.brush->_brushPanelType = tool.type;

    // The first entry sits at 0 and each next one 140 lower, so the twentieth color is at -2660.
    float y = 0;
    if (tool.type == BrushPanelType::Pattern) {
        for (const std::string& pattern : PatternNames()) {
            auto* entry = AddEntry(*content, *strip.scroll, "Entry " + pattern, y, "strip_pattern");
            auto sprite = Resources::Load<Sprite>("art/" + pattern);
            // The pattern is shown at 62 percent of the entry, about 87 units, inside the
            // "strip_pattern" picture. It takes no touches, so taps go to the entry.
            auto* swatch = UiObject(*entry, "Pattern", 0.5f, 0.5f, 0, 0, ENTRY_SIZE * 0.62f, ENTRY_SIZE * 0.62f);
            AddUiImage(*swatch, pattern, false);
            auto* property = entry->AddComponent<PropertyContainer>();
            // If the tile fails to load, the entry stays in its place without a texture, so the
            // spacing of the strip doesn't change.
            if (sprite) {
                property->_texture = sprite->texture();
                // The cast gives null when the sprite's texture is not a Texture2D.
                property->_texture2D = std::dynamic_pointer_cast<Texture2D>(sprite->texture());
                property->_sprite = sprite;
            }
            strip.entries.push_back(property);
            y -= ENTRY_SIZE;
        }
    } else {
        for (const PaletteColor& color : StripColors()) {
            auto* entry = AddEntry(*content, *strip.scroll, std::string("Entry ") + color.name, y,
                                   std::string("strip_") + tool.art);
            // One picture per tool serves every color, as it is tinted here.
            entry->GetComponent<UI::Image>()->SetColor(color.color);
            auto* property = entry->AddComponent<PropertyContainer>();
            property->_color = color.color;
            // Shades get no ColortypeContainer; the palette loop in BuildFreeColoring relies on
            // that to tell named colors from shades.
            if (color.type != Coloring1::PaintingZone::ColorType::None) {
                entry->AddComponent<ColortypeContainer>()->_colorType = color.type;
            }
            strip.entries.push_back(property);
            y -= ENTRY_SIZE;
        }
    }
    // Needs at least one entry, so neither the color table nor the pattern list may become empty.
    strip.scroll->_startItem = &strip.entries.front()->transform();
    auto* endless = object->AddComponent<Coloring1::Menu::InfiniteScroll>();
    endless->_type = UI::ScrollRect::MovementType::Unrestricted;
    return strip;
}

// Builds one toggle of the tool column with its brush. firstEntry is the first entry of the tool's
// strip, or null for a tool without one.
UI::Toggle* BuildTool(SceneObject& parent, const ToolSpec& tool, int row, UI::ToggleGroup& group,
                      Coloring1::Paintingzone::ColoringCanvasInput& input, PropertyContainer* firstEntry) {
    // Centers eight rows on the middle of the screen: row 0 is at 3.5 * 128 = 448 and row 7 at
    // -448. The 3.5 is (8 - 1) / 2 and must follow the number of tools.
    float y = (3.5f - static_cast<float>(row)) * TOOL_SPACING;
    auto* object = UiObject(parent, std::string("Tool ") + tool.art, 1, 0.5f, TOOL_X, y, TOOL_SIZE, TOOL_SIZE);
    AddUiImage(*object, "");
    object->GetComponent<UI::Image>()->SetColor(Color{1, 1, 1, 0}); // the whole square answers a tap

    auto* selected = UiObject(*object, "Selected", 0.5f, 0.5f, 0, 0, TOOL_SIZE * 1.12f, TOOL_SIZE * 1.12f);
    AddUiImage(*selected, "tool_selected", false);
    auto* icon = UiObject(*object, "Icon", 0.5f, 0.5f, 0, 0, TOOL_SIZE, TOOL_SIZE);
    AddUiImage(*icon, std::string("tool_") + tool.art, false);
    icon->GetComponent<UI::Image>()->SetPreserveAspect(true);
    // Stays null for the eraser, which has no color to show, and is handed to BrushTool that way.
    UI::Image* swatchImage = nullptr;
    if (tool.type != BrushPanelType::Eraser) {
        auto* swatch = UiObject(*object, "Swatch", 0.5f, 0.5f, 36, -36, 48, 48);
        AddUiImage(*swatch, "tool_swatch", false);
        swatchImage = swatch->GetComponent<UI::Image>();
        if (firstEntry) {
            swatchImage->SetColor(firstEntry->color());
            // Only pattern entries are given a sprite; for a color entry the swatch keeps its own
            // picture and is just tinted.
            if (firstEntry->sprite()) {
                swatchImage->SetSprite(firstEntry->sprite());
            }
        }
    }

    auto* toggle = object->AddComponent<UI::Toggle>();
    toggle->SetGraphic(selected->GetComponent<UI::Image>());
    toggle->SetTargetGraphic(icon->GetComponent<UI::Image>());
    toggle->SetGroup(&group);

    auto brush = Paint::Brushes::ByName(tool.brush);
    // An unknown brush name is tolerated here, and BrushTool then gets a null brush. The step
    // keeps a plain pointer to the canvas input, so the input has to live as long as the brush is
    // used.
    if (brush && tool.pressure) {
        brush->InsertAfter("Interpolation", std::make_shared<BindScaleToPressure>(&input));
    }
    auto* brushTool = object->AddComponent<BrushTool>();
    brushTool->_brush = brush;
    brushTool->_size = tool.size;
    brushTool->_brushPanelType = tool.type;
    brushTool->_selectedImage = swatchImage;
    // The tool begins with the entry its swatch already shows: red for the color tools, dots for
    // the pattern tool.
    brushTool->_previousProperty = firstEntry;
    return toggle;
}

} // namespace

void BuildFreeColoring(Scene&) {
    BindScaleToPressure::Register();
    // Default options: ordinary painting, the standard background, a clear that can be undone and
    // the plain coloring input.
    ColoringFrame frame = BuildColoringFrame({});
    frame.canvasObject->AddComponent<LineConfigToolListener>()->_lineConfig = frame.lineConfig;

    // The strips stand between the page and the tools; the front one is drawn last.
    auto* strips = SceneObject::Create("Strips", frame.ui);
    auto& stripsRect = UI::RectTransform::Of(*strips);
    // Pinned to the right edge over the full height; the zero height in the size below means no
    // difference from the parent.
    stripsRect.SetAnchors({1, 0}, {1, 1});
    stripsRect.SetSizeDelta({STRIP_WIDTH, 0});
    stripsRect.SetAnchoredPosition({STRIP_X, 0});
    // Made after the strips' parent so that it is drawn over them, but before the strips
    // themselves, which need its rectangle. It frames the vertical middle, where each strip's
    // first entry starts, and lets touches through.
    auto* pointer = UiObject(*frame.ui, "Strip Pointer", 1, 0.5f, STRIP_X, 0, STRIP_WIDTH + 24, ENTRY_SIZE + 8);
    AddUiImage(*pointer, "strip_pointer", false);
    auto& pointerRect = UI::RectTransform::Of(*pointer);

    auto* switcher = strips->AddComponent<ScrollPanel::ScrollBrushSwitcher>();
    // Has to be the same tool that FirstToolSwitcher turns on, or the strip in front would not
    // match the selected tool; both take the first one in TOOLS.
    switcher->_initialPanelType = TOOLS.front().type;
    std::vector<Strip> built;
    for (const ToolSpec& tool : TOOLS) {
        if (tool.type == BrushPanelType::Eraser) {
            continue;
        }
        built.push_back(BuildStrip(*strips, tool, pointerRect));
        switcher->_scrollBrushes.push_back(built.back().brush);
    }

    // The palette of named colors, their voices and the entries of the first strip.
    auto* palette = frame.zoneObject->AddComponent<ColorContainer>();
    for (const PaletteColor& color : StripColors()) {
        if (color.type == Coloring1::PaintingZone::ColorType::None) {
            continue;
        }
        PropertyContainer* entry = nullptr;
        // Looks the color up in the first tool's strip. That works only while the first tool has a
        // color strip: with the pattern tool in front no entry would carry a color type, and each
        // palette color would get a null entry.
        for (PropertyContainer* candidate : built.front().entries) {
            auto* named = candidate->GetComponent<ColortypeContainer>();
            if (named && named->colorType() == color.type) {
                entry = candidate;
            }
        }
        palette->_colors.emplace_back(color.type, color.color, GrayOf(color.color),
                                      Coloring1::Common::Audio::VoiceLibrary::Get(color.voice), entry);
    }
    auto* speaker = frame.zoneObject->AddComponent<ColorNameSpeaker>();
    speaker->_colors = palette;
    speaker->_audioPooling = frame.pooling;
    auto* toolsSound = frame.zoneObject->AddComponent<ToolsSound>();
    toolsSound->_sound = Resources::Load<AudioClip>("effects/tool_pick");
    toolsSound->_audioPooling = frame.pooling;

    auto* tools = SceneObject::Create("Tools", frame.ui);
    auto& toolsRect = UI::RectTransform::Of(*tools);
    toolsRect.StretchOverParent();
    auto* group = tools->AddComponent<UI::ToggleGroup>();
    std::vector<UI::Toggle*> toggles;
    for (std::size_t i = 0; i < TOOLS.size(); ++i) {
        PropertyContainer* first = nullptr;
        // Matched by type and not by index, because the eraser has no strip and the two lists
        // differ in length. The eraser finds nothing and passes null.
        for (const Strip& strip : built) {
            if (strip.brush->brushPanelType() == TOOLS[i].type) {
                first = strip.entries.front();
            }
        }
        toggles.push_back(BuildTool(*tools, TOOLS[i], static_cast<int>(i), *group, *frame.input, first));
    }
    // On screens wider than 16:9 the tools keep their distance from the page.
    auto* placement = tools->AddComponent<ToolsPlacement>();
    // All three move together, so the pointer stays on the strips and the tools stay beside them.
    placement->_followers = {&stripsRect, &pointerRect, &toolsRect};
    // The strip's left edge, measured from the right side of the screen: 225 + 75 = 300.
    placement->_stripLeftFromRight = -STRIP_X + STRIP_WIDTH / 2;

    frame.zoneObject->AddComponent<FirstToolSwitcher>()->_first = toggles.front();

    // Must come after the last interface object, since the touch blocker has to lie on top of the
    // strips and the tools.
    FinishColoringFrame(frame);
}

} // namespace Scenes
