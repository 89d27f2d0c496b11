#include "shell/Settings/AddressCheck.h"

#include <algorithm>
#include <cctype>

namespace Coloring1::Common {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

// A character that changes how the text is shown or read rather than what it says: controls, spaces,
// and the direction marks and overrides (U+200E, U+200F, U+202A-U+202E, U+2066-U+2069).
std::optional<std::string> HiddenCharacter(std::string_view value) {
    for (std::size_t i = 0; i < value.size(); ++i) {
        auto byte = static_cast<unsigned char>(value[i]);
        if (byte <= 0x20 || byte == 0x7F) {
            return byte == 0x20 ? "it holds a space" : "it holds a control character";
        }
        if (byte == 0xE2 && i + 2 < value.size()) {
            auto b1 = static_cast<unsigned char>(value[i + 1]);
            auto b2 = static_cast<unsigned char>(value[i + 2]);
            bool marks = b1 == 0x80 && (b2 == 0x8E || b2 == 0x8F || (b2 >= 0xAA && b2 <= 0xAE));
            bool isolates = b1 == 0x81 && b2 >= 0xA6 && b2 <= 0xA9;
            if (marks || isolates) {
                return "it holds a text direction character";
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> WebProblem(std::string_view value) {
    std::size_t schemeEnd = 0;
    if (StartsWithNoCase(value, "https://")) {
        schemeEnd = 8;
    } else if (StartsWithNoCase(value, "http://")) {
        schemeEnd = 7;
    } else {
        return "it is not an absolute http or https address";
    }
    auto hostEnd = value.find_first_of("/?#", schemeEnd);
    auto host = value.substr(schemeEnd, hostEnd == std::string_view::npos ? value.npos : hostEnd - schemeEnd);
    if (host.empty() || host.find('\\') != std::string_view::npos) {
        return "it names no host";
    }
    return std::nullopt;
}

// A path is appended to the base address as it stands ("…/api" + "v1/add"), so it must not be able to
// start a new address or move the host: no "//" in front, no scheme, no user part, no backslash.
std::optional<std::string> PathProblem(std::string_view value) {
    if (value.substr(0, 2) == "//" || value.find("://") != std::string_view::npos ||
        value.find('@') != std::string_view::npos || value.find('\\') != std::string_view::npos) {
        return "it is not a path on the server";
    }
    return std::nullopt;
}

std::optional<std::string> MailProblem(std::string_view value) {
    auto at = value.find('@');
    if (at == 0 || at == std::string_view::npos || at + 1 == value.size() ||
        value.find('@', at + 1) != std::string_view::npos) {
        return "it is not an e-mail address";
    }
    auto domain = value.substr(at + 1);
    bool plainDomain = std::all_of(domain.begin(), domain.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
    });
    // '?' and '&' would add headers or a body to the mail link.
    if (!plainDomain || value.substr(0, at).find_first_of("?&:/\\") != std::string_view::npos) {
        return "it is not an e-mail address";
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> AddressCheck::Problem(std::string_view value, AddressKind kind) {
    if (value.empty()) {
        return std::nullopt;
    }
    if (value.size() > MAX_LENGTH) {
        return "it is longer than " + std::to_string(MAX_LENGTH) + " bytes";
    }
    if (auto hidden = HiddenCharacter(value)) {
        return hidden;
    }
    switch (kind) {
    case AddressKind::Web:
        return WebProblem(value);
    case AddressKind::ServerPath:
        return PathProblem(value);
    case AddressKind::Mail:
        return MailProblem(value);
    }
    return std::nullopt;
}

} // namespace Coloring1::Common
