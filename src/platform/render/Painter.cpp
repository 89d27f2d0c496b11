/*
 * Turns textured quads given with y up into the rasterizer's rows from the top, then draws or
 * records them. Draw and Clear take effect at once, while Queue and QueueClear collect work that
 * Flush hands over as one batch. With a DisplayList set, the same calls append commands to it and
 * leave the target's pixels alone. Queued work reaches neither the target nor the list until Flush
 * is called.
 */
#include "platform/render/Painter.h"

#include "platform/render/DisplayList.h"
#include "platform/render/Texture.h"

namespace Platform {

// The clip starts at the row of the viewport's top edge: with a target 1080 high, a viewport at y
// = 100 and 200 high begins at row 1080 - 300 = 780.
Painter::Painter(Image& target, RectInt viewport, DisplayList* record)
    : _target(target), _record(record),
      _viewport(viewport), _clipRows{viewport.x, target.height() - viewport.yMax(), viewport.width, viewport.height} {}

void Painter::Clear(Color color) {
    if (_record) {
        _record->AddFill(_clipRows, color);
        return;
    }
    Rasterizer::Clear(_target, _clipRows, color);
}

void Painter::Draw(Texture& texture, Vector2 origin, Vector2 axisU, Vector2 axisV, Rect uv, Color tint,
                   BlendMode blend) {
    const Image& source = texture.DrawPixels();
    QuadDraw quad = ToQuad(source, origin, axisU, axisV, uv, tint, blend);
    if (_record) {
        _record->AddQuad(_clipRows, {&source, texture.filterMode(), quad}, texture.DrawStamp(), &texture);
        return;
    }
    Rasterizer::Draw(_target, _clipRows, source, texture.filterMode(), quad);
}

void Painter::Queue(Texture& texture, Vector2 origin, Vector2 axisU, Vector2 axisV, Rect uv, Color tint,
                    BlendMode blend) {
    // Pending texture changes are applied here, on the calling thread, before any band reads them.
    const Image& source = texture.DrawPixels();
    _queued.push_back({&source, texture.filterMode(), ToQuad(source, origin, axisU, axisV, uv, tint, blend)});
    if (_record) {
        // Kept index for index with _queued, since Flush reads all three with the same i.
        _stamps.push_back(texture.DrawStamp());
        _textures.push_back(&texture);
    }
}

void Painter::Reserve(std::size_t count) {
    _queued.reserve(_queued.size() + count);
    if (_record) {
        _stamps.reserve(_stamps.size() + count);
        _textures.reserve(_textures.size() + count);
    }
}

void Painter::QueueClear(Color color) {
    // Quads queued earlier would be covered by the clear, so they are dropped instead of drawn.
    _queued.clear();
    _stamps.clear();
    _textures.clear();
    _clearQueued = true;
    _clearColor = color;
}

void Painter::Flush() {
    if (_record) {
        if (_clearQueued) {
            _record->AddFill(_clipRows, _clearColor);
        }
        for (std::size_t i = 0; i < _queued.size(); ++i) {
            _record->AddQuad(_clipRows, _queued[i], _stamps[i], _textures[i]);
        }
    } else {
        Rasterizer::DrawBatch(_target, _clipRows, _clearQueued ? &_clearColor : nullptr, _queued);
    }
    _queued.clear();
    _stamps.clear();
    _textures.clear();
    _clearQueued = false;
}

QuadDraw Painter::ToQuad(const Image& source, Vector2 origin, Vector2 axisU, Vector2 axisV, Rect uv, Color tint,
                         BlendMode blend) const {
    auto h = static_cast<float>(_target.height());
    auto th = static_cast<float>(source.height());
    QuadDraw quad;
    // Points are mirrored at the target's height, directions only change sign: with height 1080, y
    // = 100 becomes 980 and an axis of (0, 50) becomes (0, -50).
    quad.origin = {origin.x, h - origin.y};
    quad.axisU = {axisU.x, -axisU.y};
    quad.axisV = {axisV.x, -axisV.y};
    quad.u0 = uv.x;
    quad.u1 = uv.xMax();
    // The source flips as well: for a texture 64 high, uv from 16 to 48 gives v0 = 48 and v1 = 16,
    // so v0 is the lower edge.
    quad.v0 = th - uv.y;
    quad.v1 = th - uv.yMax();
    quad.tint = tint;
    quad.blend = blend;
    return quad;
}

} // namespace Platform
