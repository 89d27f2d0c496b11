#pragma once
// Rasterizer: draws textured parallelograms into a premultiplied RGBA32 image (top row first).
// Sampling is at pixel centres; a quad covers the pixels whose centre lies inside it, so quads that share
// an edge (the nine parts of a sliced panel) leave neither a gap nor a double row. The same inputs always
// give the same bytes.

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/Image.h"
#include "platform/render/Rect.h"

#include <functional>
#include <vector>

namespace Platform {

enum class FilterMode : std::uint8_t;

enum class BlendMode : std::uint8_t {
    Normal,   // premultiplied "over"
    Additive, // adds light (glows, particles)
    Replace,  // writes the source as it is (blits)
};

struct QuadDraw {
    // Target pixel coordinates (x right, y down) of the corner at (u0, v0), and the edges from it to the
    // corners at (u1, v0) and (u0, v1).
    Vector2 origin;
    Vector2 axisU;
    Vector2 axisV;
    // Source coordinates in texels, top row first.
    float u0 = 0;
    float v0 = 0;
    float u1 = 0;
    float v1 = 0;
    Color tint = Color::White(); // straight alpha
    BlendMode blend = BlendMode::Normal;
    // The outermost texels of the quad's region of the source are all transparent (see ClearRim).
    bool clearRim = false;
};

struct BatchQuad {
    const Image* source = nullptr; // premultiplied RGBA32, top row first
    FilterMode filter;
    QuadDraw quad;
};

// One step of a recorded frame: a fill of `clip` with `fill` (no source), or a quad drawn through `clip`.
struct DrawCommand {
    RectInt clip; // target pixels, row 0 at the top
    const Image* source = nullptr;
    FilterMode filter;
    QuadDraw quad;
    Color fill;
};

class Rasterizer {
public:
    // `clip` in target pixels (row 0 at the top).
    static void Clear(Image& target, RectInt clip, Color color);
    static void Draw(Image& target, RectInt clip, const Image& source, FilterMode filter, const QuadDraw& quad);
    // Clears (when `clear` is given) and draws `quads` in order. Bands of rows are drawn on several threads;
    // every pixel is still drawn by one thread in the same order, so the bytes do not change.
    static void DrawBatch(Image& target, RectInt clip, const Color* clear, const std::vector<BatchQuad>& quads);
    // Draws `commands` in order, only inside `region`, in bands of rows on several threads as DrawBatch
    // does. `bounds[i]` holds the pixels command i can touch (see Bounds). With `under` (of the target's
    // size) the commands before `first` are not drawn: their pixels are copied from it. `meanwhile` runs on
    // the calling thread while the band workers start drawing, before that thread takes bands itself.
    static void DrawCommands(Image& target, RectInt region, const std::vector<DrawCommand>& commands,
                             const std::vector<RectInt>& bounds, std::size_t first = 0, const Image* under = nullptr,
                             const std::function<void()>& meanwhile = {});
    // The pixels a command can touch: its clip, narrowed to the quad's box.
    static RectInt Bounds(const DrawCommand& command);
    // Whether the outermost texels of the quad's region of `source` are all transparent. A bilinear sample
    // that reaches past the region is held at its edge, so it reads only those texels: with a clear rim
    // it adds nothing, and a quad that says so (QuadDraw::clearRim) skips the pixels at its edge.
    static bool ClearRim(const Image& source, const QuadDraw& quad);
};

} // namespace Platform
