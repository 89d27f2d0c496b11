#pragma once
// Switcher: a sound switch of the parental zone. Its knob is the button; a click slides the knob to the
// other side, tints the track and writes the flag of `_type` at once. The knob does not answer while it
// moves, so two quick taps change the switch once.

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

namespace Platform::UI {
class Button;
class Image;
} // namespace Platform::UI

namespace Coloring1::ParentalZone::UI {

class Switcher : public Platform::Component {
public:
    enum class SoundType : int { Background = 0, GameSound = 1 };

    bool IsOn() const { return _isOn; }

    // Scene-set.
    Platform::Ref<Platform::UI::Button> _button;
    Platform::Ref<Platform::UI::Image> _image;
    Platform::Color _colorBlue = Platform::Color::FromBytes(64, 140, 240);
    Platform::Color _colorGray = Platform::Color::FromBytes(176, 182, 196);
    SoundType _type = SoundType::Background;
    float _duration = 0.2f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();
    void MirrorKnob();
    bool& Flag() const;

    bool _isOn = true;
    Platform::Tween _colorTweener;
    Platform::Tween _moveTweener;
};

} // namespace Coloring1::ParentalZone::UI
