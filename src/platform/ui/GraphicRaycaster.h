#pragma once
// GraphicRaycaster: which graphics lie under a screen point, over all drawn canvases, topmost first
// (higher sorting order first, then later in drawing order).

#include "platform/ui/PointerEventData.h"

#include <vector>

namespace Platform::UI {

class GraphicRaycaster {
public:
    static void RaycastAll(Vector2 screen, std::vector<RaycastResult>& results);
    // The topmost hit, or an invalid result.
    static RaycastResult RaycastFirst(Vector2 screen);
};

} // namespace Platform::UI
