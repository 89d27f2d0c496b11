/*
 * Joins an id and a state into one dotted name, reusing recent compositions, and hands it to the
 * analytics client.
 */
#include "notify/AmplitudeLogger.h"

namespace Corvelle::Utils::LogUtils {

AmplitudeLogger::AmplitudeLogger(int limit) : _cachedEventLogs(limit) {}

void AmplitudeLogger::Log(const std::string& eventID, const std::string& eventState) {
    // The dotted name would not do as key: "a.b" with "c" and "a" with "b.c" both give a.b.c.
    std::string key = KeyOf(eventID, eventState);
    std::string name;
    if (!_cachedEventLogs.TryGetValue(key, name)) {
        name = eventID + "." + eventState;
        _cachedEventLogs.Add(key, name);
    }
    Platform::AnalyticsClient::Instance().LogEvent(name);
}

bool AmplitudeLogger::IsCached(const std::string& eventID, const std::string& eventState) const {
    std::string name;
    return _cachedEventLogs.TryGetValue(KeyOf(eventID, eventState), name);
}

void AmplitudeLogger::Log(const std::string& eventName) {
    Platform::AnalyticsClient::Instance().LogEvent(eventName);
}

} // namespace Corvelle::Utils::LogUtils
