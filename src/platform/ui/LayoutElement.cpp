/*
 * Hands a change of this element to the rebuilder, starting at its own rect.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

void LayoutElement::SetDirty() {
    LayoutRebuilder::MarkLayoutForRebuild(RectTransform::Of(sceneObject()));
}

} // namespace Platform::UI
