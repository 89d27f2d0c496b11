/*
 * Turns the first touch of each frame into particle effects. A touch that begins moves both
 * effects under the finger and plays the burst, the first move after it switches the trail on, and
 * the end switches it off. The scene pointers for the effects may be null, and each one is tested
 * before use.
 */
#include "audio/ScreenParticles.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace Coloring1::Utils::Particles {

using Platform::TouchPhase;

void ScreenParticles::Awake() {
    SetEmission(false);
}

void ScreenParticles::Update() {
    const auto& touches = Platform::Input::Touches();
    if (touches.empty()) {
        return;
    }
    const Platform::Touch& touch = touches.front();
    switch (touch.phase) {
    case TouchPhase::Began:
        OnFingerDown(touch.position);
        break;
    case TouchPhase::Moved:
        OnFingerDrag(touch.position);
        break;
    case TouchPhase::Ended:
        SetEmission(false);
        break;
    case TouchPhase::Stationary:
    case TouchPhase::Canceled:
        break;
    }
}

void ScreenParticles::OnFingerDown(Platform::Vector2 position) {
    // Switched off before the trail jumps to the new touch, so it does not emit between the old
    // place and the new.
    SetEmission(false);
    if (_particleTransform) {
        SetTouchPosition(*_particleTransform, position);
    }
    if (_clickParticle) {
        SetTouchPosition(_clickParticle->transform(), position);
        _clickParticle->Play();
    }
}

void ScreenParticles::OnFingerDrag(Platform::Vector2 position) {
    if (_particleTransform) {
        SetTouchPosition(*_particleTransform, position);
    }
    // Switched on after the move, so the trail starts under the finger; later moves find it on and
    // just shift it.
    if (_particle && !_particle->emission.enabled) {
        SetEmission(true);
    }
}

// The same step as Update's Ended case, for callers outside Update.
void ScreenParticles::OnFingerUp() {
    SetEmission(false);
}

void ScreenParticles::SetTouchPosition(Platform::Transform& transform, Platform::Vector2 position) {
    Platform::PlaceUnderScreenPoint(transform, position, _mainCamera);
}

void ScreenParticles::SetEmission(bool enabled) {
    if (_particle) {
        _particle->emission.enabled = enabled;
    }
}

} // namespace Coloring1::Utils::Particles
