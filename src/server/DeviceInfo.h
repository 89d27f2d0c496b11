#pragma once
// DeviceInfo: who is talking to the server. Each value is looked up once per process and kept.
//
// On the desktop: DeviceId is a random identifier made on first start and kept in the preference store
// (never a hardware, network or account identifier); OS stays "Android" because the server expects it;
// OSVersion comes from uname; Language is the locale's language as a one-word English name; AppId and
// AppVer come from the build. The running platform is "Linux", so code for "every other platform" applies.

#include "platform/net/Task.h"

#include <chrono>
#include <string>

namespace Nordwick::Utils {

enum class RuntimePlatformType { Android, IPhonePlayer, LinuxPlayer, WindowsPlayer, OSXPlayer };

class DeviceInfo {
public:
    static constexpr const char* DEVICE_ID_KEY = "Device Id";

    static const std::string& DeviceId();
    static const std::string& AppId();
    static const std::string& OSVersion();
    static const std::string& Language();
    static const std::string& AppVer();
    static const std::string& OS();

    static std::string GetDeviceId();
    static std::string GetAppId();
    static std::string GetOperationSystemVersion();
    static std::string GetLanguage();
    static std::string GetAppVersion();

    // The description cut before its first "/" (and the blank in front of it) when the "/" stands at
    // index 2 or later; otherwise the whole text.
    static std::string CutOperatingSystemDescription(const std::string& description);
    // "de_DE.UTF-8" -> "German", "zh_TW" -> "ChineseTraditional", "C" or unknown -> "Unknown".
    static std::string LanguageNameOfLocale(const std::string& locale);

    static RuntimePlatformType RuntimePlatform();
    static std::string PlatformName();
    // 0 off Android.
    static int AndroidApiLevel();
    // The device's standard (non-daylight-saving) offset from UTC, east positive.
    static std::chrono::seconds StandardUtcOffset();

    // The device's public address from the IP-echo setting; empty when the setting is empty (no lookup
    // is made) or the lookup failed (logged).
    static Platform::Task<std::string> GetIPAddressAsync();
    // The address out of an IP-echo answer: after the first ":" and its following character, before "<".
    static std::string ParseIpEchoAnswer(const std::string& text);

    // Forgets the kept values (tests).
    static void ResetForTest();
};

} // namespace Nordwick::Utils
