/*
 * Builds the request bodies from device data and converts them to and from JSON.
 * DeviceModel::Create collects the device's values, waits for the country value and caches the
 * finished model. The to_json and from_json overloads are what ModelConverter calls, so each model
 * posted through it needs its pair here.
 */
#include "server/ServerModels.h"

#include "platform/device/localization/Localization.h"
#include "server/CustomUserId.h"
#include "server/DeviceInfo.h"
#include "server/ModelMembers.h"

namespace Corvelle::Server {

using Nordwick::Utils::DeviceInfo;

namespace {
// The model of the first successful DeviceModel::Create, for the rest of the process.
std::optional<DeviceModel> _cachedDeviceModel;
} // namespace

void DeviceModel::ResetForTest() {
    _cachedDeviceModel.reset();
}

Platform::Task<DeviceModel> DeviceModel::Create() {
    // Later calls get a copy of the first model, so a language or custom id that changes
    // afterwards does not show up in it until the process restarts.
    if (_cachedDeviceModel) {
        co_return *_cachedDeviceModel;
    }
    // The app's current language, as the child data says it; the system's only when no language loaded.
    auto language = Platform::Localization::CurrentLanguage();
    // The values are matched to the fields by position, so their order must follow the struct's
    // declaration. The empty braces hold the place of country, which is filled in below.
    DeviceModel model{DeviceInfo::DeviceId(),
                      DeviceInfo::AppId(),
                      DeviceInfo::OS(),
                      DeviceInfo::OSVersion(),
                      language.empty() ? DeviceInfo::Language() : language,
                      {},
                      CustomUserId::GetCustomUserId(),
                      DeviceInfo::AppVer()};
    // The cache is set after this wait, so if the wait throws, nothing is cached and the next
    // Create starts again. An empty country is cached like any other value.
    model.country = co_await DeviceInfo::GetIPAddressAsync();
    _cachedDeviceModel = model;
    co_return model;
}

// The caller gives the token, platform and time zone; the project and device ids are read from
// DeviceInfo at construction.
PushNotificationTokenModel::PushNotificationTokenModel(std::string token, std::string platformName,
                                                       std::string timeZone)
    : deviceToken(std::move(token)), projectId(DeviceInfo::AppId()), platform(std::move(platformName)),
      deviceId(DeviceInfo::DeviceId()), deviceTimeZone(std::move(timeZone)) {}

// The ordered JSON type writes members in the order of these assignments, and the strings are the
// names the server sees.
void to_json(ModelJson::Json& json, const DeviceModel& m) {
    json["deviceId"] = m.deviceId;
    json["appId"] = m.appId;
    json["os"] = m.os;
    json["version"] = m.version;
    json["lang"] = m.lang;
    json["country"] = m.country;
    json["customId"] = m.customId;
    json["appVersion"] = m.appVersion;
}
// Absent and null members leave the field as it was. Starting from an empty model,
// {"deviceId":"a","os":null} gives deviceId "a" and the other fields empty.
void from_json(const ModelJson::Json& json, DeviceModel& m) {
    ReadMember(json, "deviceId", m.deviceId);
    ReadMember(json, "appId", m.appId);
    ReadMember(json, "os", m.os);
    ReadMember(json, "version", m.version);
    ReadMember(json, "lang", m.lang);
    ReadMember(json, "country", m.country);
    ReadMember(json, "customId", m.customId);
    ReadMember(json, "appVersion", m.appVersion);
}
void to_json(ModelJson::Json& json, const MetaModel&) {
    // A fresh Json value is null and would be written as null; assigning an empty object makes it
    // {}.
    json = ModelJson::Json::object();
}
void from_json(const ModelJson::Json&, MetaModel&) {}
void to_json(ModelJson::Json& json, const ChildModel& m) {
    json["appId"] = m.appId;
    json["language"] = m.language;
    // The index creates a null "meta" member, which the MetaModel overload then turns into {} in
    // place.
    to_json(json["meta"], m.meta);
}
// An answer's "meta" is not read, as MetaModel has no fields to fill.
void from_json(const ModelJson::Json& json, ChildModel& m) {
    ReadMember(json, "appId", m.appId);
    ReadMember(json, "language", m.language);
}
void to_json(ModelJson::Json& json, const PushNotificationTokenModel& m) {
    json["deviceToken"] = m.deviceToken;
    json["projectId"] = m.projectId;
    json["platform"] = m.platform;
    json["deviceId"] = m.deviceId;
    json["deviceTimeZone"] = m.deviceTimeZone;
}
void from_json(const ModelJson::Json& json, PushNotificationTokenModel& m) {
    ReadMember(json, "deviceToken", m.deviceToken);
    ReadMember(json, "projectId", m.projectId);
    ReadMember(json, "platform", m.platform);
    ReadMember(json, "deviceId", m.deviceId);
    ReadMember(json, "deviceTimeZone", m.deviceTimeZone);
}

} // namespace Corvelle::Server
