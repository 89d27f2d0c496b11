/*
 * Answers size questions by asking the enabled layout elements on an object and letting priority
 * settle which answer counts. The values are those left by the last calculate pass, since nothing
 * is recalculated here; axis 0 is horizontal and any other value vertical.
 */
#include "platform/ui/LayoutUtility.h"

#include "platform/ui/LayoutInterfaces.h"

#include <algorithm>

namespace Platform::UI {

namespace {

// Negative values drop out before priorities are compared. With 50 at priority 1 and 80 at
// priority 0 the result is 50; if the first reports -1 it is 80. At equal priority the larger
// value wins, and with no opinion at all the fallback is returned.
template <typename Read> float Property(const RectTransform& rect, float fallback, Read read) {
    int bestPriority = -1 << 30;
    float best = fallback;
    for (auto& component : rect.sceneObject().Components()) {
        auto* element = dynamic_cast<const ILayoutElement*>(component.get());
        if (!element || component->IsDestroyed() || !component->IsActiveAndEnabled()) {
            continue;
        }
        float value = read(*element);
        if (value < 0) {
            continue;
        }
        int priority = element->layoutPriority();
        if (priority > bestPriority) {
            bestPriority = priority;
            best = value;
        } else if (priority == bestPriority) {
            best = std::max(best, value);
        }
    }
    return best;
}

} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return Property(rect, 0, [axis](const ILayoutElement& e) { return axis == 0 ? e.minWidth() : e.minHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    float preferred = Property(
        rect, 0, [axis](const ILayoutElement& e) { return axis == 0 ? e.preferredWidth() : e.preferredHeight(); });
    // A minimum of 120 lifts a preferred size of 100 to 120, even when they come from different
    // components.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return Property(rect, 0,
                    [axis](const ILayoutElement& e) { return axis == 0 ? e.flexibleWidth() : e.flexibleHeight(); });
}

bool LayoutUtility::TakesPartInLayout(const SceneObject& object) {
    if (!object.ActiveInHierarchy() || !object.GetComponent<RectTransform>()) {
        return false;
    }
    for (auto& component : object.Components()) {
        auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(component.get());
        // One enabled ignorer that says yes is enough; another that says no cannot bring the
        // object back.
        if (ignorer && component->IsActiveAndEnabled() && ignorer->ignoreLayout()) {
            return false;
        }
    }
    return true;
}

} // namespace Platform::UI
