#pragma once
// LayoutRebuilder: layout runs only for what changed, once per frame before hit testing and drawing.
//
// A change (a size, a layout setting, a child switched on or off) marks the topmost layout controller
// above it dirty; Rebuild() then lays out each dirty root once: every element's sizes children first,
// then every controller parents first, the horizontal axis before the vertical one. Changes made by the
// layout itself do not mark anything again.

#include "platform/ui/RectTransform.h"

#include <cstdint>

namespace Platform::UI {

class LayoutRebuilder {
public:
    // Marks the layout that `rect` takes part in dirty (nothing when no controller is involved).
    static void MarkLayoutForRebuild(const RectTransform& rect);
    // Lays out every dirty root now.
    static void Rebuild();
    // Lays out the layout of `rect` now, dirty or not.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    static bool IsDirty();
    static bool IsRebuilding();
    // How many roots were laid out since the start (for tests of the dirty tracking).
    static std::int64_t RebuildCount();
    static void Clear();
};

} // namespace Platform::UI
