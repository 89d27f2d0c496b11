#pragma once

#include "server/IUrlGetter.h"

#include <memory>

namespace Corvelle::Server {

// The one URL getter of the process: the "URL Config" asset, loaded on first use and kept.
class UrlGetterFactory {
public:
    static const IUrlGetter& GetInstance();
    static std::shared_ptr<IUrlGetter> Create();
    // Replaces the instance (tests, or a settings file given on the command line); null reloads on next use.
    static void SetInstance(std::shared_ptr<IUrlGetter> getter);

private:
    static inline std::shared_ptr<IUrlGetter> _instance;
};

class UrlGetterExtension {
public:
    static std::string GetUrl(UrlType urlType);
    // The address when the endpoint is configured; otherwise logs once per process that the server is not
    // configured and gives an empty string, so that the caller sends nothing.
    static std::string GetConfiguredUrl(UrlType urlType);
};

} // namespace Corvelle::Server
