/*
 * Creates tweens and controls them through handles. Start fills a pooled node with the duration,
 * the typed track and the target, and returns a handle to it. The other methods first resolve
 * their handle to that node; when this gives null, the controls do nothing and the queries return
 * false or 0. A tween inside a sequence follows its sequence, so of the controls only Kill works
 * on it.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/tween/TweenAccess.h"
#include "platform/tween/TweenTimeline.h"

#include <algorithm>

namespace Platform {

using TweenCore::Access;
using TweenCore::Node;
using TweenCore::NodeKind;
using TweenCore::TweenPool;

namespace {

// Controls of a nested tween would fight its sequence; only Kill is allowed on it.
bool Controllable(const Node& node, const char* what) {
    if (node.IsNested()) {
        Log::Warning(std::string("Tween: ") + what + " has no effect on a tween inside a sequence");
        return false;
    }
    return true;
}

// Without both functions no node is taken and an empty handle comes back. A negative duration
// becomes 0. `length` starts equal to `duration`, and Duration reports `length`.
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
        node.SetTarget(target->LifeToken(), target);
    }
    return Access::MakeTween(node);
}

} // namespace

// type_identity_t keeps T from being deduced from the functions, so lambdas convert to Getter and
// Setter. The body is in this source file, so other files can link only to the types instantiated
// below; a new value type needs both overloads there.
template <TweenValue T>
Tween Tween::To(std::type_identity_t<Getter<T>> getter, std::type_identity_t<Setter<T>> setter, T end, float duration) {
    return Start<T>(nullptr, std::move(getter), std::move(setter), end, duration);
}

template <TweenValue T>
Tween Tween::To(const Object& target, std::type_identity_t<Getter<T>> getter, std::type_identity_t<Setter<T>> setter,
                T end, float duration) {
    return Start<T>(&target, std::move(getter), std::move(setter), end, duration);
}

// The value types of TweenValue.
template Tween Tween::To<float>(Getter<float>, Setter<float>, float, float);
template Tween Tween::To<float>(const Object&, Getter<float>, Setter<float>, float, float);
template Tween Tween::To<Vector2>(Getter<Vector2>, Setter<Vector2>, Vector2, float);
template Tween Tween::To<Vector2>(const Object&, Getter<Vector2>, Setter<Vector2>, Vector2, float);
template Tween Tween::To<Vector3>(Getter<Vector3>, Setter<Vector3>, Vector3, float);
template Tween Tween::To<Vector3>(const Object&, Getter<Vector3>, Setter<Vector3>, Vector3, float);
template Tween Tween::To<Color>(Getter<Color>, Setter<Color>, Color, float);
template Tween Tween::To<Color>(const Object&, Getter<Color>, Setter<Color>, Color, float);
template Tween Tween::To<Quaternion>(Getter<Quaternion>, Setter<Quaternion>, Quaternion, float);
template Tween Tween::To<Quaternion>(const Object&, Getter<Quaternion>, Setter<Quaternion>, Quaternion, float);

// Sets only the flag; the time stays, so playing goes on from where Pause left it.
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
    // When Rewind reports false, the node is not written to again.
    if (!TweenCore::Rewind(pool, *node)) {
        return;
    }
    // The node's time includes the delay. With a delay of 2, starting at 2 skips the wait, and
    // Elapsed reads 0 either way.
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
    // For a nested tween `complete` is ignored and it is killed where it stands.
    if (complete && !node->IsNested()) {
        TweenCore::Complete(pool, *node);
    }
    // Completing may already have ended the tween, so the handle is resolved again instead of
    // reusing `node`.
    if (Node* still = Access::Resolve(*this)) {
        pool.Kill(*still, true);
    }
}

bool Tween::IsActive() const {
    return Access::Resolve(*this) != nullptr;
}

bool Tween::IsPlaying() const {
    const Node* node = Access::Resolve(*this);
    if (!node || node->complete) {
        return false;
    }
    // A nested tween has no say of its own: the climb ends at the outermost sequence, whose flags
    // decide. A nested tween that is itself complete was already answered with false above.
    while (node->IsNested()) {
        node = &TweenPool::Instance().At(node->parent);
    }
    return node->playing && !node->complete;
}

// False also for a handle that no longer resolves; IsActive tells the two cases apart.
bool Tween::IsComplete() const {
    const Node* node = Access::Resolve(*this);
    return node && node->complete;
}

// The delay is not counted. A length of 2 with 3 loops gives 6 when loops are included; endless
// loops give -1.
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

// Time since the delay ended: with a delay of 1, a node time of 0.5 gives 0 and a time of 3 gives
// 2.
float Tween::Elapsed() const {
    const Node* node = Access::Resolve(*this);
    return node ? static_cast<float>(std::max(0.0, node->time - node->delay)) : 0.0f;
}

int Tween::CompletedLoops() const {
    const Node* node = Access::Resolve(*this);
    return node ? node->completedLoops : 0;
}

} // namespace Platform
