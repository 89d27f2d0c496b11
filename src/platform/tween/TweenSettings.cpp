// The settings and callback setters of Tween; starting and controls are in Tween.cpp.

#include "platform/tween/Tween.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/TweenAccess.h"

#include <algorithm>

namespace Platform {

using TweenCore::Access;
using TweenCore::Node;
using TweenCore::NodeKind;
using TweenCore::TweenPool;

// A dead handle is ignored silently; a live node whose track holds another type logs an error and
// stays unchanged.
template <TweenValue T> Tween& Tween::SetFrom(T value) {
    Node* node = Access::Resolve(*this);
    auto* track = node ? std::get_if<TweenCore::Track<T>>(&node->track) : nullptr;
    if (!track) {
        if (node) {
            Log::Error("Tween: From needs a value of the tweened type");
        }
        return *this;
    }
    track->from = value;
    track->hasFrom = true;
    // The start value is stored even when the target is gone, but the setter is not called, as it
    // could touch released memory.
    if (!node->TargetGone()) {
        // The setter may kill this very tween; the guard keeps the node, and the setter stored in
        // it, until the call returns.
        TweenPool::Busy busy(TweenPool::Instance());
        track->set(value);
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (Node* node = Access::Resolve(*this)) {
        node->ease = ease;
        node->overshoot = overshoot;
        // A custom function takes precedence in EasedShare, so it must go for the named ease to
        // apply.
        node->customEase = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(std::function<float(float)> ease) {
    if (Node* node = Access::Resolve(*this)) {
        node->customEase = std::move(ease);
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    // The lambda keeps its own copy, so the caller's curve object need not outlive the tween.
    return SetEase([curve](float t) { return curve.Evaluate(t); });
}

Tween& Tween::SetDelay(float seconds) {
    if (Node* node = Access::Resolve(*this)) {
        node->delay = std::max(0.0f, seconds);
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (Node* node = Access::Resolve(*this)) {
        // Any negative count becomes -1 and 0 becomes 1: -5 gives -1, 0 gives 1, 3 stays 3.
        node->loops = loops < 0 ? -1 : std::max(loops, 1);
        node->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (Node* node = Access::Resolve(*this)) {
        node->relative = relative;
    }
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (Node* node = Access::Resolve(*this); node && node->kind == NodeKind::Tweener) {
        // A speed yields a length only when Capture reads the start value, but a sequence adds up
        // its children's spans at its own start, before that. Nested tweens therefore keep a plain
        // duration.
        node->speedBased = speedBased && !node->IsNested();
    }
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (Node* node = Access::Resolve(*this)) {
        // Update reads this from top-level nodes only; a nested tween follows the clock of its
        // sequence.
        node->unscaled = unscaled;
    }
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (Node* node = Access::Resolve(*this)) {
        node->autoKill = autoKill;
    }
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    if (Node* node = Access::Resolve(*this)) {
        // The token tells when the object is gone; the address is what KillTarget compares.
        node->SetTarget(target.LifeToken(), &target);
    }
    return *this;
}

Tween& Tween::OnStart(TweenCallback callback) {
    if (Node* node = Access::Resolve(*this)) {
        node->onStart = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnUpdate(TweenCallback callback) {
    if (Node* node = Access::Resolve(*this)) {
        node->onUpdate = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnStepComplete(TweenCallback callback) {
    if (Node* node = Access::Resolve(*this)) {
        node->onStepComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnComplete(TweenCallback callback) {
    // Set from inside the running OnComplete, the new callback is kept, because Invoke restores
    // the old one only into an empty slot.
    if (Node* node = Access::Resolve(*this)) {
        node->onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnKill(TweenCallback callback) {
    if (Node* node = Access::Resolve(*this)) {
        node->onKill = std::move(callback);
    }
    return *this;
}

// The template body lives in this file while the inline From overloads in the header call it, so
// each value type needs its instantiation here.
template Tween& Tween::SetFrom<float>(float);
template Tween& Tween::SetFrom<Vector2>(Vector2);
template Tween& Tween::SetFrom<Vector3>(Vector3);
template Tween& Tween::SetFrom<Color>(Color);
template Tween& Tween::SetFrom<Quaternion>(Quaternion);

} // namespace Platform
