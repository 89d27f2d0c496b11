/*
 * Pushes a lambda that calls the virtual OnBack, so an override replaces the default onBack call.
 */
#include "platform/input/BackKeyHandler.h"

namespace Platform {

void BackKeyHandler::OnEnable() {
    _back = BackKey::Push(TypeName() + " on " + Path(), [this] { OnBack(); });
}

void BackKeyHandler::OnDisable() {
    _back.Pop();
}

void BackKeyHandler::OnBack() {
    if (onBack) {
        onBack();
    }
}

} // namespace Platform
