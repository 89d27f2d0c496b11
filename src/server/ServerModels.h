#pragma once
// The bodies of device registration, child data and push token report. JSON member names are the field
// names, in this order.

#include "platform/net/Task.h"
#include "server/ModelJson.h"

#include <optional>
#include <string>

namespace Corvelle::Server {

struct DeviceModel {
    std::string deviceId;
    std::string appId;
    std::string os;
    std::string version;
    std::string lang;
    std::string country;
    std::string customId;
    std::string appVersion;

    // The model of this device (cached after the first success); `country` is the public address when an
    // IP-echo address is set, else empty.
    static Platform::Task<DeviceModel> Create();
    // Forgets the cached model (tests).
    static void ResetForTest();
};

// No members: written as {}.
struct MetaModel {};

struct ChildModel {
    std::string appId;
    std::string language;
    MetaModel meta;
};

struct PushNotificationTokenModel {
    std::string deviceToken;
    std::string projectId;
    std::string platform;
    std::string deviceId;
    std::string deviceTimeZone;

    PushNotificationTokenModel() = default;
    PushNotificationTokenModel(std::string deviceToken, std::string platform, std::string deviceTimeZone);
};

void to_json(ModelJson::Json& json, const DeviceModel& model);
void from_json(const ModelJson::Json& json, DeviceModel& model);
void to_json(ModelJson::Json& json, const MetaModel& model);
void from_json(const ModelJson::Json& json, MetaModel& model);
void to_json(ModelJson::Json& json, const ChildModel& model);
void from_json(const ModelJson::Json& json, ChildModel& model);
void to_json(ModelJson::Json& json, const PushNotificationTokenModel& model);
void from_json(const ModelJson::Json& json, PushNotificationTokenModel& model);

} // namespace Corvelle::Server
