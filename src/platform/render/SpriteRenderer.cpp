/*
 * Turns a sprite into textured quads for a camera. Collect picks the texture, the pixel region and
 * the tint, then emits one quad, or up to nine when the sprite is sliced and has borders.
 * LocalBounds gives the rectangle around the pivot, and AddQuad flips it, takes it through the
 * transform and appends it to the list.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

#include <algorithm>

namespace Platform {

Rect SpriteRenderer::LocalBounds() const {
    if (!_sprite) {
        return {};
    }
    Vector2 size = _drawMode == SpriteDrawMode::Sliced ? _size : _sprite->size();
    Vector2 pivot = _sprite->pivot();
    // Puts the pivot at the local origin: a 2 x 1 sprite with pivot (0.5, 0.5) gives corner (-1,
    // -0.5).
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void SpriteRenderer::AddQuad(const Camera& camera, RenderList& out, Texture* texture, Rect local, Rect uv,
                             Color tint) const {
    // Sliced drawing relies on this: a border of 0 gives a strip with no width or height, which is
    // dropped here.
    if (local.width <= 0 || local.height <= 0 || uv.width == 0 || uv.height == 0) {
        return;
    }
    // Negating local coordinates mirrors about the pivot, not about the middle of the rectangle.
    // With x from 0 to 2, a flipped quad starts at 0 and its U axis runs to -2.
    float sx = _flipX ? -1.0f : 1.0f;
    float sy = _flipY ? -1.0f : 1.0f;
    const Transform& t = transform();
    Vector3 origin = t.TransformPoint({local.x * sx, local.y * sy, 0});
    Vector3 right = t.TransformPoint({local.xMax() * sx, local.y * sy, 0});
    Vector3 up = t.TransformPoint({local.x * sx, local.yMax() * sy, 0});
    RenderItem item;
    item.key = KeyFor(camera);
    item.texture = texture;
    item.origin = origin;
    item.axisU = right - origin;
    item.axisV = up - origin;
    item.uv = uv;
    item.tint = tint;
    item.blend = sharedMaterial()->blend;
    out.push_back(item);
}

void SpriteRenderer::Collect(const Camera& camera, RenderList& out) {
    if (!_sprite || !_sprite->texture()) {
        return;
    }
    // Read through sharedMaterial(), since material() would give this renderer a copy of its own
    // just by drawing.
    const Material& material = *sharedMaterial();
    Texture* texture = _sprite->texture().get();
    Rect uv = _sprite->rect();
    if (material.mainTexture && material.mainTexture.get() != texture) {
        // Same region, measured as a share of the texture, on the material's texture.
        float kx = static_cast<float>(material.mainTexture->width()) / static_cast<float>(texture->width());
        float ky = static_cast<float>(material.mainTexture->height()) / static_cast<float>(texture->height());
        // A region 64 pixels wide on a 256-pixel texture becomes 128 wide on a 512-pixel one.
        uv = {uv.x * kx, uv.y * ky, uv.width * kx, uv.height * ky};
        texture = material.mainTexture.get();
    }
    Color tint = _color * material.color;
    Rect bounds = LocalBounds();
    SpriteBorder border = _sprite->border();
    bool sliced = _drawMode == SpriteDrawMode::Sliced &&
                  (border.left > 0 || border.right > 0 || border.top > 0 || border.bottom > 0);
    if (!sliced) {
        AddQuad(camera, out, texture, bounds, uv, tint);
        return;
    }
    // Borders keep their size in units; when the size is smaller than both borders they shrink together.
    float ppu = _sprite->pixelsPerUnit();
    float scaleUv = uv.width / _sprite->rect().width;
    float left = border.left / ppu;
    float right = border.right / ppu;
    float bottom = border.bottom / ppu;
    float top = border.top / ppu;
    if (left + right > bounds.width && left + right > 0) {
        // With borders of 0.2 each and a width of 0.3, k is 0.75 and each border becomes 0.15, so
        // the middle column has no width left. The texture region of the borders is not reduced,
        // so their whole picture is squeezed in.
        float k = bounds.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > bounds.height && bottom + top > 0) {
        float k = bounds.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    // Four cut lines on each axis bound three spans; entry i of the positions pairs with entry i
    // of the texture coordinates.
    float xs[4] = {bounds.x, bounds.x + left, bounds.xMax() - right, bounds.xMax()};
    float ys[4] = {bounds.y, bounds.y + bottom, bounds.yMax() - top, bounds.yMax()};
    float us[4] = {uv.x, uv.x + border.left * scaleUv, uv.xMax() - border.right * scaleUv, uv.xMax()};
    float vs[4] = {uv.y, uv.y + border.bottom * scaleUv, uv.yMax() - border.top * scaleUv, uv.yMax()};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            AddQuad(camera, out, texture, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                    {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, tint);
        }
    }
}

} // namespace Platform
