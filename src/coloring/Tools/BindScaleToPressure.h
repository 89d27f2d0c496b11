#pragma once
// BindScaleToPressure: a brush node that makes the stroke's width follow the finger's pressure through
// `Curve`. The finger is the line id whose stroke this is; without one (or without pressure on the device,
// a mouse) the pressure is 1.

#include "platform/core/Object.h"
#include "platform/paint/Brush.h"
#include "platform/tween/AnimationCurve.h"

namespace Platform::Paint {
class CanvasInput;
}

namespace Coloring1::Coloring::Tools {

class BindScaleToPressure : public Platform::Paint::BrushNode {
public:
    static constexpr const char* TYPE_NAME = "BindScaleToPressure";

    explicit BindScaleToPressure(Platform::Paint::CanvasInput* input = nullptr) : _input(input) {}

    Platform::AnimationCurve Curve = Platform::AnimationCurve::Linear(0, 0.5f, 1, 1.5f);
    float DefaultPressure = 1; // not read

    const char* TypeName() const override { return TYPE_NAME; }
    bool Process(Platform::Paint::StrokeContext& stroke) override;
    void SetInput(Platform::Paint::CanvasInput* input) { _input = input; }

    // The pressure of the touch that draws `stroke`.
    float PressureOf(const Platform::Paint::StrokeContext& stroke) const;

    // Makes the node known to the brush registry by its type name.
    static void Register();

private:
    Platform::Ref<Platform::Paint::CanvasInput> _input;
};

} // namespace Coloring1::Coloring::Tools
