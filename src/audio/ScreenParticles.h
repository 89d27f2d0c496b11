#pragma once
// ScreenParticles: a sparkle trail that follows the first finger over the screen, with a burst where each
// touch begins. The trail emits only while the finger moves.

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

namespace Platform {
class Camera;
class ParticleSystem;
class Transform;
} // namespace Platform

namespace Coloring1::Utils::Particles {

class ScreenParticles : public Platform::Component {
public:
    // Scene-set.
    Platform::Transform* _particleTransform = nullptr;
    Platform::ParticleSystem* _particle = nullptr;
    Platform::ParticleSystem* _clickParticle = nullptr;
    Platform::Camera* _mainCamera = nullptr; // the main camera when empty

    void OnFingerDown(Platform::Vector2 position);
    void OnFingerDrag(Platform::Vector2 position);
    void OnFingerUp();
    void SetTouchPosition(Platform::Transform& transform, Platform::Vector2 position);

protected:
    void Awake() override;
    void Update() override;

private:
    void SetEmission(bool enabled);
};

} // namespace Coloring1::Utils::Particles
