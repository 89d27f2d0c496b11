#pragma once
// The component connection check: callbacks registered while a check runs share its result. After 0.1 s a
// GET of its probe address (a setting) with a 1 s time-out; connected only for an answer of exactly 204.
// When the component is disabled or destroyed meanwhile, the check stops and nobody is called back.

#include "platform/net/Task.h"
#include "platform/net/WebRequest.h"
#include "shell/Common/Singleton.h"

#include <functional>
#include <vector>

namespace Coloring1::Common::Internet {

class InternetConnectionChecker : public Singleton<InternetConnectionChecker> {
public:
    static constexpr float DELAY_SECONDS = 0.1f;
    static constexpr int TIMEOUT_MILLISECONDS = 1000;

    void CheckConnection(std::function<void(bool)> onConnectionAction);
    static Platform::HttpRequest CreateWebRequest();
    static bool HasConnection(const Platform::HttpResponse& request);
    bool IsChecking() const { return checkConnection.IsRunning(); }

protected:
    void OnDisable() override;

private:
    Platform::Routine Check();

    static inline std::vector<std::function<void(bool)>> onCheckConnection;
    Platform::RoutineHandle checkConnection;
};

} // namespace Coloring1::Common::Internet
