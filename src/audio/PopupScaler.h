#pragma once
// PopupScaler: opens a popup panel by scaling it up to full size and closes it by scaling it to nothing.
// OnOpening/OnClosing come before the animation, OnOpened/OnClosed when it has run to its end. A second
// Close while one runs is ignored; an Open during a close takes over, and that close never reports OnClosed.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Tween.h"

#include <functional>

namespace Platform {
class Transform;
}

namespace Coloring1::Utils::Popups {

class PopupScaler : public Platform::Component {
public:
    // Scene-set.
    Platform::Transform* _popupTransform = nullptr;
    float _duration = 0.3f;

    Platform::Event<> OnOpening;
    Platform::Event<> OnOpened;
    Platform::Event<> OnClosing;
    Platform::Event<> OnClosed;

    virtual void Open();
    virtual void Close();
    bool IsClosing() const { return _isClosing; }

protected:
    void OnDestroy() override;

private:
    void Scale(Platform::Vector3 target, std::function<void()> onComplete);

    bool _isClosing = false;
    Platform::Tween _scaleTween;
};

} // namespace Coloring1::Utils::Popups
