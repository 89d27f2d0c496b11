#pragma once

#include <string>

namespace Corvelle::Utils::LogUtils {

// Where usage events go. Names are plain text; no event carries properties.
class ILogger {
public:
    virtual ~ILogger() = default;
    // Logs eventID + "." + eventState.
    virtual void Log(const std::string& eventID, const std::string& eventState) = 0;
    // Logs a name that is already whole ("Animals content").
    virtual void Log(const std::string& eventName) = 0;
};

} // namespace Corvelle::Utils::LogUtils
