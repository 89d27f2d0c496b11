#pragma once
// Sprite: a region of a texture with a pivot, a size in world units (pixels / pixelsPerUnit) and, for
// sliced drawing, borders that keep their size while the middle stretches.

#include "platform/render/Rect.h"

#include <memory>
#include <string>

namespace Platform {

class Texture;

struct SpriteBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    constexpr bool operator==(const SpriteBorder&) const = default;
};

class Sprite {
public:
    static constexpr float DEFAULT_PIXELS_PER_UNIT = 100;

    // `rect` in texture pixels (y up); `pivot` from (0, 0) lower left to (1, 1) upper right of the rect.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT, SpriteBorder border = {});
    // The whole texture, pivot in the middle.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture,
                                          float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT);

    const std::shared_ptr<Texture>& texture() const { return _texture; }
    Rect rect() const { return _rect; }
    Vector2 pivot() const { return _pivot; }
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    SpriteBorder border() const { return _border; }
    // World units at scale 1.
    Vector2 size() const { return {_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit}; }
    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

private:
    std::shared_ptr<Texture> _texture;
    Rect _rect;
    Vector2 _pivot;
    float _pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT;
    SpriteBorder _border;
    std::string _name;
};

} // namespace Platform
