#pragma once
// DeviceInfoSender: registers the device with the server every time it starts. The send is a task of its
// own and goes on after the component's scene is gone; an error ends it as an unobserved task error.

#include "platform/core/Component.h"
#include "platform/net/Task.h"

namespace Corvelle::Server {

class DeviceInfoSender : public Platform::Component {
public:
    static Platform::Task<void> SendAsync();

protected:
    void Start() override;
};

} // namespace Corvelle::Server
