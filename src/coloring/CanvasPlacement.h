#pragma once
// CanvasPlacement: puts the canvas where the painting type wants it on screen and keeps it there when the
// window changes size. Free coloring centres the page at 0.443 of the width (room for the tools on the
// right), the page as tall as the screen; below an aspect of 1.4 it shrinks into the area the screenshot
// grabs, clear of the side buttons and the strips. Other types centre it.

#include "platform/paint/PaintingType.h"
#include "platform/render/Rect.h"
#include "platform/render/ScreenSizeFollower.h"

namespace Coloring1::Paintingzone {

class CanvasPlacement : public Platform::ScreenSizeFollower {
public:
    static constexpr float NARROW_RATIO = 1.4f;

    Platform::Paint::PaintingType _paintingType = Platform::Paint::PaintingType::DefaultPaint; // scene-set
    int _canvasSize = 2048;                                                                    // canvas units across
    Platform::Transform* _centreFollower = nullptr; // unscaled, kept at the page's centre (the big stars)

    // The page's square on a `width` x `height` screen, in pixels from the lower left.
    static Platform::Rect PageRect(Platform::Paint::PaintingType type, float width, float height);
    void Refresh() override;

protected:
    void Awake() override;
};

} // namespace Coloring1::Paintingzone
