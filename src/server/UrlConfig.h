#pragma once
// UrlConfig: the data asset "URL Config" (assets/config/URL Config.json). Every address is a setting of the
// deployment and empty by default; with no server configured nothing is sent.
//
//   { "_stagingServerBaseUrl": "", "_serverBaseUrl": "https://host", "_urls": { "UserAdd": "/user/add", ... },
//     "_ipEchoUrl": "", "_connectionProbeUrl": "", "_componentProbeUrl": "" }
//
// `_urls` is keyed by the UrlType member names. The probe addresses must answer 204; the IP-echo address,
// when set, is asked for the device's public address (sent as `country`); empty means no lookup.
// A settings file's "URL Config" object overrides the asset member by member (UrlGetterFactory::Create).

#include "server/IUrlGetter.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Corvelle::Server {

class UrlConfig final : public IUrlGetter {
public:
    static constexpr const char* RESOURCE_NAME = "config/URL Config";

    // An empty configuration when the asset is missing or broken (logged).
    static std::shared_ptr<UrlConfig> Load();
    // Throws std::invalid_argument on text that is not such an object.
    static std::shared_ptr<UrlConfig> Parse(const std::string& text);

    // `member` as in a settings file: "_serverBaseUrl", "_urls.UserAdd", "_ipEchoUrl"; false when unknown.
    bool Override(std::string_view member, std::string value);

    // Base address followed directly by the endpoint's path: no separator is added.
    std::string GetUrl(UrlType url) const override;
    bool IsConfigured(UrlType url) const override;
    std::string CallName(const std::string& url) const override;
    const std::string& GetPrefixUrl() const { return _serverBaseUrl; }

    std::string IpEchoUrl() const override { return _ipEchoUrl; }
    std::string ConnectionProbeUrl() const override { return _connectionProbeUrl; }
    std::string ComponentProbeUrl() const override { return _componentProbeUrl; }

private:
    std::string _stagingServerBaseUrl;
    std::string _serverBaseUrl;
    std::map<UrlType, std::string> _urls;
    std::string _ipEchoUrl;
    std::string _connectionProbeUrl;
    std::string _componentProbeUrl;
};

} // namespace Corvelle::Server
