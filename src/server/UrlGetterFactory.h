#pragma once

#include "server/IUrlGetter.h"

#include <memory>
#include <string>

namespace Corvelle::Server {

// The one URL getter of the process: the "URL Config" asset with the settings' "URL Config" object over it,
// loaded on first use and kept.
class UrlGetterFactory {
public:
    static const IUrlGetter& GetInstance();
    static std::shared_ptr<IUrlGetter> Create();
    // Replaces the instance (tests); null reloads on next use.
    static void SetInstance(std::shared_ptr<IUrlGetter> getter);

private:
    static inline std::shared_ptr<IUrlGetter> _instance;
};

class UrlGetterExtension {
public:
    static std::string GetUrl(UrlType urlType);
    // The address when the endpoint is configured; otherwise an empty string, so that the caller sends
    // nothing, and the first time for each endpoint a log line that names it.
    static std::string GetConfiguredUrl(UrlType urlType);
    // Logs once per process (until SetInstance) that `call` is off because `members` are empty.
    static void NoteNotConfigured(const std::string& call, const std::string& members, const std::string& consequence);
    // What a log line calls the endpoint at `url`: its UrlType name, or "Server call" for an address the
    // configuration does not give.
    static std::string CallName(const std::string& url);
};

} // namespace Corvelle::Server
