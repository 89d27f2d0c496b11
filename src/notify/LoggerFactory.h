#pragma once
// LoggerFactory: the process's one event logger, over the analytics client's shared instance, made on first
// use.

#include "notify/ILogger.h"

#include <memory>

namespace Corvelle::Utils::LogUtils {

class LoggerFactory {
public:
    static constexpr int CACHE_LIMIT = 10;

    static ILogger& GetInstance();
    // Drops the logger (tests that reset the analytics client).
    static void ResetForTest() { _instance.reset(); }

private:
    static std::unique_ptr<ILogger> Create();
    static inline std::unique_ptr<ILogger> _instance;
};

} // namespace Corvelle::Utils::LogUtils
