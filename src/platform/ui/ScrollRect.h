#pragma once
// ScrollRect: a viewport onto a larger content rectangle that a finger drags (or a wheel turns).
//
// Movement types: Unrestricted (the content goes anywhere), Elastic (dragging past an edge meets growing
// resistance and the content springs back when let go, taking `elasticity` seconds or so), Clamped (the
// content's edges never enter the viewport). After a drag the content glides on with the drag's velocity,
// which falls by `decelerationRate` per second (0.135: to 13.5 % in one second) and stops below 1 unit/s.
// Inertia and elasticity run in LateUpdate, on unscaled time.
//
// onValueChanged(normalizedPosition) is raised in LateUpdate whenever the content moved, whoever moved it:
// a drag, inertia, code, or a tween of the content's transform. The content is expected to be a child of
// the viewport (the viewport is the scroll rect's own rect unless set).
//
// Subclasses (snapping strips, endless lists) override the drag handlers, Start, OnEnable, OnDisable and
// LateUpdate, and call the base versions to keep this behaviour.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Event<Vector2> onValueChanged;

    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    // Canvas units per wheel step.
    float scrollSensitivity = 40;

    RectTransform* content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    RectTransform* viewport() const { return _viewport.Get(); }
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    bool horizontal() const { return _horizontal; }
    bool vertical() const { return _vertical; }
    void SetHorizontal(bool value) { _horizontal = value; }
    void SetVertical(bool value) { _vertical = value; }

    // Canvas units per second.
    Vector2 velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = {}; }
    bool dragging() const { return _dragging; }

    // 0 shows the content's left (bottom) end, 1 its right (top) end.
    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    // How far an edge dragged `overStretching` past the viewport's edge actually moves.
    static float RubberDelta(float overStretching, float viewSize);

protected:
    void Start() override {}
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Moves the content, leaving the axes that do not scroll alone.
    virtual void SetContentAnchoredPosition(Vector2 position);
    bool IsActive() const { return IsActiveAndEnabled() && _content.Get() != nullptr; }
    RectTransform& viewRect() const;
    void UpdateBounds();
    // What must be added to the content's position (after moving it by `delta`) to keep it in bounds.
    Vector2 CalculateOffset(Vector2 delta) const;
    bool LocalCursor(const PointerEventData& data, Vector2& local) const;

    Rect _viewBounds{};
    Rect _contentBounds{};

private:
    void SetNormalizedPosition(float value, int axis);
    void UpdatePrevData();

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    Vector2 _velocity{};
    bool _dragging = false;
    bool _scrolling = false;
    Vector2 _pointerStartLocalCursor{};
    Vector2 _contentStartPosition{};
    Vector2 _prevPosition{};
    Rect _prevContentBounds{};
    Rect _prevViewBounds{};
    bool _hasPrev = false;
};

} // namespace Platform::UI
