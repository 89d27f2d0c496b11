#pragma once
// CleanCanvasOnOpen: a glow page always starts on a blank canvas. The canvas restores the picture saved at
// the end of the last visit when the page opens (after the first figure is already shown), so it is
// cleared again then; the figure on screen hears the clear and puts all its dots back.

#include "platform/paint/PageOpenedListener.h"

namespace Coloring1::PaintingZone::Glowing {

class CleanCanvasOnOpen : public Platform::Paint::PageOpenedListener {
protected:
    void OnPageOpened(Platform::Paint::CanvasController& controller, const std::string& uniqueId) override;
};

} // namespace Coloring1::PaintingZone::Glowing
