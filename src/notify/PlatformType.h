#pragma once

#include <cstdint>

namespace Corvelle::Notifications {

// The platform a push token belongs to, as the server knows it.
enum class PlatformType : std::int32_t { None = 0, Android = 1, IOS = 2 };

} // namespace Corvelle::Notifications
