/*
 * Holds a canvas layer as premultiplied pixels, either converted once from a straight image or
 * refreshed tile by tile from a paint layer. The pixels given to the constructor are the ones
 * UploadTiles later writes into, so their size has to match the layer's.
 */
#include "platform/paint/LayerTexture.h"

#include "platform/paint/PaintLayer.h"

#include <cstring>

namespace Platform::Paint {

// The base is initialised before the member, so the size is read before the pointer is moved away.
LayerTexture::LayerTexture(std::shared_ptr<Image> pixels)
    : Texture(pixels->width(), pixels->height()), _pixels(std::move(pixels)) {}

std::shared_ptr<LayerTexture> LayerTexture::FromStraight(const Image& straight) {
    Image rgba = straight.format() == TextureFormat::RGBA32 ? straight : straight.ConvertedTo(TextureFormat::RGBA32);
    auto pixels = std::make_shared<Image>(rgba.width(), rgba.height());
    for (int row = 0; row < rgba.height(); ++row) {
        PremultiplyRow(rgba.Row(row), pixels->Row(row), rgba.width());
    }
    return std::make_shared<LayerTexture>(std::move(pixels));
}

void LayerTexture::UploadTiles(const PaintLayer& layer, const std::vector<int>& tiles) {
    if (layer.size() != _pixels->width() || layer.size() != _pixels->height()) {
        return;
    }
    const int size = layer.size();
    RectInt changed{};
    for (int index : tiles) {
        int tx = index % layer.tilesPerRow(), ty = index / layer.tilesPerRow();
        // Tile rows count from the bottom and image rows from the top, so tile row 0 covers the
        // last TILE_SIZE rows.
        changed = RectInt::Union(changed, {tx * TILE_SIZE, size - (ty + 1) * TILE_SIZE, TILE_SIZE, TILE_SIZE});
        const Tile* tile = layer.Read(index);
        for (int y = 0; y < TILE_SIZE; ++y) {
            std::uint8_t* dst =
                _pixels->Row(size - 1 - (ty * TILE_SIZE + y)) + static_cast<std::size_t>(tx * TILE_SIZE) * 4;
            if (tile) {
                std::memcpy(dst, tile->pixels.data() + y * TILE_SIZE, TILE_SIZE * 4);
            } else {
                // A tile the layer doesn't hold is written as transparent; otherwise its old paint
                // would stay visible.
                std::memset(dst, 0, TILE_SIZE * 4);
            }
        }
    }
    _uploadedTiles += static_cast<int>(tiles.size());
    if (!tiles.empty()) {
        MarkChanged(changed); // the screen then draws again only where these tiles show
    }
}

} // namespace Platform::Paint
