#pragma once
// LineRenderer: a polyline through points, with a width along it (a curve over the length, 0..1), a color
// gradient along it, round joins and round or square-cut caps, and optionally a texture laid along it.
//
// The line is drawn as one union shape: a picture of its visible part at the drawing camera's pixel size, so
// joins and overlaps of a translucent line are not painted twice and edges are smooth. The picture is made
// again only when the line, its look or the view change (a textured line, and a line seen by two cameras
// with different views, every time it is drawn).
//
// Textured (the material has a main texture): u runs along the line (once over the whole line in Stretch
// mode; once per line width in Tile mode), v across it, bottom edge to top edge seen along the line.

#include "platform/core/Vector3.h"
#include "platform/fx/Gradient.h"
#include "platform/render/Rect.h"
#include "platform/render/Renderer.h"
#include "platform/tween/AnimationCurve.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Platform {

class RenderTexture;

enum class LineTextureMode : std::uint8_t { Stretch, Tile };

class LineRenderer : public Renderer {
public:
    // Points in world units; otherwise in the object's local space (they move with it).
    bool useWorldSpace = true;
    // Joins the last point back to the first.
    bool loop = false;
    float widthMultiplier = 1;
    // Width in world units (times widthMultiplier) along the line's length from 0 to 1.
    AnimationCurve widthCurve{Keyframe{0, 1}, Keyframe{1, 1}};
    // Color along the line's length from 0 to 1 (times the material color).
    Gradient colorGradient;
    // Round caps reach half the width past the end points; square-cut ones stop at them.
    bool roundCaps = true;
    LineTextureMode textureMode = LineTextureMode::Stretch;

    int positionCount() const { return static_cast<int>(_positions.size()); }
    // Growing adds points at the origin; shrinking drops the last ones.
    void SetPositionCount(int count);
    Vector3 GetPosition(int index) const;
    // Out-of-range indices are ignored (with a warning).
    void SetPosition(int index, Vector3 position);
    void SetPositions(std::span<const Vector3> positions);
    const std::vector<Vector3>& positions() const { return _positions; }

    // A straight width from `start` to `end` (the multiplier becomes 1).
    void SetWidth(float start, float end);
    void SetColors(Color start, Color end) { colorGradient = Gradient::TwoColors(start, end); }

    Vector3 WorldPosition(int index) const;
    // World length along the points (and back to the first when looping).
    float Length() const;

    void Collect(const Camera& camera, RenderList& out) override;

private:
    bool Rebuild(const Camera& camera, RectInt& area);

    std::vector<Vector3> _positions;
    std::shared_ptr<RenderTexture> _picture;
    std::vector<float> _signature;
    // Per pixel of the picture, kept between rebuilds: best margin, share along the line, place across it.
    std::vector<float> _margin;
    std::vector<float> _along;
    std::vector<float> _across;
    std::vector<std::uint32_t> _stamp;
    std::vector<std::uint32_t> _touched;
    std::uint32_t _generation = 0;
};

} // namespace Platform
