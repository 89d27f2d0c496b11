/*
 * Does the work that layout groups share: picking the children that take part, keeping the totals
 * a group reports, and placing a block or a child. In a rebuild the horizontal input pass gathers
 * the children, and the vertical layout step ends by recording a signature of them. Enabled groups
 * sit in one static list, and a check run by Rebuild compares their signatures with the recorded
 * ones to find changes that no setter announced.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/Engine.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Platform::UI {

namespace {

std::vector<LayoutGroup*>& Enabled() {
    static std::vector<LayoutGroup*> groups;
    return groups;
}

} // namespace

void LayoutGroup::SetPadding(RectOffset padding) {
    SetProperty(_padding, padding);
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    SetProperty(_childAlignment, alignment);
}

void LayoutGroup::SetDirty() {
    if (IsActiveAndEnabled()) {
        LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    }
}

void LayoutGroup::OnEnable() {
    Enabled().push_back(this);
    _signature = ChildSignature();
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutGroup::OnDisable() {
    auto& groups = Enabled();
    groups.erase(std::remove(groups.begin(), groups.end(), this), groups.end());
    // Our own sizes no longer count; whoever laid us out lays out again.
    if (auto* parent = rectTransform().ParentRect()) {
        LayoutRebuilder::MarkLayoutForRebuild(*parent);
    }
}

// Each step multiplies the running hash, so sibling order counts, and the 1 or 2 tells a child
// that takes part from the same child left out.
std::uint64_t LayoutGroup::ChildSignature() const {
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](std::uint64_t v) { hash = (hash ^ v) * 1099511628211ull; };
    const SceneObject& self = sceneObject();
    for (int i = 0, n = self.ChildCount(); i < n; ++i) {
        const SceneObject* child = self.GetChild(i);
        mix(reinterpret_cast<std::uintptr_t>(child));
        mix(LayoutUtility::TakesPartInLayout(*child) ? 1 : 2);
    }
    Vector2 size = rectTransform().size();
    // The size goes in by its bits, so even a tiny resize counts; this needs Vector2 to begin with
    // two 32-bit floats.
    std::uint32_t bits[2];
    std::memcpy(bits, &size, sizeof bits);
    mix(bits[0]);
    mix(bits[1]);
    return hash;
}

void LayoutGroup::CheckChildrenOfAll() {
    auto groups = Enabled();
    for (auto* group : groups) {
        std::uint64_t signature = group->ChildSignature();
        if (signature != group->_signature) {
            group->_signature = signature;
            group->SetDirty();
        }
    }
}

// The list is filled only here, so an override has to call this before it reads the children; the
// vertical pass reuses the same list.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    _rectChildren.clear();
    const SceneObject& self = sceneObject();
    for (int i = 0, n = self.ChildCount(); i < n; ++i) {
        SceneObject* child = self.GetChild(i);
        if (LayoutUtility::TakesPartInLayout(*child)) {
            _rectChildren.push_back(child->GetComponent<RectTransform>());
        }
    }
}

// Without a fresh signature, a resize made by the rebuild itself would look like a change at the
// next check and cause another rebuild.
void LayoutGroup::SetLayoutVertical() {
    LayOutVertical();
    // The last step of a rebuild for this group: its size and children are final now.
    _signature = ChildSignature();
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    (axis == 0 ? _totalMin.x : _totalMin.y) = min;
    (axis == 0 ? _totalPreferred.x : _totalPreferred.y) = preferred;
    (axis == 0 ? _totalFlexible.x : _totalFlexible.y) = flexible;
}

// The enum runs in rows of three: MiddleRight is 5, so 5 % 3 = 2 gives 1.0 across and 5 / 3 = 1
// gives 0.5 down.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int alignment = static_cast<int>(_childAlignment);
    return axis == 0 ? static_cast<float>(alignment % 3) * 0.5f : static_cast<float>(alignment / 3) * 0.5f;
}

// With width 200, padding 10 left and 30 right, and content 100, the surplus is 60, so centred
// content starts at 10 + 30 = 40. Content of 260 makes the surplus -100 and the start -40,
// overflowing on both sides.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required =
        requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? _padding.horizontal() : _padding.vertical());
    float available = axis == 0 ? rectTransform().rect().width : rectTransform().rect().height;
    float surplus = available - required;
    return static_cast<float>(axis == 0 ? _padding.left : _padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
    float size = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? Edge::Left : Edge::Top, position, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? Edge::Left : Edge::Top, position, size);
}

} // namespace Platform::UI
