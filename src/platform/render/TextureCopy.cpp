/*
 * Builds a new render texture of the asked size and fills it by walking the target's pixels,
 * picking one source texel for each and multiplying its colour by its alpha.
 */
#include "platform/render/TextureCopy.h"

#include "platform/render/Texture.h"

#include <cstdint>

namespace Platform {

std::shared_ptr<RenderTexture> CopyToRenderTexture(const Texture2D& source, int width, int height) {
    auto target = std::make_shared<RenderTexture>(width, height);
    const int sourceWidth = source.width();
    const int sourceHeight = source.height();
    // Keeps the divisions by width and height below from dividing by zero; the caller still gets a
    // texture, with nothing copied into it.
    if (sourceWidth <= 0 || sourceHeight <= 0 || width <= 0 || height <= 0) {
        return target;
    }
    Image& out = target->target();
    const Image& pixels = source.pixels(); // straight alpha
    for (int y = 0; y < height; ++y) {
        // Both top row first; nearest texel, so a picture of the target's size is copied exactly.
        int sourceY = static_cast<int>(static_cast<std::int64_t>(y) * sourceHeight / height);
        std::uint8_t* row = out.Row(y);
        for (int x = 0; x < width; ++x) {
            // Widened to 64 bits before multiplying. Two texels stretched to four columns are read
            // as 0, 0, 1, 1.
            int sourceX = static_cast<int>(static_cast<std::int64_t>(x) * sourceWidth / width);
            Color32 texel = pixels.GetPixel(sourceX, sourceY);
            int a = texel.a;
            // Adding 127 rounds to nearest: red 101 at alpha 128 is 50.7 and becomes 51.
            row[x * 4] = static_cast<std::uint8_t>((texel.r * a + 127) / 255);
            row[x * 4 + 1] = static_cast<std::uint8_t>((texel.g * a + 127) / 255);
            row[x * 4 + 2] = static_cast<std::uint8_t>((texel.b * a + 127) / 255);
            row[x * 4 + 3] = static_cast<std::uint8_t>(a);
        }
    }
    return target;
}

} // namespace Platform
