/*
 * Queues the roots whose layout changed and lays each out in four walks of its tree: calculate
 * then control for the horizontal axis, then the same for the vertical, so heights can depend on
 * final widths. Marking only queues a root; the work happens in Rebuild, or at once when forced. A
 * static flag is up during a layout, and marks made then are dropped, so a layout cannot queue
 * itself again through its own changes.
 */
#include "platform/ui/LayoutRebuilder.h"

#include "platform/core/Object.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutInterfaces.h"

#include <algorithm>
#include <vector>

namespace Platform::UI {

namespace {

std::vector<Ref<RectTransform>> s_dirty;
bool s_rebuilding = false;
std::int64_t s_rebuilds = 0;

bool HasController(const SceneObject& object, bool groupsOnly) {
    for (auto& component : object.Components()) {
        bool role = groupsOnly ? dynamic_cast<const ILayoutGroup*>(component.get()) != nullptr
                               : dynamic_cast<const ILayoutController*>(component.get()) != nullptr;
        if (role && !component->IsDestroyed() && component->IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

// Children go first so that a parent can build its totals from sizes they have already worked out.
void Calculate(SceneObject& object, bool horizontal) {
    for (int i = 0, n = object.ChildCount(); i < n; ++i) {
        auto* child = object.GetChild(i);
        if (child->ActiveInHierarchy() && child->GetComponent<RectTransform>()) {
            Calculate(*child, horizontal);
        }
    }
    for (auto& component : object.Components()) {
        auto* element = dynamic_cast<ILayoutElement*>(component.get());
        if (element && !component->IsDestroyed() && component->IsActiveAndEnabled()) {
            horizontal ? element->CalculateLayoutInputHorizontal() : element->CalculateLayoutInputVertical();
        }
    }
}

// Self controllers run before groups, so a group places its children in a rect that already has
// its own size. The walk goes down only after that, when the children's sizes are set.
void Control(SceneObject& object, bool horizontal) {
    auto run = [&](bool selfControllers) {
        for (auto& component : object.Components()) {
            auto* controller = dynamic_cast<ILayoutController*>(component.get());
            bool isSelf = dynamic_cast<ILayoutSelfController*>(component.get()) != nullptr;
            if (controller && isSelf == selfControllers && !component->IsDestroyed() &&
                component->IsActiveAndEnabled()) {
                horizontal ? controller->SetLayoutHorizontal() : controller->SetLayoutVertical();
            }
        }
    };
    run(true);
    run(false);
    for (int i = 0, n = object.ChildCount(); i < n; ++i) {
        auto* child = object.GetChild(i);
        if (child->ActiveInHierarchy() && child->GetComponent<RectTransform>()) {
            Control(*child, horizontal);
        }
    }
}

void LayOut(RectTransform& root) {
    // A forced rebuild may run inside another layout, so the old flag is put back; clearing it
    // would let the rest of the outer layout mark things dirty.
    bool outer = s_rebuilding;
    s_rebuilding = true;
    ++s_rebuilds;
    Calculate(root.sceneObject(), true);
    Control(root.sceneObject(), true);
    Calculate(root.sceneObject(), false);
    Control(root.sceneObject(), false);
    s_rebuilding = outer;
}

} // namespace

void LayoutRebuilder::MarkLayoutForRebuild(const RectTransform& rect) {
    if (s_rebuilding) {
        return;
    }
    const RectTransform* root = &rect;
    // The climb stops at the first parent without an enabled group. For A > B > C with groups on A
    // and B, a change in C marks A; with none on B, it does not reach A.
    for (auto* parent = rect.ParentRect(); parent && HasController(parent->sceneObject(), true);
         parent = parent->ParentRect()) {
        root = parent;
    }
    // With no group above, the rect still needs a layout if it holds an enabled controller itself,
    // such as one that sets its own size.
    if (root == &rect && !HasController(rect.sceneObject(), false)) {
        return;
    }
    auto* mutableRoot = const_cast<RectTransform*>(root);
    for (auto& entry : s_dirty) {
        if (entry.Get() == mutableRoot) {
            return;
        }
    }
    s_dirty.emplace_back(mutableRoot);
}

void LayoutRebuilder::Rebuild() {
    if (s_rebuilding) {
        return;
    }
    // Has to come before the queue is taken, since groups found changed are added to it.
    LayoutGroup::CheckChildrenOfAll();
    // A root laid out may sit inside another dirty root; the outer one covers it.
    auto dirty = std::move(s_dirty);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    s_dirty.clear();
    std::vector<RectTransform*> roots;
    for (auto& entry : dirty) {
        auto* rect = entry.Get();
        if (rect && !rect->IsDestroyed() && rect->sceneObject().ActiveInHierarchy()) {
            roots.push_back(rect);
        }
    }
    for (auto* rect : roots) {
        // Roots can nest: in A > B > C with groups on A and C only, both may be queued, and the
        // walk from A gets to C on its way down.
        bool covered = std::any_of(roots.begin(), roots.end(), [rect](RectTransform* other) {
            return other != rect && rect->sceneObject().IsChildOf(&other->sceneObject());
        });
        if (!covered) {
            LayOut(*rect);
        }
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    // Starts at the given rect without climbing to groups above it, and leaves queued roots in
    // place for the next Rebuild.
    LayOut(rect);
}

bool LayoutRebuilder::IsDirty() {
    return !s_dirty.empty();
}

bool LayoutRebuilder::IsRebuilding() {
    return s_rebuilding;
}

std::int64_t LayoutRebuilder::RebuildCount() {
    return s_rebuilds;
}

void LayoutRebuilder::Clear() {
    s_dirty.clear();
    s_rebuilding = false;
}

} // namespace Platform::UI
