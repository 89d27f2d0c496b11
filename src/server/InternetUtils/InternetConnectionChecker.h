#pragma once
// The asynchronous connection check before a user action that needs the network: a GET of the probe
// address (a setting; an endpoint answering 204) with a 2 s time-out. Never fails: every failure is false.

#include "platform/net/Task.h"
#include "platform/net/WebRequest.h"

namespace Corvelle::Utils::InternetUtils {

struct InternetConstants {
    static constexpr double InternetConnectionTimeOut = 2; // seconds
};

namespace Checker {

class InternetConnectionChecker {
public:
    static Platform::Task<bool> CheckConnection();
    static Platform::HttpRequest CreateWebRequest();
    // No network error and no HTTP error; the status is not compared with 204.
    static bool HasConnection(const Platform::HttpResponse& request);
};

} // namespace Checker
} // namespace Corvelle::Utils::InternetUtils
