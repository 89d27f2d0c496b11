#pragma once
// NumberCanvasInput: the canvas input of color by number. A stroke starts only where the tapped region's grey
// belongs to the selected bucket; a tap elsewhere, or with no bucket on, paints nothing and tells the buckets
// which grey was tapped (they pulse as a hint). Off the page nothing is read and nothing is raised.

#include "coloring/ColoringCanvasInput.h"

#include "platform/core/Color.h"

namespace Coloring1::Modes::Number {

class NumberCanvasInput : public Paintingzone::ColoringCanvasInput {
public:
    // A listed grey of the selected bucket was tapped: that grey and the bucket's number.
    Platform::Event<Platform::Color, int> OnGrayColorTrueClicked;
    // The tapped grey belongs to no selected bucket.
    Platform::Event<Platform::Color> OnGrayColorFalseClicked;

protected:
    bool StrokeStartAllowed(Platform::Vector2 position, Platform::Vector2 screen) override;
};

} // namespace Coloring1::Modes::Number
