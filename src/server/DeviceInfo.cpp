/*
 * Answers questions about the device and the app for server calls. The public getters pass a slot
 * and a lookup function to one helper, which fills the slot on first use and hands out a reference
 * to it afterwards. The lookups read preferences, build macros, uname or the locale variables, and
 * two text helpers shorten or translate what they find. The public IP address is the exception: it
 * is requested anew on each call and is not kept.
 */
#include "server/DeviceInfo.h"

#include "platform/core/Log.h"
#include "platform/net/WebClient.h"
#include "server/Guid.h"
#include "server/Preferences.h"
#include "server/UrlGetterFactory.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <sys/utsname.h>
#include <unordered_map>

#ifndef CG_APP_ID
// Used only when the build doesn't define its own; a replacement must also be a string literal.
#define CG_APP_ID "com.crayongarden.coloring"
#endif
#ifndef CG_APP_VERSION
#define CG_APP_VERSION "0.0.0"
#endif

namespace Nordwick::Utils {

namespace {

// An unset slot means not looked up yet, which differs from a lookup that gave an empty string.
struct Kept {
    std::optional<std::string> deviceId, appId, osVersion, language, appVer;
};

Kept& K() {
    static Kept kept;
    return kept;
}

// Tests the optional, not the text, so an empty result is kept too and not looked up again. If the
// lookup throws, the slot stays unset and the next call retries. There is no lock around the check
// and the fill.
const std::string& KeepOnce(std::optional<std::string>& slot, std::string (*lookup)()) {
    if (!slot) {
        slot = lookup();
    }
    return *slot;
}

// Takes the first variable that is set and not empty, in the POSIX order of precedence: LC_ALL
// overrides LC_MESSAGES, which overrides LANG.
std::string SystemLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            return value;
        }
    }
    return {};
}

} // namespace

const std::string& DeviceInfo::DeviceId() {
    return KeepOnce(K().deviceId, GetDeviceId);
}
const std::string& DeviceInfo::AppId() {
    return KeepOnce(K().appId, GetAppId);
}
const std::string& DeviceInfo::OSVersion() {
    return KeepOnce(K().osVersion, GetOperationSystemVersion);
}
const std::string& DeviceInfo::Language() {
    return KeepOnce(K().language, GetLanguage);
}
const std::string& DeviceInfo::AppVer() {
    return KeepOnce(K().appVer, GetAppVersion);
}
const std::string& DeviceInfo::OS() {
    static const std::string OS_NAME = "Android"; // what the server expects from every device
    return OS_NAME;
}

// An empty stored value counts as missing. The new id is written before it is returned, so the
// next process start finds the same one.
std::string DeviceInfo::GetDeviceId() {
    auto id = Corvelle::Server::Preferences::GetString(DEVICE_ID_KEY);
    if (id.empty()) {
        id = Corvelle::Server::NewGuid();
        Corvelle::Server::Preferences::SetString(DEVICE_ID_KEY, id);
    }
    return id;
}

std::string DeviceInfo::GetAppId() {
    return CG_APP_ID;
}

std::string DeviceInfo::GetOperationSystemVersion() {
    utsname name{};
    if (::uname(&name) != 0) {
        return "Linux";
    }
    // Gives, for example, "Linux 6.1.0"; with no "/" in it, the cut leaves the text whole.
    return CutOperatingSystemDescription(std::string(name.sysname) + " " + name.release);
}

std::string DeviceInfo::GetLanguage() {
    return LanguageNameOfLocale(SystemLocale());
}

std::string DeviceInfo::GetAppVersion() {
    return CG_APP_VERSION;
}

std::string DeviceInfo::CutOperatingSystemDescription(const std::string& description) {
    auto slash = description.find('/');
    // Below index 2 there would be no text left in front of the blank, and at index 0 the
    // subtraction below would wrap around. For "Linux 6 / x" the slash is at 8, so 7 characters
    // remain: "Linux 6".
    if (slash == std::string::npos || slash < 2) {
        return description;
    }
    return description.substr(0, slash - 1);
}

std::string DeviceInfo::LanguageNameOfLocale(const std::string& locale) {
    static const std::unordered_map<std::string, const char*> NAMES = {
        {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},        {"be", "Belarusian"},
        {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"cs", "Czech"},         {"da", "Danish"},
        {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
        {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},        {"el", "Greek"},
        {"he", "Hebrew"},        {"iw", "Hebrew"},        {"hu", "Hungarian"},     {"is", "Icelandic"},
        {"id", "Indonesian"},    {"in", "Indonesian"},    {"it", "Italian"},       {"ja", "Japanese"},
        {"ko", "Korean"},        {"lv", "Latvian"},       {"lt", "Lithuanian"},    {"nb", "Norwegian"},
        {"nn", "Norwegian"},     {"no", "Norwegian"},     {"pl", "Polish"},        {"pt", "Portuguese"},
        {"ro", "Romanian"},      {"ru", "Russian"},       {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"},
        {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"},        {"sl", "Slovenian"},
        {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},          {"tr", "Turkish"},
        {"uk", "Ukrainian"},     {"vi", "Vietnamese"},    {"hi", "Hindi"},
    };
    // language[_territory][.codeset][@modifier]
    auto end = locale.find_first_of("_-.@");
    // With no separator, end is npos and the whole locale is taken as the language.
    std::string language = locale.substr(0, end);
    for (auto& c : language) {
        // The cast to unsigned char matters: std::tolower is undefined for negative values other
        // than EOF.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Chinese is the one language whose name depends on what follows the code. "zh_TW.UTF-8"
    // leaves "TW.UTF-8", which starts with "TW" and so is traditional; plain "zh" leaves nothing
    // and is simplified. These prefixes are matched case-sensitively.
    if (language == "zh") {
        std::string rest = end == std::string::npos ? "" : locale.substr(end + 1);
        bool traditional = rest.rfind("TW", 0) == 0 || rest.rfind("HK", 0) == 0 || rest.rfind("MO", 0) == 0 ||
                           rest.rfind("Hant", 0) == 0;
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    auto found = NAMES.find(language);
    return found == NAMES.end() ? "Unknown" : found->second;
}

RuntimePlatformType DeviceInfo::RuntimePlatform() {
    return RuntimePlatformType::LinuxPlayer;
}

std::string DeviceInfo::PlatformName() {
    return "Linux";
}

int DeviceInfo::AndroidApiLevel() {
    return 0;
}

// tzset must run first, as it sets the global from the time zone settings. The sign is flipped:
// one hour east of UTC is stored as -3600 and returned as 3600.
std::chrono::seconds DeviceInfo::StandardUtcOffset() {
    ::tzset();
    // `timezone` is the standard offset in seconds west of UTC.
    return std::chrono::seconds(-::timezone);
}

std::string DeviceInfo::ParseIpEchoAnswer(const std::string& text) {
    auto colon = text.find(':');
    if (colon == std::string::npos) {
        // The min covers a colon at the very end: for "a:" colon + 2 is 3, past the size of 2, and
        // substr would throw. "a: b<c" gives "b".
        return {};
    }
    // Everything up to the next "<", so that an IPv6 address keeps its colons.
    auto rest = text.substr(std::min(colon + 2, text.size()));
    return rest.substr(0, rest.find('<'));
}

// Callers can't tell the causes of an empty result apart: no address configured, a failed request,
// or an answer without a colon.
Platform::Task<std::string> DeviceInfo::GetIPAddressAsync() {
    auto url = Corvelle::Server::UrlGetterFactory::GetInstance().IpEchoUrl();
    if (url.empty()) {
        Corvelle::Server::UrlGetterExtension::NoteNotConfigured("IP address lookup", "_ipEchoUrl",
                                                                "the registration sends an empty country");
        co_return std::string();
    }
    auto answer = co_await Platform::WebClient::Send(Platform::HttpRequest::Get(url));
    if (answer.IsError()) {
        Platform::Log::Warning("IP address lookup failed: " + answer.errorText);
        co_return std::string();
    }
    co_return ParseIpEchoAnswer(answer.body);
}

void DeviceInfo::ResetForTest() {
    // References handed out earlier must not be used after this, since the strings behind them are
    // destroyed. The stored device id stays in the preferences, so the next lookup finds it again.
    K() = Kept{};
}

} // namespace Nordwick::Utils
