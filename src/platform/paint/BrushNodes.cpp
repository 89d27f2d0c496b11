/*
 * Turns finger positions into dabs on the canvas. Interpolation appends evenly spaced points to
 * the stroke, the middle nodes vary their scale, position, rotation and color, and the stamp node
 * composites what is left and marks it copied. That mark ties the steps together: the modifying
 * nodes skip copied points, and the brush drops them before its next run. The fill node works
 * alone, painting a region once and stopping the chain.
 */
#include "platform/paint/BrushNodes.h"

#include "platform/paint/PaintCanvas.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>

namespace Platform::Paint {

namespace {

// Only position and pressure are blended; the other fields, such as scale, color and the copied
// mark, come from the first point.
StrokePoint Lerp(const StrokePoint& a, const StrokePoint& b, float t) {
    StrokePoint p = a;
    p.position = Vector2::Lerp(a.position, b.position, t);
    p.pressure = a.pressure + (b.pressure - a.pressure) * t;
    return p;
}

// The curve is at p1 for t = 0 and at p2 for t = 1; p0 and p3 only shape its tangents.
Vector2 CatmullRom(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

float SpacingOf(const StrokeContext& stroke) {
    const BrushShape& shape = stroke.brush->shape();
    // A pencil of diameter 7 and spacing 0.1 gets a dab every 0.7 units at scale 1; at scale 0.5
    // the 0.35 is raised to 0.5. The floor also keeps the walk in EmitSegment advancing, which a
    // spacing of 0 would not.
    return std::max(0.5f, shape.spacing * shape.diameter * std::max(0.05f, stroke.settings.scale));
}

} // namespace

bool InterpolationNode::Process(StrokeContext& stroke) {
    auto& base = stroke.basePoints;
    if (base.empty()) {
        return true;
    }
    const std::size_t n = base.size();
    if (!stroke.ending) {
        if (n == 1) {
            // A tap paints at once.
            StrokePoint first = base[0];
            first.kind = BASE_POINT;
            stroke.points.push_back(first);
            stroke.lastEmitted = first.position;
            stroke.carry = 0;
            stroke.emittedAny = true;
            return true;
        }
        // With four positions b0 to b3 this draws b1 to b2. With three, b0 also serves as its own
        // missing neighbour and b0 to b1 is drawn. With two, nothing is drawn yet, because the
        // position after the segment is unknown.
        if (n >= 3) {
            EmitSegment(stroke, base[n >= 4 ? n - 4 : 0], base[n - 3], base[n - 2], base[n - 1]);
        }
        return true;
    }
    // Finger up: the last segment, its end point repeated as the missing neighbour.
    if (n >= 2) {
        // Ending a stroke adds no base point, so the undrawn segment is the one between the last
        // two positions. A tap has just one position and was painted in its first step.
        EmitSegment(stroke, base[n >= 3 ? n - 3 : 0], base[n - 2], base[n - 1], base[n - 1]);
    }
    return true;
}

void InterpolationNode::EmitSegment(StrokeContext& stroke, const StrokePoint& p0, const StrokePoint& p1,
                                    const StrokePoint& p2, const StrokePoint& p3) {
    float spacing = SpacingOf(stroke);
    float chord = Vector2::Distance(p1.position, p2.position);
    // A NaN or infinite distance would make the conversion to int below undefined.
    if (!std::isfinite(chord) || !std::isfinite(Vector2::Distance(p0.position, p3.position))) {
        return;
    }
    // One straight piece for about every 2 units of chord: a chord of 9 gives 5 pieces. At least
    // one piece is needed because the count is a divisor below.
    int pieces = std::clamp(static_cast<int>(std::ceil(chord / 2)), 1, 4096);
    Vector2 previous = p1.position;
    float carry = stroke.carry;
    for (int i = 1; i <= pieces; ++i) {
        float t1 = static_cast<float>(i) / static_cast<float>(pieces);
        Vector2 next = CatmullRom(p0.position, p1.position, p2.position, p3.position, t1);
        float length = Vector2::Distance(previous, next);
        // The carry is the distance walked since the last spaced dab. With spacing 3, carry 1 and
        // a piece of length 6, dabs fall at 2 and 5 and the new carry is 1. If the piece is only 1
        // long, no dab fits and the carry grows to 2.
        float walked = spacing - carry;
        while (walked <= length) {
            // A piece of length 0 gets here only when the carry already equals the spacing; the
            // test avoids dividing by zero.
            float share = length > 0 ? walked / length : 1;
            float t = (static_cast<float>(i - 1) + share) / static_cast<float>(pieces);
            StrokePoint point = Lerp(p1, p2, t);
            point.position = Vector2::Lerp(previous, next, share);
            point.kind = INTERPOLATED_POINT;
            stroke.points.push_back(point);
            walked += spacing;
        }
        carry = length - (walked - spacing);
        previous = next;
    }
    // Rounding could leave the carry slightly outside this range, and the next segment starts from
    // it.
    stroke.carry = std::clamp(carry, 0.0f, spacing);
    // The finger position itself, exactly, as a base point.
    StrokePoint end = p2;
    end.kind = BASE_POINT;
    stroke.points.push_back(end);
    stroke.lastEmitted = p2.position;
}

bool ScaleJitterNode::Process(StrokeContext& stroke) {
    for (auto& point : stroke.points) {
        if (Applies(point)) {
            // An amount of 0.2 multiplies the scale by 0.8 to 1, so jitter never enlarges a point.
            point.scale *= 1 - amount + amount * stroke.Random01();
        }
    }
    return true;
}

bool ScatterNode::Process(StrokeContext& stroke) {
    std::vector<StrokePoint> result;
    // The lower bound of 1 keeps a negative count from turning into a huge size. With a count of 0
    // or less, the points this node applies to simply vanish.
    result.reserve(stroke.points.size() * static_cast<std::size_t>(std::max(1, count)));
    float radius = stroke.brush->shape().diameter * 0.5f * stroke.settings.scale;
    for (const auto& point : stroke.points) {
        if (!Applies(point)) {
            result.push_back(point);
            continue;
        }
        for (int i = 0; i < count; ++i) {
            StrokePoint dot = point;
            // Uniform over the disc, denser towards the middle for a soft spray edge.
            float angle = stroke.Random01() * 2 * std::numbers::pi_v<float>;
            float distance = radius * point.scale * stroke.Random01() * std::sqrt(stroke.Random01());
            dot.position += Vector2{std::cos(angle), std::sin(angle)} * distance;
            dot.scale = point.scale * (minScale + (maxScale - minScale) * stroke.Random01());
            result.push_back(dot);
        }
    }
    stroke.points = std::move(result);
    return true;
}

bool RotationNode::Process(StrokeContext& stroke) {
    Vector2 previous = stroke.basePoints.size() >= 2 ? stroke.basePoints[stroke.basePoints.size() - 2].position
                                                     : stroke.basePoints.back().position;
    for (auto& point : stroke.points) {
        if (!Applies(point)) {
            continue;
        }
        Vector2 d = point.position - previous;
        // A point that has hardly moved has no usable direction and keeps its rotation. A move of
        // (0, 2) gives 90 degrees.
        if (d.SqrMagnitude() > 1e-6f) {
            point.rotation = std::atan2(d.y, d.x) * 180 / std::numbers::pi_v<float>;
        }
        // The random 0..1 is mapped to -1..1, so a jitter of 10 turns by up to 10 degrees either
        // way.
        point.rotation += (stroke.Random01() * 2 - 1) * jitterDegrees;
        previous = point.position;
    }
    return true;
}

bool ColorNode::Process(StrokeContext& stroke) {
    for (auto& point : stroke.points) {
        if (!Applies(point)) {
            continue;
        }
        point.color = stroke.settings.color;
        if (lighten > 0) {
            float share = lighten * stroke.Random01();
            // White takes over the point's alpha, so lightening leaves the transparency unchanged.
            point.color = Color::Lerp(point.color, Color::White().WithAlpha(point.color.a), share);
        }
    }
    return true;
}

bool StampNode::Process(StrokeContext& stroke) {
    if (!stroke.canvas) {
        return true;
    }
    const BrushShape& shape = stroke.brush->shape();
    for (auto& point : stroke.points) {
        if (point.copied) {
            continue;
        }
        // Three scales multiply: a 30 unit brush at line scale 1.5 with a point scale of 0.8
        // stamps a dab 36 wide.
        float diameter = shape.diameter * stroke.settings.scale * point.scale;
        stroke.canvas->StampDab(point.position, diameter, shape.opacity * point.opacity, point.color, shape,
                                stroke.settings.source);
        point.copied = true;
    }
    return true;
}

bool FillNode::Process(StrokeContext& stroke) {
    // The step counter is still 0 only while the first step runs, so dragging the bucket does not
    // fill again.
    if (stroke.canvas && stroke.steps == 0 && !stroke.ending && !stroke.basePoints.empty()) {
        PaintSource source = stroke.settings.source;
        // A texture is used only if the brush allows one and the line really has one; otherwise
        // the line color fills.
        if (!stroke.brush->shape().usesTexture || source.IsSolid()) {
            source = PaintSource::Solid(stroke.settings.color);
        }
        stroke.canvas->Fill(stroke.basePoints.front().position, source);
    }
    for (auto& point : stroke.points) {
        point.copied = true;
    }
    return false;
}

void RegisterBuiltInNodes() {
    static std::once_flag once;
    // Each built-in brush calls this on creation. Since the body runs once, a factory that
    // application code registers later under one of these names is not overwritten.
    std::call_once(once, [] {
        BrushNodeRegistry::Register("Interpolation", [] { return std::make_shared<InterpolationNode>(); });
        BrushNodeRegistry::Register("ScaleJitter", [] { return std::make_shared<ScaleJitterNode>(); });
        BrushNodeRegistry::Register("Scatter", [] { return std::make_shared<ScatterNode>(8, 0.05f, 0.15f); });
        BrushNodeRegistry::Register("Rotation", [] { return std::make_shared<RotationNode>(); });
        BrushNodeRegistry::Register("Color", [] { return std::make_shared<ColorNode>(); });
        BrushNodeRegistry::Register("Stamp", [] { return std::make_shared<StampNode>(); });
        BrushNodeRegistry::Register("Fill", [] { return std::make_shared<FillNode>(); });
    });
}

} // namespace Platform::Paint
