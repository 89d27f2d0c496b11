#pragma once
// Draws the canvases. Overlay canvases (and camera canvases without a camera) are drawn in screen pixels
// on top of the cameras' frame through the display's overlay, in sorting order. A canvas drawn by a
// camera (ScreenSpaceCamera at its plane distance, or WorldSpace) hands its quads to the camera through a
// renderer on the canvas's object, so it sorts against sprites by distance.
//
// Masks clip exactly what is axis-aligned on screen; a turned quad under a mask is kept or dropped whole
// by its bounds (the rasterizer has no per-quad clip).

#include "platform/render/Renderer.h"

namespace Platform::Testing {
class Robot;
}

namespace Platform::UI {

class Canvas;

class CanvasRenderer {
public:
    static void Install();
    // Brings layout up to date once per rendered frame (whichever drawing path asks first).
    static void PrepareForRender();
};

// The renderer that lets cameras draw a canvas; added to root and overriding canvases by the UI system.
class CanvasCameraDrawer final : public Renderer {
public:
    float SortDistance(const Camera& camera) const override;
    void Collect(const Camera& camera, RenderList& out) override;
};

} // namespace Platform::UI
