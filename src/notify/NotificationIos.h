#pragma once
// NotificationIos: marks the object that the iOS build's notification set-up belongs to; it does nothing
// of its own.

#include "platform/core/Component.h"

namespace Corvelle::Notifications {

class NotificationIos : public Platform::Component {};

} // namespace Corvelle::Notifications
