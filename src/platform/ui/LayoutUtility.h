#pragma once
// Reads the layout sizes of an object from its ILayoutElement components.

#include "platform/ui/RectTransform.h"

namespace Platform::UI {

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    // Never below the min size.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    // True when the object takes part in its parent's layout (active, not ignoring layout).
    static bool TakesPartInLayout(const SceneObject& object);
};

} // namespace Platform::UI
