/*
 * Passes a component's naming to its owner, its enabling to Lifecycle and its routines to
 * RoutineScheduler. The calls that go through the owner need a component already attached to an
 * object.
 */
#include "platform/core/Component.h"

#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/TypeName.h"

namespace Platform {

Component::~Component() = default;

Transform& Component::transform() const {
    return _owner->transform();
}

const std::string& Component::Name() const {
    return _owner->Name();
}

std::string Component::Path() const {
    return _owner->Path();
}

std::string Component::TypeName() const {
    return DottedTypeName(typeid(*this));
}

void Component::SetEnabled(bool enabled) {
    // Setting the same value again stops here, so Lifecycle hears only of changes.
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    Lifecycle::SetEnabled(*this, enabled);
}

// Tells whether OnEnable has run without a later OnDisable, so it can be false while enabled() is
// true.
bool Component::IsActiveAndEnabled() const {
    return _enabledCalled;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_owner->ActiveInHierarchy() || IsDestroyed()) {
        Log::Error("Routine couldn't be started because the object '" + _owner->Name() + "' is inactive", this);
        return {};
    }
    return RoutineScheduler::Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    handle.Stop();
}

void Component::StopAllRoutines() {
    RoutineScheduler::StopAllOf(this);
}

} // namespace Platform
