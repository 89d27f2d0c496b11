#pragma once

#include <string>

namespace Corvelle::Server {

// A random GUID made on first use and kept for good under "Custom User Id".
class CustomUserId {
public:
    static constexpr const char* KEY = "Custom User Id";
    static std::string GetCustomUserId();
};

} // namespace Corvelle::Server
