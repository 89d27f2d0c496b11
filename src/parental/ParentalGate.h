#pragma once
// ParentalGate: the year gate. A panel slides in over a dimming backdrop and asks for a year of birth;
// an adult's year opens "ParentalZone" directly (no transition scene) after `_delay`, anything else slides
// the panel away with its cells emptied. The back key closes it as not passed.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/input/BackKey.h"
#include "platform/tween/Tween.h"

namespace Platform::UI {
class Image;
class RectTransform;
} // namespace Platform::UI

namespace Coloring1::Parental {

class NumberWrite;

class ParentalGate : public Platform::Component {
public:
    static constexpr const char* ZONE_SCENE = "ParentalZone";

    void OpenParentalGate();
    // Slides the panel away as not passed (close button, back key).
    void CloseParentalGate() { OnFail(); }
    bool IsOpen() const { return _isOpen; }

    // Scene-set.
    Platform::Ref<Platform::UI::RectTransform> _gate;
    Platform::Ref<Platform::UI::Image> _background;
    Platform::Vector2 _gatePosition{0, -1400};
    Platform::Vector3 _gateRotation{0, 0, -20};
    float _duration = 0.35f;
    float _opacity = 0.6f;
    float _delay = 0.5f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void MoveParentalGate(bool open);
    void OnSuccess();
    void OnFail();
    void Return();

    Platform::Tween _moveTweener;
    Platform::Ref<NumberWrite> _numberWrite;
    Platform::BackKey::Handle _back;
    bool _isOpen = false;
    bool _passed = false;
};

} // namespace Coloring1::Parental
