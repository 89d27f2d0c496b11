#include "platform/tween/Tween.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/TweenAccess.h"
#include "platform/tween/TweenTimeline.h"

#include <algorithm>

namespace Platform {

using TweenCore::Access;
using TweenCore::Node;
using TweenCore::NodeKind;
using TweenCore::TweenPool;

namespace {

void SetTargetOn(Node& node, const Object& target) {
    node.life = target.LifeToken();
    node.targetId = &target;
    node.hasTarget = true;
}

// Controls of a nested tween would fight its sequence; only Kill is allowed on it.
bool Controllable(const Node& node, const char* what) {
    if (node.IsNested()) {
        Log::Warning(std::string("Tween: ") + what + " has no effect on a tween inside a sequence");
        return false;
    }
    return true;
}

template <TweenValue T>
Tween Start(const Object* target, Getter<T>&& getter, Setter<T>&& setter, T end, float duration) {
    if (!getter || !setter) {
        Log::Error("Tween: a tween needs a getter and a setter");
        return {};
    }
    Node& node = TweenPool::Instance().Acquire(NodeKind::Tweener);
    node.duration = std::max(0.0f, duration);
    node.length = node.duration;
    auto& track = node.track.emplace<TweenCore::Track<T>>();
    track.get = std::move(getter);
    track.set = std::move(setter);
    track.end = end;
    if (target) {
        SetTargetOn(node, *target);
    }
    return Access::MakeTween(node);
}

} // namespace

template <TweenValue T>
Tween Tween::To(std::type_identity_t<Getter<T>> getter, std::type_identity_t<Setter<T>> setter, T end, float duration) {
    return Start<T>(nullptr, std::move(getter), std::move(setter), end, duration);
}

template <TweenValue T>
Tween Tween::To(const Object& target, std::type_identity_t<Getter<T>> getter, std::type_identity_t<Setter<T>> setter,
                T end, float duration) {
    return Start<T>(&target, std::move(getter), std::move(setter), end, duration);
}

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
    if (!node->TargetGone()) {
        TweenPool::Busy busy(TweenPool::Instance());
        track->set(value);
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (Node* node = Access::Resolve(*this)) {
        node->ease = ease;
        node->overshoot = overshoot;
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
        node->speedBased = speedBased && !node->IsNested();
    }
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (Node* node = Access::Resolve(*this)) {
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
        SetTargetOn(*node, target);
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

void Tween::Play() {
    if (Node* node = Access::Resolve(*this); node && Controllable(*node, "Play")) {
        node->playing = true;
    }
}

void Tween::Pause() {
    if (Node* node = Access::Resolve(*this); node && Controllable(*node, "Pause")) {
        node->playing = false;
    }
}

void Tween::Restart(bool includeDelay) {
    Node* node = Access::Resolve(*this);
    if (!node || !Controllable(*node, "Restart")) {
        return;
    }
    TweenPool& pool = TweenPool::Instance();
    TweenPool::Busy busy(pool);
    ++node->version;
    if (!TweenCore::Rewind(pool, *node)) {
        return;
    }
    node->time = includeDelay ? 0.0 : node->delay;
    node->playing = true;
}

void Tween::Complete() {
    Node* node = Access::Resolve(*this);
    if (!node || !Controllable(*node, "Complete")) {
        return;
    }
    TweenPool& pool = TweenPool::Instance();
    TweenPool::Busy busy(pool);
    TweenCore::Complete(pool, *node);
}

void Tween::Kill(bool complete) {
    Node* node = Access::Resolve(*this);
    if (!node) {
        return;
    }
    TweenPool& pool = TweenPool::Instance();
    TweenPool::Busy busy(pool);
    if (complete && !node->IsNested()) {
        TweenCore::Complete(pool, *node);
    }
    if (Node* still = Access::Resolve(*this)) {
        pool.Kill(*still, true);
    }
}

#define CG_TWEEN_VALUE(T)                                                                                              \
    template Tween Tween::To<T>(Getter<T>, Setter<T>, T, float);                                                       \
    template Tween Tween::To<T>(const Object&, Getter<T>, Setter<T>, T, float);                                        \
    template Tween& Tween::SetFrom<T>(T);
CG_TWEEN_VALUE(float)
CG_TWEEN_VALUE(Vector2)
CG_TWEEN_VALUE(Vector3)
CG_TWEEN_VALUE(Color)
CG_TWEEN_VALUE(Quaternion)
#undef CG_TWEEN_VALUE

bool Tween::IsActive() const {
    return Access::Resolve(*this) != nullptr;
}

bool Tween::IsPlaying() const {
    const Node* node = Access::Resolve(*this);
    if (!node || node->complete) {
        return false;
    }
    while (node->IsNested()) {
        node = &TweenPool::Instance().At(node->parent);
    }
    return node->playing && !node->complete;
}

bool Tween::IsComplete() const {
    const Node* node = Access::Resolve(*this);
    return node && node->complete;
}

float Tween::Duration(bool includeLoops) const {
    const Node* node = Access::Resolve(*this);
    if (!node) {
        return 0;
    }
    if (!includeLoops) {
        return node->length;
    }
    return node->loops < 0 ? -1.0f : node->length * static_cast<float>(node->loops);
}

float Tween::Elapsed() const {
    const Node* node = Access::Resolve(*this);
    return node ? static_cast<float>(std::max(0.0, node->time - node->delay)) : 0.0f;
}

int Tween::CompletedLoops() const {
    const Node* node = Access::Resolve(*this);
    return node ? node->completedLoops : 0;
}

} // namespace Platform
