#pragma once
// SpriteRenderer: draws a sprite at its object's transform, tinted and optionally flipped. In Sliced mode
// it draws `size` world units with the sprite's borders kept at their size (panels, buttons).

#include "platform/core/Color.h"
#include "platform/render/Renderer.h"

#include <memory>

namespace Platform {

class Sprite;

enum class SpriteDrawMode : std::uint8_t { Simple, Sliced };

class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    Color color() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool flipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool flipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }
    SpriteDrawMode drawMode() const { return _drawMode; }
    void SetDrawMode(SpriteDrawMode mode) { _drawMode = mode; }
    // Sliced size in world units (before the transform's scale); Simple mode uses the sprite's size.
    Vector2 size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }

    // The drawn rectangle in local units: lower left corner and size, before flipping.
    Rect LocalBounds() const;

    void Collect(const Camera& camera, RenderList& out) override;

private:
    void AddQuad(const Camera& camera, RenderList& out, Texture* texture, Rect local, Rect uv, Color tint) const;

    std::shared_ptr<Sprite> _sprite;
    Color _color = Color::White();
    bool _flipX = false;
    bool _flipY = false;
    SpriteDrawMode _drawMode = SpriteDrawMode::Simple;
    Vector2 _size{1, 1};
};

} // namespace Platform
