#pragma once
// RateusController: the rate prompt's panel ("Rate Us Canvas"). It scales in when it starts; Yes runs the
// store's review flow, Later and the close button (and the back key) remember the postponement; each then
// scales the panel out, hides the prompt and raises RateShowedSignal(false).
//
// After the first button the prompt stops answering while it closes, so a double tap on Yes asks the store
// once. It holds the back key from its start until it hides, so Escape never reaches the screen below.

#include "platform/core/Component.h"
#include "platform/input/BackKey.h"
#include "platform/tween/Tween.h"

namespace Platform::UI {
class Button;
class Canvas;
class RectTransform;
} // namespace Platform::UI

namespace Coloring1::RateUs {

class RateusController : public Platform::Component {
public:
    static constexpr const char* REQUEST_WARNING = "Raview info error: ";

    // Scene-set.
    Platform::UI::Button* _yesButton = nullptr;
    Platform::UI::Button* _noButton = nullptr;
    Platform::UI::Button* _closeButton = nullptr;
    Platform::UI::RectTransform* _rateUs = nullptr; // the panel that scales in and out
    Platform::UI::Canvas* _canvas = nullptr;
    float _duration = 0.3f;

    void YesClicked();
    void NoClicked();
    void CloseClicked();
    void RateUsShow();
    void RateUsClose();

    // A button was pressed: the prompt is on its way out.
    bool IsClosing() const { return _closing; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ScaleToUp();
    // True once: the first button press wins, later ones are ignored.
    bool BeginClosing();

    Platform::Tween _scaleTweener;
    Platform::BackKey::Handle _back;
    bool _closing = false;
};

} // namespace Coloring1::RateUs
