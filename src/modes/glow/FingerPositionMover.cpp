/*
 * Polls the touches on each update and moves the target under the first one when it has just begun
 * or moved. Further fingers are ignored.
 */
#include "modes/glow/FingerPositionMover.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/fx/Collider2D.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace Coloring1::PaintingZone::Glowing {

void FingerPositionMover::Update() {
    const auto& touches = Platform::Input::Touches();
    if (touches.empty()) {
        return;
    }
    const auto& touch = touches.front();
    if (touch.phase == Platform::TouchPhase::Began) {
        OnFingerDown(touch.position);
    } else if (touch.phase == Platform::TouchPhase::Moved) {
        // A resting finger needs no handling, as the target is already under it; after lifting,
        // the target stays where it was.
        OnFingerDrag(touch.position);
    }
}

void FingerPositionMover::OnFingerDown(Platform::Vector2 position) {
    if (!_object) {
        return;
    }
    // The body is optional; without one the target is simply moved.
    if (auto* body = _object->sceneObject().GetComponent<Platform::Rigidbody2D>()) {
        body->ResetPath();
    }
    SetTouchPosition(*_object, position);
}

void FingerPositionMover::OnFingerDrag(Platform::Vector2 position) {
    if (_object) {
        SetTouchPosition(*_object, position);
    }
}

void FingerPositionMover::SetTouchPosition(Platform::Transform& transform, Platform::Vector2 position) {
    Platform::PlaceUnderScreenPoint(transform, position, _mainCamera);
}

} // namespace Coloring1::PaintingZone::Glowing
