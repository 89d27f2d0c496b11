#pragma once
// Mask: clips everything under its object to its rectangle, for drawing and for hit tests (a list item
// scrolled out of a viewport can be neither seen nor touched). Clipping follows the mask's world bounds,
// so a turned mask clips to the box around it.

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/ui/UiRect.h"

#include <optional>

namespace Platform::UI {

class Mask final : public Component {
public:
    // False when an enabled mask on the object or above it leaves `world` out.
    static bool PassesMasks(const SceneObject& object, Vector2 world);
    // The intersection of the world bounds of the enabled masks on the object and above, if any.
    static std::optional<Rect> ClipRect(const SceneObject& object);
};

} // namespace Platform::UI
