/*
 * Walks from the object itself up to the top of the scene, so a mask also applies to its own
 * object; disabled masks are skipped.
 */
#include "platform/ui/Mask.h"

#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Platform::UI {

bool Mask::PassesMasks(const SceneObject& object, Vector2 world) {
    for (auto* node = &object; node; node = node->Parent()) {
        auto* mask = node->GetComponent<Mask>();
        if (mask && mask->enabled() && !RectTransform::Of(*const_cast<SceneObject*>(node)).ContainsWorldPoint(world)) {
            return false;
        }
    }
    return true;
}

// An empty optional means that no enabled mask applies, which differs from a rect of zero size,
// where masks leave nothing visible.
std::optional<Rect> Mask::ClipRect(const SceneObject& object) {
    std::optional<Rect> clip;
    for (auto* node = &object; node; node = node->Parent()) {
        auto* mask = node->GetComponent<Mask>();
        if (!mask || !mask->enabled()) {
            continue;
        }
        Rect bounds = RectTransform::Of(*const_cast<SceneObject*>(node)).WorldBounds();
        if (!clip) {
            clip = bounds;
            continue;
        }
        float x0 = std::max(clip->x, bounds.x);
        float y0 = std::max(clip->y, bounds.y);
        float x1 = std::min(clip->xMax(), bounds.xMax());
        float y1 = std::min(clip->yMax(), bounds.yMax());
        // Masks spanning x 0 to 100 and 150 to 250 give x0 = 150 and x1 = 100; the clamp makes the
        // width 0 instead of -50.
        clip = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    return clip;
}

} // namespace Platform::UI
