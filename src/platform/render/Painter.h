#pragma once
// Painter: draws textured quads into a target image in target pixels with y up (the screen's convention).
// Cameras draw through it; the UI's screen overlay gets one for the screen (Display::overlay).

#include "platform/render/Rasterizer.h"
#include "platform/render/Rect.h"

namespace Platform {

class DisplayList;
class Texture;

class Painter {
public:
    // `viewport` in target pixels, y up; drawing is clipped to it. With `record`, nothing is drawn: every
    // fill and quad is written to the list, in the order it would have been drawn.
    Painter(Image& target, RectInt viewport, DisplayList* record = nullptr);

    int targetWidth() const { return _target.width(); }
    int targetHeight() const { return _target.height(); }
    RectInt viewport() const { return _viewport; }

    void Clear(Color color);
    // `origin` is the corner at uv's lower left, `axisU` runs to its lower right and `axisV` to its upper
    // left; `uv` is in texture pixels, y up.
    void Draw(Texture& texture, Vector2 origin, Vector2 axisU, Vector2 axisV, Rect uv, Color tint,
              BlendMode blend = BlendMode::Normal);

    // Quads queued by Queue() are drawn by Flush(), in order, on several threads.
    void Queue(Texture& texture, Vector2 origin, Vector2 axisU, Vector2 axisV, Rect uv, Color tint,
               BlendMode blend = BlendMode::Normal);
    void QueueClear(Color color);
    void Flush();
    // Room for `count` more queued quads.
    void Reserve(std::size_t count);

private:
    QuadDraw ToQuad(const Image& source, Vector2 origin, Vector2 axisU, Vector2 axisV, Rect uv, Color tint,
                    BlendMode blend) const;

    Image& _target;
    DisplayList* _record;
    std::vector<BatchQuad> _queued;
    std::vector<std::uint64_t> _stamps;    // of the queued quads' textures, when recording
    std::vector<const Texture*> _textures; // the queued quads' textures, when recording
    bool _clearQueued = false;
    Color _clearColor;
    RectInt _viewport;
    RectInt _clipRows;
};

} // namespace Platform
