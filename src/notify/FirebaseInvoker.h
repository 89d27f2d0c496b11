#pragma once
// FirebaseInvoker: starts the push-messaging service when it starts and raises OnFirebasePrepared once the
// service reports itself available. Any other status leaves the app without push messages for this run
// (the desktop stand-in says so itself); a failed check writes two lines, the error and its inner error.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/net/Task.h"

namespace Corvelle::Notifications {

class FirebaseInvoker : public Platform::Component {
public:
    static constexpr const char* WAKE_ERROR = "Firebase wake exception: ";
    static constexpr const char* WAKE_INNER_ERROR = "Firebase wake inner exception: ";

    Platform::Event<> OnFirebasePrepared;

    Platform::Task<> WakeAsync();

protected:
    void Start() override;
};

} // namespace Corvelle::Notifications
