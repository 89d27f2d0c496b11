/*
 * Maps MailData to and from JSON and plugs it into the server's model converter. Writing and
 * reading use the same three member names, so a renamed member must change in both functions.
 */
#include "parental/Mail/MailData.h"

#include "server/ModelMembers.h"

namespace Coloring1::ParentalZone::Mail {

using Corvelle::Server::ReadMember;

void to_json(Corvelle::Server::ModelJson::Json& json, const MailData& data) {
    json["mailName"] = data.mailName;
    json["name"] = data.name;
    json["platform"] = data.platform;
}

void from_json(const Corvelle::Server::ModelJson::Json& json, MailData& data) {
    ReadMember(json, "mailName", data.mailName);
    ReadMember(json, "name", data.name);
    ReadMember(json, "platform", data.platform);
}

} // namespace Coloring1::ParentalZone::Mail

namespace Corvelle::Server {

using Coloring1::ParentalZone::Mail::MailData;

std::string ModelConverter<MailData>::Convert(const MailData& data) const {
    return ModelJson::Write([&](ModelJson::Json& json) { to_json(json, data); });
}

MailData ModelConverter<MailData>::Convert(std::string_view text) const {
    MailData value;
    try {
        ModelJson::Read(text, [&](const ModelJson::Json& json) { from_json(json, value); });
    } catch (const ModelJsonError&) {
        // If the error comes after some members were read, the reset drops them, and the caller
        // gets empty strings instead of a half-filled value.
        value = {};
    }
    return value;
}

} // namespace Corvelle::Server
