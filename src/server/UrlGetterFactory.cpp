#include "server/UrlGetterFactory.h"

#include "platform/core/EnumName.h"
#include "platform/core/Log.h"
#include "server/UrlConfig.h"

namespace Corvelle::Server {

namespace {
bool s_notConfiguredLogged = false;
}

const IUrlGetter& UrlGetterFactory::GetInstance() {
    if (!_instance) {
        _instance = Create();
    }
    return *_instance;
}

std::shared_ptr<IUrlGetter> UrlGetterFactory::Create() {
    return UrlConfig::Load();
}

void UrlGetterFactory::SetInstance(std::shared_ptr<IUrlGetter> getter) {
    _instance = std::move(getter);
    s_notConfiguredLogged = false;
}

std::string UrlGetterExtension::GetUrl(UrlType urlType) {
    return UrlGetterFactory::GetInstance().GetUrl(urlType);
}

std::string UrlGetterExtension::GetConfiguredUrl(UrlType urlType) {
    const auto& getter = UrlGetterFactory::GetInstance();
    if (getter.IsConfigured(urlType)) {
        return getter.GetUrl(urlType);
    }
    if (!s_notConfiguredLogged) {
        s_notConfiguredLogged = true;
        Platform::Log::Info("Server is not configured (URL Config): " + Platform::EnumName(urlType) +
                            " and the other server calls send nothing");
    }
    return {};
}

} // namespace Corvelle::Server
