#pragma once
// MailData: the body of a subscription to the maker's mailing list. `name` carries the e-mail address and
// `mailName` the person's name, as the server expects. JSON members are the fields, in this order.

#include "server/ModelJson.h"

#include <string>

namespace Coloring1::ParentalZone::Mail {

struct MailData {
    std::string mailName;
    std::string name;
    std::string platform;
};

void to_json(Corvelle::Server::ModelJson::Json& json, const MailData& data);
void from_json(const Corvelle::Server::ModelJson::Json& json, MailData& data);

} // namespace Coloring1::ParentalZone::Mail

namespace Corvelle::Server {

// The answer to a subscription is judged by its status alone: a 200 whose body is not a MailData ("OK",
// an empty body) still means the server took it, so reading the body never fails the call.
template <> class ModelConverter<Coloring1::ParentalZone::Mail::MailData> {
public:
    std::string Convert(const Coloring1::ParentalZone::Mail::MailData& data) const;
    Coloring1::ParentalZone::Mail::MailData Convert(std::string_view text) const;
};

} // namespace Corvelle::Server
