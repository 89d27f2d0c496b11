/*
 * Small factories that create child objects, place them and add the UI components, so the screens
 * share one look. They build on each other: panels and buttons start from AddImage, and a wide
 * button is a button plus a label. New objects are attached to the given parent, and the returned
 * raw pointer is there for further setup. AddCanvas differs in that it adds its components to the
 * object passed in.
 */
#include "parental/ParentalViews.h"

#include "parental/LocalizedLabel.h"

#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Coloring1::Parental::Views {

using namespace Platform;

UI::Canvas* AddCanvas(SceneObject& object, int sortingOrder, bool portrait) {
    auto* scaler = object.AddComponent<UI::CanvasScaler>();
    if (portrait) {
        scaler->referenceResolution = {1080, 1920};
        // 0 scales by width and 1 by height, so the shorter side of the intended orientation sets
        // the scale.
        scaler->matchWidthOrHeight = 0;
    } else {
        scaler->matchWidthOrHeight = 1;
    }
    auto* canvas = object.AddComponent<UI::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    // Runs after the scaler has its values and the canvas exists; keep that order.
    canvas->FitToScreen();
    return canvas;
}

UI::RectTransform& Place(SceneObject& object, Vector2 size, Vector2 position, Vector2 anchor) {
    auto& rect = UI::RectTransform::Of(object);
    // With both anchors on one point the size delta is the real size, and the position is an
    // offset from that point, the parent's centre by default.
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

UI::Image* AddBackdrop(SceneObject& parent, float alpha) {
    auto* object = SceneObject::Create("Backdrop", &parent);
    UI::RectTransform::Of(*object).StretchOverParent();
    auto* image = object->AddComponent<UI::Image>();
    image->SetColor(Color(0.08f, 0.1f, 0.25f, alpha));
    image->SetRaycastTarget(true);
    return image;
}

UI::Image* AddPanel(SceneObject& parent, const std::string& name, Vector2 size, Vector2 position) {
    auto* image = AddImage(parent, name, "popup_panel", size, position);
    // The loaded sprite is left alone: a new one is cut from the same texture and area with
    // borders of 70 on three sides and 150 on the fourth. Without a sprite or texture the image is
    // returned unsliced.
    if (auto sprite = image->sprite(); sprite && sprite->texture()) {
        image->SetSprite(Sprite::Create(sprite->texture(), sprite->rect(), {0.5f, 0.5f},
                                        Sprite::DEFAULT_PIXELS_PER_UNIT, SpriteBorder{70, 70, 70, 150}));
        image->SetType(UI::Image::Type::Sliced);
    }
    return image;
}

UI::Image* AddImage(SceneObject& parent, const std::string& name, const std::string& art, Vector2 size,
                    Vector2 position) {
    auto* object = SceneObject::Create(name, &parent);
    Place(*object, size, position);
    auto* image = object->AddComponent<UI::Image>();
    image->SetSprite(Resources::Load<Sprite>("art/" + art));
    return image;
}

UI::Text* AddLabel(SceneObject& parent, const std::string& name, const std::string& key, Vector2 size, Vector2 position,
                   int fontSize, Color color) {
    auto* object = SceneObject::Create(name, &parent);
    Place(*object, size, position);
    auto* text = object->AddComponent<UI::Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(UI::TextAnchor::MiddleCenter);
    text->SetColor(color);
    // Longer translations shrink to fit the box, down to half the size: a 52 label may drop to 26.
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(fontSize / 2);
    text->SetResizeTextMaxSize(fontSize);
    // Labels often lie on buttons, and the tap has to reach the button underneath.
    text->SetRaycastTarget(false);
    // With an empty key no LocalizedLabel is added, and the text is left to the caller, as with
    // the question and the digits.
    if (!key.empty()) {
        object->AddComponent<LocalizedLabel>()->_key = LocalizedString(key);
    }
    return text;
}

UI::Button* AddButton(SceneObject& parent, const std::string& name, const std::string& art, Vector2 size,
                      Vector2 position) {
    auto* image = AddImage(parent, name, art, size, position);
    // Keeps the art's proportions when the requested size has another ratio; AddWideButton
    // switches this off so that its art fills the whole width.
    image->SetPreserveAspect(true);
    auto* button = image->sceneObject().AddComponent<UI::Button>();
    button->SetTargetGraphic(image);
    return button;
}

UI::Button* AddWideButton(SceneObject& parent, const std::string& name, const std::string& key, Vector2 size,
                          Vector2 position, int fontSize) {
    auto* button = AddButton(parent, name, "button_wide", size, position);
    button->GetComponent<UI::Image>()->SetPreserveAspect(false);
    // The caption is inset from the button's edges: 560 x 110 leaves 520 x 86, raised by 6.
    AddLabel(button->sceneObject(), "Caption", key, {size.x - 40, size.y - 24}, {0, 6}, fontSize, Color::White());
    return button;
}

} // namespace Coloring1::Parental::Views
