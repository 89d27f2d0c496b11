#pragma once
// What the input layer hands to the event system, and what the event system hands to the handlers.

#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

#include <vector>

namespace Platform::UI {

class Graphic;

enum class PointerPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One touch (or the mouse as touch -1) in one frame, in screen pixels with the origin at the lower left.
struct PointerInput {
    int id = 0;
    PointerPhase phase = PointerPhase::Began;
    Vector2 position{};
    Vector2 delta{};
};

// A wheel turn at a screen point; y > 0 is away from the user.
struct ScrollInput {
    Vector2 position{};
    Vector2 delta{};
};

struct RaycastResult {
    Ref<SceneObject> object;
    Ref<Graphic> graphic;
    Vector2 screenPosition{};
    Vector3 worldPosition{};
    int sortingOrder = 0;
    int depth = 0; // drawing order within its canvas; higher is on top
    bool IsValid() const { return object.IsLive(); }
};

struct BaseEventData {
    bool used = false;
    void Use() { used = true; }
};

struct PointerEventData : BaseEventData {
    int pointerId = 0;
    Vector2 position{};
    Vector2 delta{};
    Vector2 pressPosition{};
    Vector2 scrollDelta{};
    float clickTime = 0;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    // The press began on a raycast target (kept when that target goes away during the press).
    bool pressedOverTarget = false;

    // The object the pointer is over, the one that took the press (or would take the click), the one
    // hit at the press, the one being dragged.
    Ref<SceneObject> pointerEnter;
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> rawPointerPress;
    Ref<SceneObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<SceneObject>> hovered;

    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }
};

} // namespace Platform::UI
