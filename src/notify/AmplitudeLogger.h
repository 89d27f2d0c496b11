#pragma once
// AmplitudeLogger: events to the analytics client. Composed names are kept for the last `limit` pairs, so
// that frequent events are not rebuilt; the cache never changes what is sent.

#include "notify/ILogger.h"
#include "persistence/LimitDictionary.h"

#include "platform/device/AnalyticsClient.h"

namespace Corvelle::Utils::LogUtils {

class AmplitudeLogger : public ILogger {
public:
    // Events go to the client's shared instance, looked up at each event: the instance is remade when it is
    // reset, and a kept reference would outlive it.
    explicit AmplitudeLogger(int limit);

    void Log(const std::string& eventID, const std::string& eventState) override;
    void Log(const std::string& eventName) override;

    std::size_t CachedCount() const { return _cachedEventLogs.Count(); }
    bool IsCached(const std::string& eventID, const std::string& eventState) const;

private:
    static std::string KeyOf(const std::string& eventID, const std::string& eventState) {
        return eventID + '\0' + eventState;
    }

    // Keyed by eventID and eventState joined with a NUL, which no name contains.
    Persistence::LimitDictionary<std::string, std::string> _cachedEventLogs;
};

} // namespace Corvelle::Utils::LogUtils
