#pragma once
// UrlOpener: opens web pages (http, https) and mail links (mailto) with the desktop's handler. Anything
// else (file:, custom schemes, text with spaces or control characters) is refused with a log line, so a
// setting can never make the app run a program or open a local file. An empty address (a setting left
// unset) is logged once per label and does nothing.

#include <functional>
#include <string>

namespace Platform {

class UrlOpener {
public:
    // True when the address was handed to the desktop.
    static bool Open(const std::string& url, const std::string& label = "link");
    static bool IsAllowed(const std::string& url);

    // Tests replace the desktop's handler (no browser opens in a test run).
    using Handler = std::function<bool(const std::string& url)>;
    static void SetHandlerForTest(Handler handler);
};

} // namespace Platform
