#pragma once
// LayerTexture: a texture that is only premultiplied pixels (no straight copy), for the canvas layers.
// The painted layer's texture takes just the tiles that changed since the last frame.

#include "platform/render/Texture.h"

#include <memory>
#include <vector>

namespace Platform::Paint {

class PaintLayer;

class LayerTexture final : public Texture {
public:
    // Premultiplied RGBA32, top row first.
    explicit LayerTexture(std::shared_ptr<Image> pixels);
    static std::shared_ptr<LayerTexture> FromStraight(const Image& straight);

    const Image& DrawPixels() override { return *_pixels; }
    std::uint64_t DrawStamp() const override { return _stamp; }
    std::shared_ptr<const Image> SharedPixels() const { return _pixels; }
    // Copies the given tiles of `layer` (same size) into the pixels.
    void UploadTiles(const PaintLayer& layer, const std::vector<int>& tiles);
    int uploadedTiles() const { return _uploadedTiles; }

private:
    std::shared_ptr<Image> _pixels;
    int _uploadedTiles = 0;
};

} // namespace Platform::Paint
