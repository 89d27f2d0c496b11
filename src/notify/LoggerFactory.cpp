/*
 * Builds the logger at the first request and keeps it until ResetForTest, which ends references
 * handed out before.
 */
#include "notify/LoggerFactory.h"

#include "notify/AmplitudeLogger.h"

namespace Corvelle::Utils::LogUtils {

ILogger& LoggerFactory::GetInstance() {
    if (!_instance) {
        _instance = Create();
    }
    return *_instance;
}

std::unique_ptr<ILogger> LoggerFactory::Create() {
    return std::make_unique<AmplitudeLogger>(CACHE_LIMIT);
}

} // namespace Corvelle::Utils::LogUtils
