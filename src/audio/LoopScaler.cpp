/*
 * Answers each position signal with a short-lived ring object, listening only while enabled.
 * Scaling and fading run side by side for the same duration, and the end of the fade destroys the
 * ring.
 */
#include "audio/LoopScaler.h"

#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TransformTweens.h"

namespace Coloring1::Utils::Particles {

void LoopScaler::OnEnable() {
    ::Messaging::Signals::Get<ParticleShowSignal>().AddListener(this, &LoopScaler::CreateLoops);
}

void LoopScaler::OnDisable() {
    ::Messaging::Signals::Get<ParticleShowSignal>().RemoveListener(this, &LoopScaler::CreateLoops);
}

void LoopScaler::CreateLoops(Platform::Vector2 position) {
    auto* ring = Platform::Instantiate(_sprite, {position.x, position.y, 0}, Platform::Quaternion::Identity(), _parent);
    auto* sprite = ring ? ring->GetComponent<Platform::SpriteRenderer>() : nullptr;
    if (!sprite) {
        Platform::Log::Warning("LoopScaler's ring template has no sprite renderer", this);
        // The fade is what normally removes a ring; without a renderer it never starts, so the
        // copy is destroyed here.
        if (ring) {
            Platform::Destroy(ring);
        }
        return;
    }
    _scaleTweener = Platform::TransformTweens::Scale(ring->transform(), _endScale, _duration);
    Platform::Ref<Platform::SceneObject> owner = ring;
    // Both lambdas hold a plain pointer to the renderer, which is valid only as long as the ring
    // lives. InQuad fades slowly at first: from alpha 1, half the duration leaves 1 - 0.25 = 0.75.
    _fadeTweener = Platform::Tween::To(
                       *ring, [sprite] { return sprite->color().a; },
                       [sprite](float alpha) {
                           Platform::Color color = sprite->color();
                           color.a = alpha;
                           sprite->SetColor(color);
                       },
                       0.0f, _duration)
                       .SetEase(Platform::Ease::InQuad)
                       .OnComplete([owner] {
                           if (auto* object = owner.Get()) {
                               Platform::Destroy(object);
                           }
                       });
}

} // namespace Coloring1::Utils::Particles
