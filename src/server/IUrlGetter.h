#pragma once

#include "server/UrlType.h"

#include <string>

namespace Corvelle::Server {

class IUrlGetter {
public:
    virtual ~IUrlGetter() = default;
    // The full address of the endpoint; throws std::out_of_range when the endpoint has no path.
    virtual std::string GetUrl(UrlType url) const = 0;
    // Base address and path are both set: the endpoint can be called.
    virtual bool IsConfigured(UrlType url) const = 0;
    // The endpoint's name ("UserUpdate") for an address this getter gives, else empty: what log lines say
    // in place of the address.
    virtual std::string CallName(const std::string&) const { return {}; }
    // Addresses outside the server (settings; empty means "do not ask").
    virtual std::string IpEchoUrl() const { return {}; }
    virtual std::string ConnectionProbeUrl() const { return {}; }
    virtual std::string ComponentProbeUrl() const { return {}; }
};

} // namespace Corvelle::Server
