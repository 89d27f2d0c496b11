/*
 * Builds a modal dialog from scene objects and reports one result through `onClosed`. Show()
 * creates the root inactive, adds canvas, controller, shade, panel and buttons, then activates it.
 * Each button and the back key reach RateDialogController::Finish through a Ref that is checked
 * first, and Finish opens the store page if asked, destroys the root and calls back. OpenDialog()
 * remembers the root so that a second dialog is refused.
 */
#include "platform/device/RateDialog.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/device/UrlOpener.h"
#include "platform/input/BackKeyHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Platform {
namespace {

constexpr int SORTING_ORDER = 30000; // above every screen's canvases

// Not cleared when the dialog closes: IsOpen() asks whether the object is still live.
Ref<SceneObject>& OpenDialog() {
    static Ref<SceneObject> dialog;
    return dialog;
}

// Creates a child whose two anchors are the same point, so `position` is an offset from that point
// and `size` is not stretched by the parent.
UI::RectTransform& Place(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 position) {
    auto* object = SceneObject::Create(name, &parent);
    auto& rect = UI::RectTransform::Of(*object);
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

UI::Text* AddText(SceneObject& parent, const std::string& name, const std::string& content, int size, Vector2 boxSize,
                  Vector2 position, Color color) {
    auto& rect = Place(parent, name, {0.5f, 0.5f}, boxSize, position);
    auto* text = rect.sceneObject().AddComponent<UI::Text>();
    text->SetText(content);
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(UI::TextAnchor::MiddleCenter);
    // Otherwise the label, which lies over its button, could take the touch meant for the button.
    text->SetRaycastTarget(false);
    return text;
}

// Closes the dialog once, with one result, whichever way it ends.
class RateDialogController : public Component {
public:
    RateDialog::Closed onClosed;
    std::string storeUrl;

    // Only the first call counts: a second press or the back key after it does nothing. RATED is
    // reported even when the store page could not be opened, since Open()'s answer is not used.
    void Finish(RateDialogResult result) {
        if (_finished) {
            return;
        }
        _finished = true;
        if (result == RateDialogResult::RATED) {
            UrlOpener::Open(storeUrl, "the store page");
        }
        Destroy(&sceneObject());
        if (onClosed) {
            onClosed(result);
        }
    }

private:
    bool _finished = false;
};

void AddButton(SceneObject& panel, RateDialogController& controller, const std::string& name, const std::string& label,
               float y, Color color, RateDialogResult result) {
    auto& rect = Place(panel, name, {0.5f, 0.5f}, {520, 96}, {0, y});
    auto* image = rect.sceneObject().AddComponent<UI::Image>();
    image->SetColor(color);
    auto* button = rect.sceneObject().AddComponent<UI::Button>();
    // A Ref rather than a pointer, so a click that comes after the controller is gone finds null
    // and does nothing.
    Ref<RateDialogController> owner(&controller);
    button->onClick.AddListener([owner, result] {
        if (auto* dialog = owner.Get()) {
            dialog->Finish(result);
        }
    });
    AddText(rect.sceneObject(), "Label", label, 40, {500, 90}, {0, 0}, Color::White());
}

} // namespace

// Returns null when a dialog is already open; the `onClosed` passed then is dropped and never
// called.
SceneObject* RateDialog::Show(const RateDialogText& text, Closed onClosed) {
    if (IsOpen()) {
        Log::Warning("A rate dialog is already open");
        return nullptr;
    }
    auto* root = SceneObject::Create("Rate Dialog");
    root->SetActive(false); // built whole before anything awakes
    root->AddComponent<UI::CanvasScaler>()->matchWidthOrHeight = 1;
    auto* canvas = root->AddComponent<UI::Canvas>();
    canvas->SetSortingOrder(SORTING_ORDER);
    auto* controller = root->AddComponent<RateDialogController>();
    controller->onClosed = std::move(onClosed);
    controller->storeUrl = text.storeUrl;
    // The dialog holds the back key while it is open, so Escape closes it and never reaches the screen.
    Ref<RateDialogController> owner(controller);
    root->AddComponent<BackKeyHandler>()->onBack = [owner] {
        if (auto* dialog = owner.Get()) {
            dialog->Finish(RateDialogResult::CLOSED);
        }
    };

    // A dim layer that takes every touch, so nothing behind the dialog reacts.
    auto& shade = Place(*root, "Shade", {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Replaces the zero size given to Place().
    shade.StretchOverParent();
    shade.sceneObject().AddComponent<UI::Image>()->SetColor({0, 0, 0, 0.45f});

    auto& panel = Place(*root, "Panel", {0.5f, 0.5f}, {720, 620}, {0, 0});
    panel.sceneObject().AddComponent<UI::Image>()->SetColor(Color::FromBytes(250, 250, 250));
    AddText(panel.sceneObject(), "Title", text.title, 46, {660, 80}, {0, 240}, Color::FromBytes(33, 33, 33));
    AddText(panel.sceneObject(), "Message", text.message, 32, {660, 120}, {0, 140}, Color::FromBytes(90, 90, 90));
    // The buttons stand 120 units apart (10, -110, -230) and are 96 high, which leaves 24 between
    // them.
    AddButton(panel.sceneObject(), *controller, "Rate Button", text.rate, 10, Color::FromBytes(46, 125, 50),
              RateDialogResult::RATED);
    AddButton(panel.sceneObject(), *controller, "Later Button", text.later, -110, Color::FromBytes(96, 125, 139),
              RateDialogResult::REMIND);
    AddButton(panel.sceneObject(), *controller, "Decline Button", text.decline, -230, Color::FromBytes(158, 158, 158),
              RateDialogResult::DECLINED);

    root->SetActive(true);
    canvas->FitToScreen();
    // From here until the root is destroyed IsOpen() is true.
    OpenDialog() = root;
    return root;
}

bool RateDialog::IsOpen() {
    return OpenDialog().IsLive();
}

} // namespace Platform
