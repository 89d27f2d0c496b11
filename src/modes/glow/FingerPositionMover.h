#pragma once
// FingerPositionMover: keeps the collector under the first finger while it is down. A touch that begins
// starts a new path, so the jump from where the last one ended collects nothing.

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

namespace Platform {
class Camera;
class Transform;
} // namespace Platform

namespace Coloring1::PaintingZone::Glowing {

class FingerPositionMover : public Platform::Component {
public:
    // Scene-set.
    Platform::Transform* _object = nullptr;
    Platform::Camera* _mainCamera = nullptr; // the main camera when empty

    void OnFingerDown(Platform::Vector2 position);
    void OnFingerDrag(Platform::Vector2 position);
    void SetTouchPosition(Platform::Transform& transform, Platform::Vector2 position);

protected:
    void Update() override;
};

} // namespace Coloring1::PaintingZone::Glowing
