#pragma once
// The kit's own brush filter nodes. Each is registered by its type name (BrushNodeRegistry).

#include "platform/paint/Brush.h"

namespace Platform::Paint {

// Fills the path between finger positions with points every `spacing` x diameter, along a Catmull-Rom curve
// through the finger positions, so fast strokes have no gaps and no corners. The curve needs the next finger
// position, so a segment is drawn one step late; the last one when the finger lifts.
class InterpolationNode : public BrushNode {
public:
    const char* TypeName() const override { return "Interpolation"; }
    bool Process(StrokeContext& stroke) override;

private:
    void EmitSegment(StrokeContext& stroke, const StrokePoint& p0, const StrokePoint& p1, const StrokePoint& p2,
                     const StrokePoint& p3);
};

// Random scale per point: scale *= 1 - amount + amount x random.
class ScaleJitterNode : public BrushNode {
public:
    explicit ScaleJitterNode(float amount = 0.2f) : amount(amount) {}
    const char* TypeName() const override { return "ScaleJitter"; }
    bool Process(StrokeContext& stroke) override;
    float amount;
};

// Replaces each point by `count` smaller points scattered over its disc (spray, particles).
class ScatterNode : public BrushNode {
public:
    ScatterNode(int count, float minScale, float maxScale) : count(count), minScale(minScale), maxScale(maxScale) {}
    const char* TypeName() const override { return "Scatter"; }
    bool Process(StrokeContext& stroke) override;
    int count;
    float minScale;
    float maxScale;
};

// Turns each point along the stroke's direction (plus a random turn of up to `jitterDegrees`).
class RotationNode : public BrushNode {
public:
    explicit RotationNode(float jitterDegrees = 0) : jitterDegrees(jitterDegrees) {}
    const char* TypeName() const override { return "Rotation"; }
    bool Process(StrokeContext& stroke) override;
    float jitterDegrees;
};

// Gives points the line color; `lighten` mixes up to that share of white in at random (glowing particles).
class ColorNode : public BrushNode {
public:
    explicit ColorNode(float lighten = 0) : lighten(lighten) {}
    const char* TypeName() const override { return "Color"; }
    bool Process(StrokeContext& stroke) override;
    float lighten;
};

// Composites the points not yet copied onto the canvas and marks them copied.
class StampNode : public BrushNode {
public:
    const char* TypeName() const override { return "Stamp"; }
    bool Process(StrokeContext& stroke) override;
};

// The bucket: fills the region under the first finger position; later points do nothing.
class FillNode : public BrushNode {
public:
    const char* TypeName() const override { return "Fill"; }
    bool Process(StrokeContext& stroke) override;
};

// Registers the nodes above by type name (done once, also by the built-in brushes).
void RegisterBuiltInNodes();

} // namespace Platform::Paint
