/*
 * Turns engine colors and textures into the packed, bottom-up pixels that a PaintSource reads.
 */
#include "platform/paint/PaintSource.h"

#include "platform/render/Texture.h"

#include <algorithm>
#include <cstring>

namespace Platform::Paint {

std::uint32_t Premultiplied(Color color) {
    float a = std::clamp(color.a, 0.0f, 1.0f);
    // The channels are scaled by the clamped alpha, so an alpha of 0 gives a pixel of 0 whatever
    // the color.
    return PackRgba(Color::ToByte(color.r * a), Color::ToByte(color.g * a), Color::ToByte(color.b * a),
                    Color::ToByte(a));
}

std::shared_ptr<const PixelGrid> GridOf(Texture& texture) {
    const Image& image = texture.DrawPixels();
    auto grid = std::make_shared<PixelGrid>();
    grid->width = image.width();
    grid->height = image.height();
    grid->pixels.resize(static_cast<std::size_t>(grid->width) * static_cast<std::size_t>(grid->height));
    for (int row = 0; row < grid->height; ++row) {
        // Grid row 0 comes from the image's last row: with a height of 4, rows 0 to 3 read 3 to 0.
        // Bytes are copied unconverted, at four per pixel.
        const std::uint8_t* source = image.Row(grid->height - 1 - row);
        std::memcpy(grid->pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(grid->width), source,
                    static_cast<std::size_t>(grid->width) * 4);
    }
    return grid;
}

} // namespace Platform::Paint
