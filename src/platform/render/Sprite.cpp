/*
 * Builds sprites from a texture and a region of it. The whole-texture overload works out the
 * rectangle and hands over to the full one, which fills in the fields; both log an error and
 * return null without a texture.
 */
#include "platform/render/Sprite.h"

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

namespace Platform {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       SpriteBorder border) {
    if (!texture) {
        Log::Error("Sprite::Create without a texture");
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    // Read before the next line moves the texture pointer away.
    sprite->_name = texture->name();
    sprite->_texture = std::move(texture);
    sprite->_rect = rect;
    sprite->_pivot = pivot;
    // size() divides by this value, so zero or a negative number falls back to the default.
    sprite->_pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : DEFAULT_PIXELS_PER_UNIT;
    sprite->_border = border;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    if (!texture) {
        Log::Error("Sprite::Create without a texture");
        return nullptr;
    }
    Rect rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Create(std::move(texture), rect, {0.5f, 0.5f}, pixelsPerUnit);
}

} // namespace Platform
