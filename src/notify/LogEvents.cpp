/*
 * Configures the analytics client from the app settings and starts it. Awake checks the upload
 * address and the key with the two static tests and reports a rejected value by its setting's name
 * alone. The client is initialized last, after its options and address are set, and only with a
 * well-formed key.
 */
#include "notify/LogEvents.h"

#include "notify/LoggerFactory.h"
#include "shell/Settings/AppSettings.h"

#include "platform/core/Log.h"
#include "platform/device/AnalyticsClient.h"

#include <algorithm>

namespace Corvelle::Utils::LogUtils {

using Coloring1::Common::AppSettings;
using Platform::AnalyticsClient;
using Platform::Log;

bool LogEvents::IsApiKey(const std::string& key) {
    // Uppercase digits are refused too: a key with "A" in it fails where "a" passes.
    return key.size() == 32 &&
           std::all_of(key.begin(), key.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool LogEvents::IsUploadUrl(const std::string& url) {
    if (url.starts_with("https://")) {
        // The scheme alone is 8 characters long, so at least one more must follow it.
        return url.size() > 8;
    }
    for (const char* local : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
        std::string prefix = local;
        // The prefix must be followed by the end, a port or a path, or longer host names would
        // match too: localhost:8080 passes, localhostel does not.
        if (url.starts_with(prefix) &&
            (url.size() == prefix.size() || url[prefix.size()] == ':' || url[prefix.size()] == '/')) {
            return true;
        }
    }
    return false;
}

void LogEvents::Awake() {
    if (s_started) {
        return; // once per run, however often the scene that carries it loads
    }
    s_started = true;
    // The desktop is not an old Android device: the start never stands down for the platform's age.
    auto& client = AnalyticsClient::Instance();
    client.SetLogOutputEnabled(true);
    client.SetTrackSessionEvents(true);
    client.EnableCoppaControl();

    const std::string& url = AppSettings::Get(UPLOAD_URL_SETTING);
    // An empty setting goes to the client as it is, without a warning; only a filled-in address is
    // tested.
    if (url.empty() || IsUploadUrl(url)) {
        client.SetUploadUrl(url);
    } else {
        Log::Warning(std::string("Analytics upload address (") + UPLOAD_URL_SETTING +
                     ") is not https: no event leaves this device");
    }

    const std::string& key = AppSettings::Get(API_KEY_SETTING);
    if (key.empty()) {
        Log::Info(std::string("Analytics API key (") + API_KEY_SETTING + ") is not set: no event leaves this device");
    } else if (!IsApiKey(key)) {
        Log::Warning(std::string("Analytics API key (") + API_KEY_SETTING +
                     ") is not 32 lowercase hexadecimal digits: no event leaves this device");
    } else {
        client.Initialize(key);
    }

    // Runs after each of the key branches, so the event is logged even when the client was not
    // initialized.
    LoggerFactory::GetInstance().Log(USER_PROPERTIES);
    client.UploadEvents();
}

} // namespace Corvelle::Utils::LogUtils
