#pragma once
// Small builders for UI tests: a screen, a canvas, rectangles and images placed in canvas units, and
// touches fed through the event system's queue and a frame.

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <string>

namespace UiTest {

using namespace Platform;
using namespace Platform::UI;

inline void SetScreen(float width, float height) {
    Screen::SetSize(static_cast<int>(width), static_cast<int>(height));
}

inline Canvas* MakeCanvas(const std::string& name = "Canvas", float match = 0.5f, int sortingOrder = 0) {
    auto* object = SceneObject::Create(name);
    auto* scaler = object->AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = match;
    auto* canvas = object->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    canvas->FitToScreen();
    return canvas;
}

// A canvas of one unit per screen pixel, for tests that look at exact pixels.
inline Canvas* MakePixelCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    Canvas* canvas = MakeCanvas(name, 0, sortingOrder);
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 1;
    canvas->FitToScreen();
    return canvas;
}

inline RectTransform* MakeRect(SceneObject& parent, const std::string& name, Vector2 size = {100, 100},
                               Vector2 position = {}, Vector2 anchor = {0.5f, 0.5f}, Vector2 pivot = {0.5f, 0.5f}) {
    auto* object = SceneObject::Create(name, &parent);
    auto& rect = RectTransform::Of(*object);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return &rect;
}

template <typename T = Image>
inline T* MakeGraphic(SceneObject& parent, const std::string& name, Vector2 size = {100, 100}, Vector2 position = {}) {
    auto* rect = MakeRect(parent, name, size, position);
    return rect->sceneObject().AddComponent<T>();
}

// Screen point of a canvas position (canvas centre is (0, 0)) on an unrotated root canvas.
inline Vector2 ScreenOf(Canvas& canvas, Vector2 canvasPosition) {
    float s = canvas.scaleFactor();
    return ScreenSize() * 0.5f + canvasPosition * s;
}

inline void Touch(int id, PointerPhase phase, Vector2 screen, Vector2 delta = {}) {
    EventSystem::current().QueuePointer({id, phase, screen, delta});
}

// A press, moves in `steps` frames and a release, one frame each.
inline void Swipe(Vector2 from, Vector2 to, int steps = 5, int id = 0) {
    Touch(id, PointerPhase::Began, from);
    Engine::StepFrames(1);
    Vector2 last = from;
    for (int i = 1; i <= steps; ++i) {
        Vector2 p = Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps));
        Touch(id, PointerPhase::Moved, p, p - last);
        last = p;
        Engine::StepFrames(1);
    }
    Touch(id, PointerPhase::Ended, to);
    Engine::StepFrames(1);
}

inline void Tap(Vector2 screen, int id = 0) {
    Touch(id, PointerPhase::Began, screen);
    Engine::StepFrames(1);
    Touch(id, PointerPhase::Ended, screen);
    Engine::StepFrames(1);
}

} // namespace UiTest
