#pragma once
// EventSystem: turns the frame's pointers into UI events.
//
// Per pointer: a press raycasts over all canvases and sends pointer down to the nearest handler at or above
// the object hit (or remembers the nearest click handler), and prepares a drag for the nearest drag
// handler. Moving past the drag threshold begins the drag; from then on the press no longer clicks (a
// button inside a scroll list lets the list scroll) and gets pointer up at once. Release sends pointer up,
// then a click when no drag began and the pointer is over the same click handler, or a drop and
// the end of the drag. Enter and exit follow the object under the pointer; a touch exits on release.
//
// An object that was pressed or dragged and then switched off, destroyed or disabled loses the pointer
// quietly: no click, no further drag events reach it.
//
// The selected object gets select/deselect events; pressing somewhere else deselects it. Keyboard text
// and keys go to the selected object's IKeyboardTarget (an input field being edited).

#include "platform/ui/EventHandlers.h"
#include "platform/ui/PointerEventData.h"

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::UI {

enum class Key { Backspace, Delete, Left, Right, Home, End, Enter, Escape, SelectAll, Copy, Cut, Paste };

// Takes keyboard input while its object is selected.
class IKeyboardTarget {
public:
    virtual ~IKeyboardTarget() = default;
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnKey(Key key, bool shift) = 0;
};

class EventSystem {
public:
    static EventSystem& current();

    // Distance in pixels of a 1080-pixel-high screen, scaled with the screen height.
    float dragThreshold = 10;
    bool enabled = true;
    // Off: while one pointer is down, other pointers are ignored (only one finger counts).
    bool multiTouchEnabled = true;
    float PixelDragThreshold() const;

    // Queued for the next input phase of the frame loop (what the input layer calls).
    void QueuePointer(PointerInput input) { _queue.push_back(Queued{input, {}, false}); }
    void QueueScroll(ScrollInput input) { _queue.push_back(Queued{{}, input, true}); }
    void ProcessQueued();
    // Handled now.
    void ProcessPointer(const PointerInput& input);
    void ProcessScroll(const ScrollInput& input);
    void ProcessText(std::string_view utf8);
    void ProcessKey(Key key, bool shift = false);

    SceneObject* currentSelectedGameObject() const { return _selected.Get(); }
    void SetSelectedGameObject(SceneObject* object);

    // True when pointer `pointerId` (any pointer with -1) is over a raycast target of a canvas.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // True when a raycast target of a drawn canvas lies under `screen`.
    static bool IsScreenPointOverRaycastTarget(Vector2 screen);
    // True when the press of pointer `pointerId` began on a raycast target, also one that a press handler
    // has since hidden. A pointer this system does not follow (it is off, or the pointer went down before
    // the UI was installed) is judged by what lies under `screen` now. What paints or drags the world under
    // the UI asks this at a touch's start, so a touch on a button never also paints.
    bool PressBeganOverRaycastTarget(int pointerId, Vector2 screen) const;
    // Pointer data of a pointer that is down, or nullptr.
    const PointerEventData* PointerData(int pointerId) const;

    // Drops every pointer and the selection without sending events (engine reset).
    void Reset();

private:
    struct Queued {
        PointerInput pointer;
        ScrollInput scroll;
        bool isScroll;
    };

    void Press(PointerEventData& data);
    void Move(PointerEventData& data);
    void Release(PointerEventData& data, bool canceled);
    void UpdateEnterExit(PointerEventData& data, SceneObject* newEnter);
    void DropLostTargets(PointerEventData& data);

    std::map<int, PointerEventData> _pointers;
    std::deque<Queued> _queue;
    Ref<SceneObject> _selected;
    bool _selecting = false;
};

// --- sending events
namespace ExecuteEvents {

// Calls `call` on every enabled component of `object` that implements Handler; true when there was one.
template <typename Handler, typename Call> bool Execute(SceneObject* object, Call call) {
    if (!object || object->IsDestroyed() || !object->ActiveInHierarchy()) {
        return false;
    }
    std::vector<Ref<Component>> targets;
    for (auto& component : object->Components()) {
        if (dynamic_cast<Handler*>(component.get()) && component->IsActiveAndEnabled()) {
            targets.emplace_back(component.get());
        }
    }
    for (auto& target : targets) {
        if (auto* component = target.Get(); component && component->IsActiveAndEnabled()) {
            call(*dynamic_cast<Handler*>(component));
        }
    }
    return !targets.empty();
}

template <typename Handler> bool CanHandle(const SceneObject* object) {
    for (auto& component : object->Components()) {
        if (dynamic_cast<Handler*>(component.get()) && component->IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

// The object itself or its nearest ancestor with an enabled Handler.
template <typename Handler> SceneObject* GetEventHandler(SceneObject* object) {
    for (auto* node = object; node; node = node->Parent()) {
        if (!node->IsDestroyed() && node->ActiveInHierarchy() && CanHandle<Handler>(node)) {
            return node;
        }
    }
    return nullptr;
}

// Sends to the nearest handler at or above `object`; returns the object that took it.
template <typename Handler, typename Call> SceneObject* ExecuteHierarchy(SceneObject* object, Call call) {
    SceneObject* handler = GetEventHandler<Handler>(object);
    if (handler) {
        Execute<Handler>(handler, call);
    }
    return handler;
}

} // namespace ExecuteEvents

} // namespace Platform::UI
