/*
 * Emits one quad over the object's rect, textured or plain white, and marks the vertices dirty
 * only when the texture or uv rect really changes.
 */
#include "platform/ui/RawImage.h"

#include "platform/render/Texture.h"

namespace Platform::UI {

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    if (texture != _texture) {
        _texture = std::move(texture);
        SetVerticesDirty();
    }
}

void RawImage::SetUvRect(Rect uv) {
    if (uv != _uvRect) {
        _uvRect = uv;
        SetVerticesDirty();
    }
}

void RawImage::PopulateQuads(UiQuads& out) {
    Rect area = rectTransform().rect();
    if (area.width <= 0 || area.height <= 0) {
        return;
    }
    if (!_texture) {
        out.push_back(AlignedQuad(&WhiteTexture(), area, {0, 0, 1, 1}, DrawColor()));
        return;
    }
    auto w = static_cast<float>(_texture->width());
    auto h = static_cast<float>(_texture->height());
    // AlignedQuad gets its source rect in texels, so shares are scaled here: x 0.5 of a 200-wide
    // texture becomes 100.
    Rect uv{_uvRect.x * w, _uvRect.y * h, _uvRect.width * w, _uvRect.height * h};
    out.push_back(AlignedQuad(_texture.get(), area, uv, DrawColor()));
}

} // namespace Platform::UI
