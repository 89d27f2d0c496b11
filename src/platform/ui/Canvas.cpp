/*
 * Keeps the list of enabled canvases and finds, by walking up the object tree, the canvas that a
 * nested one sorts and scales with. OnEnable enters a canvas in the list with a fresh sequence
 * number, and OnDisable takes it out. SortedCanvases picks from that list the canvases that sort
 * for themselves and are drawn, and CollectGraphics then gathers the graphics under one of them.
 * Parents are looked up anew on each call, so moving an object in the tree needs no update here.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Transform.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiScreen.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>

namespace Platform::UI {

namespace {

std::vector<Canvas*>& EnabledList() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
std::uint64_t s_nextSequence = 1;

// The search starts at the parent object, so a canvas is never its own parent and the upward walks
// come to an end.
Canvas* ParentCanvas(const Canvas& canvas) {
    auto* parent = canvas.sceneObject().Parent();
    return parent ? parent->GetComponentInParent<Canvas>() : nullptr;
}

// Adds an object's graphics before those of its children, so children are drawn over their parent
// and later siblings over earlier ones. An early return leaves out the whole subtree.
void Collect(SceneObject& object, Canvas& owner, std::vector<Graphic*>& out) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas != &owner) {
        if (!canvas->enabled()) {
            return;
        }
        if (canvas->overrideSorting()) {
            return; // drawn in its own place of the sorting
        }
    }
    for (auto& component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic && !component->IsDestroyed() && component->enabled()) {
            out.push_back(graphic);
        }
    }
    for (int i = 0, n = object.ChildCount(); i < n; ++i) {
        Collect(*object.GetChild(i), owner, out);
    }
}

} // namespace

void Canvas::CollectGraphics(std::vector<Graphic*>& out) {
    Collect(sceneObject(), *this, out);
}

const std::vector<Canvas*>& Canvas::Enabled() {
    return EnabledList();
}

void Canvas::OnEnable() {
    // A canvas that is switched off and on again gets a higher number, which moves it above others
    // of equal order.
    _sequence = s_nextSequence++;
    EnabledList().push_back(this);
    UiSystem::Install();
    if (isRootCanvas()) {
        FitToScreen();
    }
}

void Canvas::OnDisable() {
    auto& list = EnabledList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool Canvas::isRootCanvas() const {
    return ParentCanvas(*this) == nullptr;
}

Canvas* Canvas::rootCanvas() {
    Canvas* canvas = this;
    while (auto* parent = ParentCanvas(*canvas)) {
        canvas = parent;
    }
    return canvas;
}

Canvas* Canvas::sortingCanvas() {
    Canvas* canvas = this;
    while (!canvas->_overrideSorting) {
        auto* parent = ParentCanvas(*canvas);
        if (!parent) {
            break;
        }
        canvas = parent;
    }
    return canvas;
}

// A nested canvas set to 5 under a root of 2 reports 2 until it overrides the sorting.
int Canvas::sortingOrder() const {
    if (!_overrideSorting) {
        if (auto* parent = ParentCanvas(*this)) {
            return parent->sortingOrder();
        }
    }
    return _sortingOrder;
}

// The topmost canvas decides for all under it. Its enabled scaler wins over _scaleFactor, except
// in world space, where the scaler is ignored.
float Canvas::scaleFactor() const {
    if (auto* parent = ParentCanvas(*this)) {
        return parent->scaleFactor();
    }
    if (renderMode != RenderMode::WorldSpace) {
        auto* scaler = GetComponent<CanvasScaler>();
        if (scaler && scaler->enabled()) {
            return scaler->ScaleFactorFor(UiScreen::Size());
        }
    }
    return _scaleFactor;
}

bool Canvas::IsDrawn() const {
    if (!IsActiveAndEnabled()) {
        return false;
    }
    for (auto* parent = ParentCanvas(*this); parent; parent = ParentCanvas(*parent)) {
        if (!parent->enabled()) {
            return false;
        }
    }
    return true;
}

void Canvas::FitToScreen() {
    if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) {
        return;
    }
    Vector2 screen = UiScreen::Size();
    float scale = scaleFactor();
    RectTransform& rect = rectTransform();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0.5f, 0.5f});
    // At scale 1.5 a 1920 x 1080 screen gives a rect of 1280 x 720 units, which the local scale
    // below brings back to full pixels.
    rect.SetSizeDelta(screen / scale);
    Transform& t = transform();
    // ScreenSpaceCamera maps onto the camera's view when drawn; hit tests go through ScreenToWorld.
    t.SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
    t.SetRotation(Quaternion::Identity());
    t.SetLocalScale({scale, scale, 1});
}

bool Canvas::ScreenToWorld(Vector2 screen, Vector2& world) const {
    world = screen;
    return true;
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
    return {world.x, world.y};
}

std::vector<Canvas*> Canvas::SortedCanvases() {
    std::vector<Canvas*> result;
    for (auto* canvas : EnabledList()) {
        // Canvases that sort with a parent are left out, because their graphics are collected
        // along with that parent's.
        if (canvas->sortingCanvas() == canvas && canvas->IsDrawn()) {
            result.push_back(canvas);
        }
    }
    std::stable_sort(result.begin(), result.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder() != b->sortingOrder()) {
            return a->sortingOrder() < b->sortingOrder();
        }
        return a->sequence() < b->sequence();
    });
    return result;
}

} // namespace Platform::UI
