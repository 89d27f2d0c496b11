/*
 * Holds the current push service in one replaceable slot and implements its two versions: the
 * desktop one, which answers after a frame that no service is available, and the test double,
 * which returns or throws what its fields say and posts raised events to the main thread.
 */
#include "platform/device/PushMessaging.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"

#include <stdexcept>

namespace Platform {
namespace {

std::shared_ptr<IPushMessaging>& Slot() {
    static std::shared_ptr<IPushMessaging> service = std::make_shared<DesktopPushMessaging>();
    return service;
}

} // namespace

IPushMessaging& PushMessaging::Current() {
    return *Slot();
}

void PushMessaging::SetForTest(std::shared_ptr<IPushMessaging> service) {
    // The slot is never left null, which Current() relies on. A reference from Current() stays
    // valid only while something still owns that service.
    Slot() = service ? std::move(service) : std::make_shared<DesktopPushMessaging>();
}

Task<DependencyStatus> DesktopPushMessaging::CheckAndFixDependenciesAsync() {
    static bool told = false;
    if (!told) {
        told = true;
        Log::Info(NOT_AVAILABLE_LINE);
    }
    co_await Tasks::NextFrame();
    co_return DependencyStatus::UnavailableOther;
}

Task<DependencyStatus> PushMessagingDouble::CheckAndFixDependenciesAsync() {
    co_await Tasks::NextFrame();
    if (!failWith.empty() && !innerError.empty()) {
        try {
            // Thrown and caught at once because throw_with_nested nests the exception being
            // handled.
            throw std::runtime_error(innerError);
        } catch (...) {
            std::throw_with_nested(std::runtime_error(failWith));
        }
    }
    if (!failWith.empty()) {
        throw std::runtime_error(failWith);
    }
    co_return status;
}

void PushMessagingDouble::RaiseToken(std::string token) {
    // The double outlives the posted work in tests; a real service lives for the whole process.
    MainThread::Post([this, token = std::move(token)] { TokenReceived.Invoke(token); });
}

void PushMessagingDouble::RaiseMessage(PushMessage message) {
    MainThread::Post([this, message = std::move(message)] { MessageReceived.Invoke(message); });
}

} // namespace Platform
