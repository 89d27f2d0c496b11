#pragma once
// BucketColorChanger: one bucket of the column. Switched on, it tells everyone its paint, its grey tones and
// its number; it pulses when the child taps a grey it owns without it, and slides out once its number is done.

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Tween.h"

#include <vector>

namespace Platform::UI {
class LayoutElement;
class Toggle;
} // namespace Platform::UI

namespace Coloring1::Modes::Number {

class NumberCanvasInput;

class BucketColorChanger : public Platform::Component {
public:
    static constexpr float PULSE_SECONDS = 0.5f;
    static constexpr float SLIDE_SECONDS = 0.3f;
    static constexpr float SLIDE_DISTANCE = 200;

    // Scene-set.
    Platform::Color _color;
    std::vector<Platform::Color> _grayColors;
    int _order = 0;
    Platform::Vector3 _scaledVector{1.3f, 1.3f, 1};
    NumberCanvasInput* _canvasInput = nullptr;

    // A bucket was switched on: its paint, its grey tones, its number.
    static inline Platform::Event<Platform::Color, const std::vector<Platform::Color>&, int> OnColorChanged;

    void ChangeLineConfigPropertyOnClickBrush(bool isOn);
    void CheckThisBrush(Platform::Color color);
    void ScaleThisBrush();
    void MoveAndDeleteThisBrush();
    // Shows the bucket back in its column, stopping a slide-out.
    void ShowBrush();
    void HideBrushAtOnce();
    void KillTheAnimations();
    bool IsSliding() const { return _moveTweener.IsActive(); }
    Platform::UI::Toggle* toggle() const { return _toggle; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::UI::Toggle* _toggle = nullptr;
    Platform::UI::LayoutElement* _layoutElement = nullptr;
    Platform::Tween _scaleTweener;
    Platform::Tween _moveTweener;
};

} // namespace Coloring1::Modes::Number
