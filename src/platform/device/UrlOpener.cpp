/*
 * Opens a web or mail address outside the app after checking it. Open() drops an empty address,
 * lets IsAllowed() judge the rest and passes what is left to the current handler, SDL_OpenURL
 * unless a test has replaced it.
 */
#include "platform/device/UrlOpener.h"

#include "platform/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace Platform {
namespace {

UrlOpener::Handler& CurrentHandler() {
    static UrlOpener::Handler handler = [](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0) {
            Log::Error(std::string("The link could not be opened: ") + SDL_GetError());
            return false;
        }
        return true;
    };
    return handler;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

bool UrlOpener::IsAllowed(const std::string& url) {
    if (url.size() > 4096) {
        return false;
    }
    for (unsigned char c : url) {
        // Refuses spaces, control characters and DEL; bytes above 0x7F pass.
        if (c <= 0x20 || c == 0x7F) {
            return false;
        }
    }
    std::string lower = Lower(url);
    auto starts = [&](const char* prefix) { return lower.rfind(prefix, 0) == 0; };
    if (starts("mailto:")) {
        return url.size() > 7;
    }
    return (starts("https://") && url.size() > 8) || (starts("http://") && url.size() > 7);
}

bool UrlOpener::Open(const std::string& url, const std::string& label) {
    if (url.empty()) {
        static std::set<std::string> told;
        // insert() reports whether the label is new, so the line appears once per label.
        if (told.insert(label).second) {
            Log::Info("No address is set for " + label + "; nothing to open");
        }
        return false;
    }
    if (!IsAllowed(url)) {
        Log::Warning("Refused to open " + label + ": only http, https and mailto addresses are opened");
        return false;
    }
    Log::Info("Opening " + label);
    return CurrentHandler()(url);
}

void UrlOpener::SetHandlerForTest(Handler handler) {
    // Copied on the first call, before the handler is replaced, so null can bring it back.
    static const Handler original = CurrentHandler();
    CurrentHandler() = handler ? std::move(handler) : original;
}

} // namespace Platform
