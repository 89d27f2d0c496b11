#pragma once
// The keys this folder keeps in the platform preference store ("Device Id", "Custom User Id",
// "ChildDataSendStatus"), behind one seam so that tests can clear them.

#include <string>
#include <string_view>

namespace Corvelle::Server {

class Preferences {
public:
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    // False when the store refused the value.
    static bool SetInt(std::string_view key, int value);
    static void DeleteKey(std::string_view key);
    static void ClearForTest();
};

} // namespace Corvelle::Server
