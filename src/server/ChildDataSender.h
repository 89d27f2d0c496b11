#pragma once
// ChildDataSender: sends the child's profile (application id, interface language, empty meta) with the
// access token until the server has accepted it once ("ChildDataSendStatus" = 1): only a 200 from the
// configured server counts. A failure is one log line naming the call and is retried at the next start.

#include "platform/core/Component.h"
#include "platform/net/Task.h"
#include "server/ServerModels.h"

namespace Corvelle::Server {

class ChildDataSender : public Platform::Component {
public:
    static constexpr const char* SEND_STATUS_KEY = "ChildDataSendStatus";

    static Platform::Task<void> SaveAsync(ChildModel childModel);
    static Platform::Task<bool> TrySaveRemotelyAsync(ChildModel childModel);

protected:
    void Start() override;
};

} // namespace Corvelle::Server
