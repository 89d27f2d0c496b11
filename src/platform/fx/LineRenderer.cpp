/*
 * Draws a line of points into a picture in screen pixels and hands that out as one quad. Collect
 * calls Rebuild, which projects the points, finds the box they cover in the view and keeps, for
 * each pixel near a segment, the best margin to the line's edge; a second pass turns margins into
 * coverage and color. The picture, its signature and the per-pixel buffers live on between calls,
 * so an untextured line with an equal signature skips the drawing. Screen y runs up while picture
 * rows run down, so row indices are flipped.
 */
#include "platform/fx/LineRenderer.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace Platform {
namespace {

// Pictures larger than this (pixels a side) would cost more memory than any screen needs.
constexpr int MAX_SIDE = 4096;

// One segment in screen pixels, or a lone point when a equals b. Radius and share of the length
// run linearly from a to b.
struct Piece {
    Vector2 a;
    Vector2 b;
    float ra = 0;         // radius in pixels at a
    float rb = 0;         // and at b
    float ta = 0;         // share of the length at a
    float tb = 0;         // and at b
    bool capStart = true; // false: square cut at a
    bool capEnd = true;
};

// Premultiplied sample of `image` (top row first) at u, v in 0..1 (v up), bilinear, u wrapping when `tile`.
Color32 Sample(const Image& image, float u, float v, bool tile) {
    int w = image.width();
    int h = image.height();
    if (tile) {
        u -= std::floor(u);
    }
    // Texel centres lie at half positions, hence the 0.5: in a picture 4 wide, u = 0.5 gives x =
    // 1.5, an even blend of texels 1 and 2.
    float x = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(w) - 0.5f;
    float y = (1 - std::clamp(v, 0.0f, 1.0f)) * static_cast<float>(h) - 0.5f;
    int x0 = static_cast<int>(std::floor(x));
    int y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0);
    float fy = y - static_cast<float>(y0);
    auto at = [&](int px, int py) {
        // x0 can be -1 (u = 0 gives x = -0.5) and % keeps the sign, so w is added before the
        // second %: -1 in a width of 4 becomes 3, and the tiles join without a seam.
        px = tile ? ((px % w) + w) % w : std::clamp(px, 0, w - 1);
        py = std::clamp(py, 0, h - 1);
        return image.Row(py) + static_cast<std::size_t>(px) * 4;
    };
    const std::uint8_t* p00 = at(x0, y0);
    const std::uint8_t* p10 = at(x0 + 1, y0);
    const std::uint8_t* p01 = at(x0, y0 + 1);
    const std::uint8_t* p11 = at(x0 + 1, y0 + 1);
    std::uint8_t out[4];
    for (int c = 0; c < 4; ++c) {
        float top = static_cast<float>(p00[c]) + (static_cast<float>(p10[c]) - static_cast<float>(p00[c])) * fx;
        float bottom = static_cast<float>(p01[c]) + (static_cast<float>(p11[c]) - static_cast<float>(p01[c])) * fx;
        out[c] = static_cast<std::uint8_t>(std::clamp(top + (bottom - top) * fy + 0.5f, 0.0f, 255.0f));
    }
    return {out[0], out[1], out[2], out[3]};
}

} // namespace

// Points that remain keep their positions; a negative count empties the line.
void LineRenderer::SetPositionCount(int count) {
    _positions.resize(static_cast<std::size_t>(std::max(count, 0)));
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        return {};
    }
    return _positions[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    // Setting a point does not grow the line: SetPositionCount or SetPositions must make room
    // first.
    if (index < 0 || index >= positionCount()) {
        Log::Warning("Line point " + std::to_string(index) + " is outside 0.." + std::to_string(positionCount() - 1),
                     this);
        return;
    }
    _positions[static_cast<std::size_t>(index)] = position;
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    _positions.assign(positions.begin(), positions.end());
}

void LineRenderer::SetWidth(float start, float end) {
    // The multiplier goes back to 1 so that start and end are the real widths, in world units.
    widthMultiplier = 1;
    widthCurve = AnimationCurve::Linear(0, start, 1, end);
}

Vector3 LineRenderer::WorldPosition(int index) const {
    Vector3 p = GetPosition(index);
    return useWorldSpace ? p : transform().TransformPoint(p);
}

float LineRenderer::Length() const {
    float length = 0;
    int n = positionCount();
    for (int i = 1; i < n; ++i) {
        length += Vector3::Distance(WorldPosition(i - 1), WorldPosition(i));
    }
    // The closing segment counts from three points on, as in Rebuild; with two it would only
    // retrace the single segment.
    if (loop && n > 2) {
        length += Vector3::Distance(WorldPosition(n - 1), WorldPosition(0));
    }
    return length;
}

// Returns false when there is nothing to show: no points, or no overlap with the view. Otherwise
// area is the box, in screen pixels with y up, that _picture covers.
bool LineRenderer::Rebuild(const Camera& camera, RectInt& area) {
    int n = positionCount();
    if (n == 0) {
        return false;
    }
    // Points in screen pixels with their share of the length and radius.
    std::vector<Vector3> world;
    world.reserve(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i < n; ++i) {
        world.push_back(WorldPosition(i));
    }
    bool closed = loop && n > 2;
    if (closed) {
        // Repeating the first point lets the closing segment go through the same loops as the
        // others, and gives the line's end its own share of 1 where its start has 0.
        world.push_back(world.front());
    }
    std::vector<float> shares(world.size(), 0);
    float total = 0;
    for (std::size_t i = 1; i < world.size(); ++i) {
        total += Vector3::Distance(world[i - 1], world[i]);
        shares[i] = total;
    }
    for (auto& s : shares) {
        // Segments of 1 and 3 units give shares 0, 0.25 and 1. When all points coincide the shares
        // stay 0, which avoids a division by zero.
        s = total > 0 ? s / total : 0;
    }
    float ppu = camera.PixelsPerUnit();
    std::vector<Vector2> screen;
    std::vector<float> radius;
    float minX = std::numeric_limits<float>::max();
    float minY = minX;
    float maxX = -minX;
    float maxY = -minX;
    for (std::size_t i = 0; i < world.size(); ++i) {
        Vector3 s = camera.WorldToScreenPoint(world[i]);
        // Half the width in pixels: width 0.2 at 100 pixels per unit gives 10. A curve that dips
        // below zero counts as no width.
        float r = std::max(0.0f, 0.5f * widthMultiplier * widthCurve.Evaluate(shares[i]) * ppu);
        screen.push_back({s.x, s.y});
        radius.push_back(r);
        // The extra pixel leaves room for the soft edge outside the radius.
        minX = std::min(minX, s.x - r - 1);
        minY = std::min(minY, s.y - r - 1);
        maxX = std::max(maxX, s.x + r + 1);
        maxY = std::max(maxY, s.y + r + 1);
    }
    Rect view = camera.pixelRect();
    // Clipping to the view before sizing the picture keeps a line that runs far off screen from
    // needing a huge one.
    auto x0 = static_cast<int>(std::floor(std::max(minX, view.x)));
    auto y0 = static_cast<int>(std::floor(std::max(minY, view.y)));
    auto x1 = static_cast<int>(std::ceil(std::min(maxX, view.xMax())));
    auto y1 = static_cast<int>(std::ceil(std::min(maxY, view.yMax())));
    area = {x0, y0, std::min(x1 - x0, MAX_SIDE), std::min(y1 - y0, MAX_SIDE)};
    if (area.Empty()) {
        return false;
    }

    const Material& material = *sharedMaterial();
    Texture* texture = material.mainTexture.get();
    // Everything the picture depends on; an unchanged line is not drawn again (a texture may change its
    // pixels unseen, so a textured line is always drawn again).
    std::vector<float> signature{static_cast<float>(area.x),     static_cast<float>(area.y),
                                 static_cast<float>(area.width), static_cast<float>(area.height),
                                 roundCaps ? 1.0f : 0.0f,        closed ? 1.0f : 0.0f};
    // Positions are in screen pixels, so a camera move that shifts them redraws the line just as a
    // moved point does. The material's color and blend are left out because Collect passes them on
    // with the quad.
    for (std::size_t i = 0; i < screen.size(); ++i) {
        signature.insert(signature.end(), {screen[i].x, screen[i].y, radius[i], shares[i]});
    }
    for (const auto& key : colorGradient.Keys()) {
        signature.insert(signature.end(), {key.time, key.color.r, key.color.g, key.color.b, key.color.a});
    }
    // The area is already set here, so Collect can place the kept picture.
    if (!texture && _picture && signature == _signature) {
        return true;
    }
    _signature = std::move(signature);

    std::vector<Piece> pieces;
    std::size_t last = screen.size() - 1;
    // A single point has no segment, so it becomes a piece of zero length; round caps make it a
    // dot.
    if (last == 0) {
        pieces.push_back({screen[0], screen[0], radius[0], radius[0], 0, 0, roundCaps, roundCaps});
    }
    for (std::size_t i = 0; i < last; ++i) {
        bool first = i == 0 && !closed;
        bool end = i + 1 == last && !closed;
        // Only the two ends of an open line can be cut square. Inner joints stay round, which
        // fills the wedge between two pieces at a bend.
        pieces.push_back({screen[i], screen[i + 1], radius[i], radius[i + 1], shares[i], shares[i + 1],
                          !first || roundCaps, !end || roundCaps});
    }

    // Only the part of a piece within `reach` of a row can cover it, so a diagonal costs its width per row,
    // not its bounding box. False when the piece misses row `y`.
    auto columns = [&](const Piece& p, int y, int& colStart, int& colEnd) {
        Vector2 d = p.b - p.a;
        float reach = std::max(p.ra, p.rb) + 1;
        float cy = static_cast<float>(y) + 0.5f;
        float h0 = 0;
        float h1 = 1;
        // Finds the stretch h0..h1 of the piece whose height is within reach of this row. From (0,
        // 0) to (10, 10) with reach 2, row 4 has cy = 4.5, so h runs from 0.25 to 0.65 and the
        // columns from 0 up to 9, not the whole -2 to 12.
        if (std::abs(d.y) > 1e-6f) {
            h0 = (cy - reach - p.a.y) / d.y;
            h1 = (cy + reach - p.a.y) / d.y;
            if (h0 > h1) {
                std::swap(h0, h1);
            }
            h0 = std::max(h0, 0.0f);
            h1 = std::min(h1, 1.0f);
        } else if (std::abs(cy - p.a.y) > reach) {
            return false;
        }
        float xa = p.a.x + d.x * h0;
        float xb = p.a.x + d.x * h1;
        colStart = std::max(area.x, static_cast<int>(std::floor(std::min(xa, xb) - reach)));
        colEnd = std::min(area.xMax(), static_cast<int>(std::ceil(std::max(xa, xb) + reach)));
        return h0 <= h1 && colStart < colEnd;
    };
    auto rows = [&](const Piece& p, int& rowStart, int& rowEnd) {
        float reach = std::max(p.ra, p.rb) + 1;
        rowStart = std::max(area.y, static_cast<int>(std::floor(std::min(p.a.y, p.b.y) - reach)));
        rowEnd = std::min(area.yMax(), static_cast<int>(std::ceil(std::max(p.a.y, p.b.y) + reach)));
    };

    // Per pixel, the best margin (radius minus distance, in pixels) over all pieces and where on the line it is.
    // A pixel counts as unset unless stamped with this rebuild's generation, so nothing is cleared up front and
    // only the touched pixels are visited afterwards.
    auto count = static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height);
    // A stamp of 0 must mean unset, so when the counter wraps round to 0, or the size changes, the
    // stamps are cleared and counting starts again at 1.
    if (_stamp.size() != count || ++_generation == 0) {
        _stamp.assign(count, 0);
        _generation = 1;
    }
    _margin.resize(count);
    _along.resize(count);
    _across.resize(count);
    _touched.clear();
    for (const auto& p : pieces) {
        Vector2 d = p.b - p.a;
        float length = d.Magnitude();
        Vector2 dir = length > 1e-6f ? d / length : Vector2{1, 0};
        Vector2 normal{-dir.y, dir.x};
        int rowStart = 0;
        int rowEnd = 0;
        rows(p, rowStart, rowEnd);
        for (int y = rowStart; y < rowEnd; ++y) {
            int colStart = 0;
            int colEnd = 0;
            if (!columns(p, y, colStart, colEnd)) {
                continue;
            }
            float cy = static_cast<float>(y) + 0.5f;
            // Flips y: with area.y = 10 and a height of 5, y = 10 goes to row 4 and y = 14 to row
            // 0.
            std::size_t rowBase = static_cast<std::size_t>(area.yMax() - 1 - y) * area.width;
            for (int x = colStart; x < colEnd; ++x) {
                Vector2 c{static_cast<float>(x) + 0.5f, cy};
                Vector2 rel = c - p.a;
                // t is the distance along the piece in pixels and h the same as a fraction held to
                // the segment, so p.a + d * h is the nearest point on it. From (0, 0) to (10, 0)
                // with radii 2 and 4, a centre at (5.5, 1.5) has h = 0.55, r = 3.1 and m = 1.6.
                float t = Vector2::Dot(rel, dir);
                float h = length > 1e-6f ? std::clamp(t / length, 0.0f, 1.0f) : 0.0f;
                float side = Vector2::Dot(rel, normal);
                float r = p.ra + (p.rb - p.ra) * h;
                float m = r - Vector2::Distance(c, p.a + d * h);
                if (!p.capStart && t < 0) {
                    // Beyond a square end the margin is minus the distance past the cut, so the
                    // edge fades within half a pixel instead of following the radius.
                    m = std::min(r - std::abs(side), t);
                } else if (!p.capEnd && t > length) {
                    m = std::min(r - std::abs(side), length - t);
                }
                std::size_t index = rowBase + static_cast<std::size_t>(x - area.x);
                if (_stamp[index] != _generation) {
                    _stamp[index] = _generation;
                    _touched.push_back(static_cast<std::uint32_t>(index));
                    // Low enough to give no coverage, so a pixel that no piece improves on stays
                    // empty.
                    _margin[index] = -1.0f;
                }
                // Taking the best margin, not a sum, keeps a translucent line from getting darker
                // or denser where pieces overlap at joints.
                if (m > _margin[index]) {
                    _margin[index] = m;
                    _along[index] = p.ta + (p.tb - p.ta) * h;
                    _across[index] = r > 0 ? std::clamp(side / r, -1.0f, 1.0f) : 0.0f;
                }
            }
        }
    }

    if (!_picture || _picture->width() != area.width || _picture->height() != area.height) {
        _picture = std::make_shared<RenderTexture>(area.width, area.height);
        // The picture matches screen pixels one to one, so filtering could only blur it.
        _picture->SetFilterMode(FilterMode::Point);
        _picture->SetName("Line");
    }
    Image& image = _picture->target();
    const Image* pattern = texture ? &texture->DrawPixels() : nullptr;
    float worldLength = total;
    // The floor keeps the tile division below finite when the line starts with no width.
    float width = std::max(widthMultiplier * widthCurve.Evaluate(0), 1e-4f);
    // Only touched pixels are written below, so a reused picture would otherwise keep parts of the
    // old line.
    std::memset(image.data(), 0, image.byteSize());
    bool tile = textureMode == LineTextureMode::Tile;
    // The gradient in 256 steps: finer than a byte of color can show, and no key search per pixel.
    constexpr int STEPS = 256;
    Color colors[STEPS];
    for (int k = 0; k < STEPS; ++k) {
        colors[k] = colorGradient.Evaluate(static_cast<float>(k) / (STEPS - 1));
    }
    for (std::uint32_t i : _touched) {
        // The edge itself, margin 0, is half covered; coverage is full from 0.5 inside and gone
        // from 0.5 outside.
        float coverage = std::clamp(_margin[i] + 0.5f, 0.0f, 1.0f);
        if (coverage <= 0) {
            continue;
        }
        Color c = colors[std::clamp(static_cast<int>(std::lround(_along[i] * (STEPS - 1))), 0, STEPS - 1)];
        float a = c.a * coverage;
        // Multiplying by a, which already holds the coverage, makes the color premultiplied, as
        // the pattern's samples are; the two can then be multiplied channel by channel.
        float r = c.r * a;
        float g = c.g * a;
        float b = c.b * a;
        if (pattern) {
            // Tiles are as long as the line is wide at its start: a length of 6 at width 0.5
            // repeats the pattern 12 times. Without tiling it stretches once over the whole line.
            float u = tile ? _along[i] * worldLength / width : _along[i];
            // _across runs from -1 to 1 and v from 0 to 1, so the left side of the line, seen
            // along its direction, takes the top of the pattern.
            Color32 t = Sample(*pattern, u, _across[i] * 0.5f + 0.5f, tile);
            r *= static_cast<float>(t.r) / 255.0f;
            g *= static_cast<float>(t.g) / 255.0f;
            b *= static_cast<float>(t.b) / 255.0f;
            a *= static_cast<float>(t.a) / 255.0f;
        }
        std::uint8_t* px = image.data() + static_cast<std::size_t>(i) * 4;
        px[0] = Color::ToByte(r);
        px[1] = Color::ToByte(g);
        px[2] = Color::ToByte(b);
        px[3] = Color::ToByte(a);
    }
    // An unchanged line keeps its stamp, so the screen does not draw its whole box again every frame.
    _picture->Written({0, 0, area.width, area.height});
    return true;
}

void LineRenderer::Collect(const Camera& camera, RenderList& out) {
    RectInt area;
    if (!Rebuild(camera, area)) {
        return;
    }
    // The quad is flat and lies at the first point's depth; the other points' depths shaped the
    // picture only through their projection.
    float depth = camera.DepthOf(WorldPosition(0));
    auto x0 = static_cast<float>(area.x);
    auto y0 = static_cast<float>(area.y);
    Vector3 origin = camera.ScreenToWorldPoint({x0, y0, depth});
    RenderItem item;
    item.key = KeyFor(camera);
    item.texture = _picture.get();
    item.origin = origin;
    item.axisU = camera.ScreenToWorldPoint({x0 + static_cast<float>(area.width), y0, depth}) - origin;
    item.axisV = camera.ScreenToWorldPoint({x0, y0 + static_cast<float>(area.height), depth}) - origin;
    // Texture coordinates are in texels, not 0..1, so the whole picture is its size in pixels.
    item.uv = {0, 0, static_cast<float>(area.width), static_cast<float>(area.height)};
    item.tint = sharedMaterial()->color;
    item.blend = sharedMaterial()->blend;
    out.push_back(item);
}

} // namespace Platform
