#include "rateus/RateUsPrefab.h"

#include "parental/ParentalViews.h"
#include "rateus/RateUsInstantiater.h"
#include "rateus/RateusController.h"

#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiQuad.h"

#include <vector>

namespace Coloring1::RateUs {

using namespace Platform;
using namespace Parental::Views;

namespace {

// Above every screen's canvases, below the rate dialog.
constexpr int PROMPT_SORTING_ORDER = 200;
constexpr Vector2 PANEL{1060, 600};
constexpr Vector2 BUTTON{400, 132};

// Later is the quiet choice: a white, framed button beside the green Yes.
UI::Button* AddQuietButton(SceneObject& parent, const std::string& name, const std::string& key, Vector2 position) {
    auto* image = AddImage(parent, name, "popup_panel_small", BUTTON, position);
    if (auto sprite = image->sprite(); sprite && sprite->texture()) {
        image->SetSprite(Sprite::Create(sprite->texture(), sprite->rect(), {0.5f, 0.5f},
                                        Sprite::DEFAULT_PIXELS_PER_UNIT, SpriteBorder{60, 60, 60, 60}));
        image->SetType(UI::Image::Type::Sliced);
    }
    auto* button = image->sceneObject().AddComponent<UI::Button>();
    button->SetTargetGraphic(image);
    AddLabel(image->sceneObject(), "Caption", key, {BUTTON.x - 60, BUTTON.y - 40}, {0, 4}, 44, INK);
    return button;
}

void BuildPrompt(SceneObject& root) {
    auto* canvas = AddCanvas(root, PROMPT_SORTING_ORDER);
    AddBackdrop(root, 0.55f);

    auto* panelImage = AddPanel(root, "Panel", PANEL, {0, 0});
    auto& panel = panelImage->sceneObject();
    panel.transform().SetLocalScale({0, 0, 0}); // scales in when the prompt starts

    const float top = PANEL.y / 2;
    AddImage(panel, "Star", "icon_rate", {150, 150}, {0, top - 40})->SetRaycastTarget(false);
    auto* title = AddLabel(panel, "Title", "rate.title", {PANEL.x - 200, 90}, {0, top - 175}, 58);
    title->SetFontStyle(UI::Text::FontStyle::Bold);
    AddLabel(panel, "Text", "rate.text", {PANEL.x - 140, 120}, {0, top - 285}, 40);

    auto* controller = root.AddComponent<RateusController>();
    controller->_canvas = canvas;
    controller->_rateUs = &UI::RectTransform::Of(panel);
    controller->_yesButton = AddWideButton(panel, "Yes", "rate.yes", BUTTON, {230, -top + 110}, 52);
    controller->_noButton = AddQuietButton(panel, "Later", "rate.later", {-230, -top + 110});
    // The cross alone, at the size of the gates' close button: a word under it is too small to read and
    // looks like a stray label.
    controller->_closeButton = AddButton(panel, "Close", "button_close", {120, 120}, {PANEL.x / 2 - 70, top - 60});
}

} // namespace

void RegisterRateUsPrefab() {
    Resources::RegisterPrefab(RateUsInstantiater::PREFAB, BuildPrompt);
}

void PrepareToShow(SceneObject& prompt) {
    std::vector<UI::Graphic*> graphics;
    prompt.GetComponentsInChildren(graphics);
    UI::UiQuads quads;
    for (auto* graphic : graphics) {
        graphic->PopulateQuads(quads); // a text builds its picture here, kept until something that shows changes
    }
    for (const auto& quad : quads) {
        if (quad.texture) {
            (void)quad.texture->DrawPixels(); // the premultiplied copy, made at a texture's first draw
        }
    }
}

} // namespace Coloring1::RateUs
