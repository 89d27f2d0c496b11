/*
 * Forwards each static call to the single TweenPool instance and keeps no state of its own; Kill
 * passes the target on by address, so it picks out that very object and not an equal one.
 */
#include "platform/tween/Tweens.h"

#include "platform/tween/TweenPool.h"

namespace Platform {

using TweenCore::TweenPool;

void Tweens::Update(float scaledSeconds, float unscaledSeconds) {
    TweenPool::Instance().Update(scaledSeconds, unscaledSeconds);
}

void Tweens::Install() {
    TweenPool::Instance().Install();
}

int Tweens::Kill(const Object& target, bool complete) {
    return TweenPool::Instance().KillTarget(&target, complete);
}

int Tweens::KillAll(bool complete) {
    return TweenPool::Instance().KillAll(complete);
}

int Tweens::ActiveCount() {
    return TweenPool::Instance().ActiveCount();
}

void Tweens::Reserve(std::size_t count) {
    TweenPool::Instance().Reserve(count);
}

std::size_t Tweens::PoolSize() {
    return TweenPool::Instance().Size();
}

} // namespace Platform
