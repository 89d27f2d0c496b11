#pragma once
// LoopScaler: on each ParticleShowSignal, a copy of the ring sprite at that place grows to `_endScale` and
// fades out over `_duration`, then is destroyed. Rings of quick signals overlap.

#include "platform/core/Component.h"
#include "platform/core/Resources.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Tween.h"

namespace Coloring1::Utils::Particles {

class LoopScaler : public Platform::Component {
public:
    // Scene-set: a template whose root carries the ring's SpriteRenderer.
    Platform::Prefab _sprite;
    float _duration = 0.5f;
    Platform::Vector3 _endScale{2, 2, 1};
    Platform::SceneObject* _parent = nullptr; // where the rings go; the scene root when empty

    void CreateLoops(Platform::Vector2 position);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Tween _scaleTweener;
    Platform::Tween _fadeTweener;
};

} // namespace Coloring1::Utils::Particles
