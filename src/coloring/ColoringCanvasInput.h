#pragma once
// ColoringCanvasInput: the canvas input of every coloring scene. The stroke-end event (the stars and the
// stroke sound hear it) comes only for strokes that end inside the drawing band of the scene's painting
// type; color by number raises its own. The band follows the screen when the window changes size.

#include "platform/paint/CanvasInput.h"
#include "platform/paint/PaintingType.h"

namespace Coloring1::Paintingzone {

struct DrawingBand {
    float left = 0;
    float right = 0;
    bool Contains(float x) const { return x > left && x < right; } // edges excluded
};

class ColoringCanvasInput : public Platform::Paint::CanvasInput {
public:
    Platform::Paint::PaintingType _paintingType = Platform::Paint::PaintingType::DefaultPaint; // scene-set

    // The band of a screen of `width` x `height` pixels.
    static DrawingBand BandOf(Platform::Paint::PaintingType type, float width, float height);
    const DrawingBand& band() const { return _band; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool DrawEndAllowed(Platform::Vector2 screen) override;

private:
    void OnSizeChanged(int width, int height);

    DrawingBand _band;
};

} // namespace Coloring1::Paintingzone
