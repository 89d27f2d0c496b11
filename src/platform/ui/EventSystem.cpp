/*
 * Turns pointer input into press, drag, click, drop, hover and scroll calls on the objects under
 * it. Queued input passes through ProcessQueued to ProcessPointer or ProcessScroll. A pointer's
 * state lives in _pointers from its press to its release, and Press, Move and Release hand it on
 * to one another. ProcessPointer must refresh position and raycast before calling them, because
 * they read both from that state. Handlers can switch targets off, so DropLostTargets runs again
 * between steps. Text and keys skip the pointers and go to _selected.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"
#include "platform/ui/GraphicRaycaster.h"

#include <algorithm>

namespace Platform::UI {

using namespace ExecuteEvents;

namespace {

constexpr float DOUBLE_CLICK_SECONDS = 0.3f;

bool IsLive(const Ref<SceneObject>& object) {
    auto* o = object.Get();
    return o && !o->IsDestroyed() && o->ActiveInHierarchy();
}

bool IsAncestorOrSelf(const SceneObject* ancestor, const SceneObject* node) {
    for (; node; node = node->Parent()) {
        if (node == ancestor) {
            return true;
        }
    }
    return false;
}

} // namespace

EventSystem& EventSystem::current() {
    static EventSystem system;
    return system;
}

float EventSystem::PixelDragThreshold() const {
    // With dragThreshold 10, a screen 2160 pixels high gives 20 pixels and one 540 high gives 5; a
    // height of 0 falls back to the unscaled value.
    return dragThreshold * (Screen::height() > 0 ? static_cast<float>(Screen::height()) / 1080.0f : 1.0f);
}

void EventSystem::Reset() {
    _pointers.clear();
    _queue.clear();
    _selected = {};
    _selecting = false;
    dragThreshold = 10;
    enabled = true;
    multiTouchEnabled = true;
}

void EventSystem::ProcessQueued() {
    while (!_queue.empty()) {
        // The entry is copied out and removed before it is handled, so a handler may queue more
        // input; the loop then takes that in the same call.
        Queued next = _queue.front();
        _queue.pop_front();
        if (next.isScroll) {
            ProcessScroll(next.scroll);
        } else {
            ProcessPointer(next.pointer);
        }
    }
}

void EventSystem::ProcessPointer(const PointerInput& input) {
    if (!enabled) {
        return;
    }
    bool known = _pointers.count(input.id) > 0;
    // With multi-touch off, a second pointer is refused at its press and never stored, so its
    // later moves and release are dropped by the check below.
    if (input.phase == PointerPhase::Began && !known && !multiTouchEnabled && !_pointers.empty()) {
        return;
    }
    if (input.phase != PointerPhase::Began && !known) {
        return; // a pointer that went down before we listened (or on a disabled system)
    }
    // Handlers run while this reference is held; map references survive the insertion or erasure
    // of other pointers, but not the erasure of this one.
    PointerEventData& data = _pointers[input.id];
    if (input.phase == PointerPhase::Began && known) {
        Release(data, true); // a lost release: finish the old press quietly
        data = PointerEventData{};
    }
    data.used = false;
    data.pointerId = input.id;
    data.delta = input.phase == PointerPhase::Began ? Vector2{} : input.delta;
    data.position = input.position;
    // The raycast is repeated for each phase, the end included, so Release judges click and drop
    // by what lies under the pointer at that moment.
    data.pointerCurrentRaycast = GraphicRaycaster::RaycastFirst(input.position);
    switch (input.phase) {
    case PointerPhase::Began:
        Press(data);
        break;
    case PointerPhase::Moved:
    case PointerPhase::Stationary:
        Move(data);
        break;
    case PointerPhase::Ended:
    case PointerPhase::Canceled:
        Release(data, input.phase == PointerPhase::Canceled);
        _pointers.erase(input.id);
        break;
    }
}

// Forgets targets that can no longer take events, without telling them. A press target stays while
// it has an enabled down or click handler, a drag target while it has an enabled drag handler; the
// two are judged apart, so losing the press does not end a drag.
void EventSystem::DropLostTargets(PointerEventData& data) {
    if (data.pointerPress.Get() &&
        (!IsLive(data.pointerPress) || (!CanHandle<IPointerDownHandler>(data.pointerPress.Get()) &&
                                        !CanHandle<IPointerClickHandler>(data.pointerPress.Get())))) {
        data.pointerPress = {};
        data.rawPointerPress = {};
        data.eligibleForClick = false;
    }
    if (data.pointerDrag.Get() && (!IsLive(data.pointerDrag) || !CanHandle<IDragHandler>(data.pointerDrag.Get()))) {
        data.pointerDrag = {};
        data.dragging = false;
    }
}

void EventSystem::Press(PointerEventData& data) {
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    data.pressedOverTarget = data.pointerCurrentRaycast.IsValid();
    SceneObject* current = data.pointerCurrentRaycast.object.Get();

    // Compares the nearest select handler rather than the object hit, so pressing a child of the
    // selected object keeps the selection. It runs before pointer down, so a down handler that
    // selects something is not undone here.
    if (_selected.Get() && GetEventHandler<ISelectHandler>(current) != _selected.Get()) {
        SetSelectedGameObject(nullptr);
    }
    UpdateEnterExit(data, current);

    SceneObject* pressed =
        ExecuteHierarchy<IPointerDownHandler>(current, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    if (!pressed) {
        pressed = GetEventHandler<IPointerClickHandler>(current);
    }
    float now = static_cast<float>(Time::unscaledTime());
    if (pressed && pressed == data.pointerPress.Get() && now - data.clickTime < DOUBLE_CLICK_SECONDS) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = current;

    // Looked up after the down handlers have run, so an object they switched off is not picked for
    // dragging. OnInitializePotentialDrag can still clear useDragThreshold, which was set above.
    data.pointerDrag = GetEventHandler<IDragHandler>(current);
    if (data.pointerDrag.Get()) {
        Execute<IInitializePotentialDragHandler>(
            data.pointerDrag.Get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    }
}

void EventSystem::Move(PointerEventData& data) {
    DropLostTargets(data);
    UpdateEnterExit(data, data.pointerCurrentRaycast.object.Get());
    if (!data.pointerDrag.Get() || !data.IsPointerMoving()) {
        return;
    }
    // On a screen 1080 high with the threshold at 10, a press at (100, 100) moved to (106, 108) is
    // exactly 10 away and begins the drag. Without the threshold, the first movement does.
    if (!data.dragging &&
        (!data.useDragThreshold || Vector2::Distance(data.pressPosition, data.position) >= PixelDragThreshold())) {
        Execute<IBeginDragHandler>(data.pointerDrag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
        // A gesture is a drag or a tap, never both, also when one object takes both.
        data.eligibleForClick = false;
    }
    if (!data.dragging) {
        return;
    }
    // A press target other than the drag target gets its pointer up now and is forgotten, so
    // Release does not send it a second one. When both are the same object, it keeps the press and
    // gets pointer up on release.
    if (data.pointerPress.Get() && data.pointerPress.Get() != data.pointerDrag.Get()) {
        Execute<IPointerUpHandler>(data.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = {};
        data.rawPointerPress = {};
    }
    DropLostTargets(data); // a begin-drag handler may have switched the target off
    if (data.pointerDrag.Get()) {
        Execute<IDragHandler>(data.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

void EventSystem::Release(PointerEventData& data, bool canceled) {
    DropLostTargets(data);
    SceneObject* current = data.pointerCurrentRaycast.object.Get();
    if (data.pointerPress.Get()) {
        Execute<IPointerUpHandler>(data.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    }
    // Found from the object under the pointer now, not from the press: sliding off a button before
    // letting go gives a different handler, or none, and so no click.
    SceneObject* clickHandler = GetEventHandler<IPointerClickHandler>(current);
    if (!canceled && data.pointerPress.Get() && data.pointerPress.Get() == clickHandler && data.eligibleForClick) {
        Execute<IPointerClickHandler>(clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    } else if (!canceled && data.pointerDrag.Get() && data.dragging) {
        ExecuteHierarchy<IDropHandler>(current, [&](IDropHandler& h) { h.OnDrop(data); });
    }
    data.eligibleForClick = false;
    data.pointerPress = {};
    data.rawPointerPress = {};
    // The up, click or drop handlers may have switched the drag target off; checking again keeps
    // OnEndDrag from such an object. A canceled drag skips the drop but still gets its end.
    DropLostTargets(data);
    if (data.pointerDrag.Get() && data.dragging) {
        Execute<IEndDragHandler>(data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    data.dragging = false;
    data.pointerDrag = {};
    UpdateEnterExit(data, nullptr);
}

// Moves the hover chain to newEnter; null exits the whole chain. Going from button A to button B
// in one panel, common is the panel: A exits, B enters, and the panel and its ancestors get
// neither call.
void EventSystem::UpdateEnterExit(PointerEventData& data, SceneObject* newEnter) {
    SceneObject* old = data.pointerEnter.Get();
    // Both can be null with entries left in hovered when the object last entered is gone; its
    // surviving ancestors still need their exit, so the work goes on.
    if (old == newEnter && (newEnter || data.hovered.empty())) {
        return;
    }
    SceneObject* common = nullptr;
    for (auto* node = newEnter; node && old; node = node->Parent()) {
        if (IsAncestorOrSelf(node, old)) {
            common = node;
            break;
        }
    }
    // Exit what the pointer left, leaf first; objects gone meanwhile are just forgotten.
    std::vector<Ref<SceneObject>> kept;
    for (auto& entry : data.hovered) {
        SceneObject* node = entry.Get();
        if (!node) {
            continue;
        }
        if (common && IsAncestorOrSelf(node, common)) {
            kept.push_back(entry);
            continue;
        }
        Execute<IPointerExitHandler>(node, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    data.hovered = std::move(kept);
    data.pointerEnter = newEnter;
    std::vector<SceneObject*> entered;
    for (auto* node = newEnter; node && node != common; node = node->Parent()) {
        entered.push_back(node);
    }
    for (auto* node : entered) {
        Execute<IPointerEnterHandler>(node, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
        // Recorded even when the object has no enter handler, so that hovered holds the full chain
        // for the next comparison.
        data.hovered.emplace_back(node);
    }
}

void EventSystem::ProcessScroll(const ScrollInput& input) {
    if (!enabled) {
        return;
    }
    // A scroll uses its own temporary data, so it leaves the state of pointers that are down
    // untouched.
    PointerEventData data;
    data.pointerId = -1;
    data.position = input.position;
    data.scrollDelta = input.delta;
    data.pointerCurrentRaycast = GraphicRaycaster::RaycastFirst(input.position);
    ExecuteHierarchy<IScrollHandler>(data.pointerCurrentRaycast.object.Get(),
                                     [&](IScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::ProcessText(std::string_view utf8) {
    Execute<IKeyboardTarget>(_selected.Get(), [&](IKeyboardTarget& t) { t.OnTextInput(utf8); });
}

void EventSystem::ProcessKey(Key key, bool shift) {
    Execute<IKeyboardTarget>(_selected.Get(), [&](IKeyboardTarget& t) { t.OnKey(key, shift); });
}

void EventSystem::SetSelectedGameObject(SceneObject* object) {
    if (_selecting) {
        Log::Warning("Attempting to select " + (object ? object->Path() : std::string("nothing")) +
                     " while already selecting an object.");
        return;
    }
    if (object == _selected.Get()) {
        return;
    }
    // The flag makes a nested call from a handler log a warning and return. OnDeselect runs while
    // _selected is still the old object, OnSelect once it is the new one.
    _selecting = true;
    BaseEventData data;
    Execute<IDeselectHandler>(_selected.Get(), [&](IDeselectHandler& h) { h.OnDeselect(data); });
    _selected = object;
    Execute<ISelectHandler>(object, [&](ISelectHandler& h) { h.OnSelect(data); });
    _selecting = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (const auto& [id, data] : _pointers) {
        // Reads the raycast stored with the pointer's last event; nothing is cast anew here.
        if ((pointerId == -1 || id == pointerId) && data.pointerCurrentRaycast.IsValid()) {
            return true;
        }
    }
    return false;
}

bool EventSystem::PressBeganOverRaycastTarget(int pointerId, Vector2 screen) const {
    if (const auto* data = PointerData(pointerId)) {
        return data->pressedOverTarget;
    }
    return IsScreenPointOverRaycastTarget(screen);
}

bool EventSystem::IsScreenPointOverRaycastTarget(Vector2 screen) {
    return GraphicRaycaster::RaycastFirst(screen).IsValid();
}

const PointerEventData* EventSystem::PointerData(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : &it->second;
}

} // namespace Platform::UI
