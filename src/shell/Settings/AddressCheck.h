#pragma once
// AddressCheck: what a setting that holds an address may hold. Addresses come from files outside the app
// (settings, the URL configuration) and end up opened by the system or sent to by the web client, so only
// the plain forms are taken: an absolute http or https address, a path on the server, or a bare e-mail
// address, each without control or direction characters and bounded in length.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Coloring1::Common {

enum class AddressKind {
    Web,        // "https://host/…" or "http://host/…"
    ServerPath, // "/user/add": a path appended as it stands to the server's base address
    Mail,       // "help@example.org": opened as a mailto link
};

class AddressCheck {
public:
    static constexpr std::size_t MAX_LENGTH = 2048;

    // None when `value` is a sound address of `kind` (or empty: unset); otherwise why it is not.
    static std::optional<std::string> Problem(std::string_view value, AddressKind kind);
};

} // namespace Coloring1::Common
