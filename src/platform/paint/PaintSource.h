#pragma once
// PaintSource: what a dab or a fill puts down at a pixel: one color, a tiling pattern, or a picture laid over
// the whole canvas (the stamp brush of water coloring). Pixels are premultiplied RGBA, row 0 at the bottom.

#include "platform/core/Color.h"
#include "platform/paint/PaintLayer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Platform {
class Texture;
}

namespace Platform::Paint {

// Premultiplied RGBA pixels, row 0 at the bottom.
struct PixelGrid {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int column, int row) const {
        return pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(column)];
    }
};

// The premultiplied pixels of any texture, rows flipped to bottom-up.
std::shared_ptr<const PixelGrid> GridOf(Texture& texture);

std::uint32_t Premultiplied(Color color);

struct PaintSource {
    enum class Kind : std::uint8_t { Solid, Tiled, Canvas };
    Kind kind = Kind::Solid;
    std::uint32_t color = PackRgba(255, 255, 255, 255); // premultiplied, for Solid
    std::shared_ptr<const PixelGrid> grid;              // for Tiled and Canvas
    int canvasSize = 2048;                              // Canvas: the grid is stretched over this many pixels

    static PaintSource Solid(Color color) { return {Kind::Solid, Premultiplied(color), nullptr, 2048}; }
    static PaintSource Transparent() { return {Kind::Solid, 0, nullptr, 2048}; }

    std::uint32_t At(int column, int row) const {
        switch (kind) {
        case Kind::Solid:
            return color;
        case Kind::Tiled:
            return grid->At(column % grid->width, row % grid->height);
        case Kind::Canvas:
            return grid->At(column * grid->width / canvasSize, row * grid->height / canvasSize);
        }
        return color;
    }
    bool IsSolid() const { return kind == Kind::Solid || !grid || grid->width <= 0 || grid->height <= 0; }
};

} // namespace Platform::Paint
