/*
 * Reads settings files into one process-wide map of dotted names to strings and copies some of
 * them into Constants. The Known table steers the whole path: it says which names are accepted,
 * which are groups, which are checked as addresses and which have a mirror. Load works in two
 * halves: reading, parsing and Collect fill local lists only, and the loop at its end alone writes
 * the shared state. Get and Find read the map, not the mirrors.
 */
#include "shell/Settings/AppSettings.h"

#include "shell/Common/Constants.h"
#include "shell/Settings/AddressCheck.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/RegularFile.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <optional>
#include <utility>

namespace Coloring1::Common {
namespace {

using Platform::Log;

struct Setting {
    const char* key;
    std::string* constant;                                 // mirrored into Constants, or nullptr
    // An entry that gives just a key and a constant is checked as a web address. A value that is
    // no address has to pass std::nullopt, as AMPLITUDE_API_KEY does.
    std::optional<AddressKind> address = AddressKind::Web; // none: not an address (a key)
};

// Every key the application knows. Later features add theirs here (and in docs/settings.md).
const std::vector<Setting>& Known() {
    // Built on the first call and never changed after, so the pointers FindKnown hands out stay
    // valid.
    static const std::vector<Setting> known = {
        {"readOnlyBlogs", &Constants::readOnlyBlogs},
        {"FAQ", &Constants::FAQ},
        {"privacyAndPolicy", &Constants::privacyAndPolicy},
        {"termsAndCondition", &Constants::termsAndCondition},
        {"youtubeLink", &Constants::youtubeLink},
        {"facebookLink", &Constants::facebookLink},
        {"instagramLink", &Constants::instagramLink},
        {"contactUsMail", &Constants::contactUsMail, AddressKind::Mail},
        {"appLinkAndroid", &Constants::appLinkAndroid},
        {"appLinkiOS", &Constants::appLinkiOS},
        {"appLinkAndroidCorvelle", &Constants::appLinkAndroidCorvelle},
        {"appLinkiOSCorvelle", &Constants::appLinkiOSCorvelle},
        {"AMPLITUDE_API_KEY", nullptr, std::nullopt},
        {"analyticsUploadUrl", nullptr},
        {"URL Config._stagingServerBaseUrl", nullptr},
        {"URL Config._serverBaseUrl", nullptr},
        {"URL Config._urls.UserAdd", nullptr, AddressKind::ServerPath},
        {"URL Config._urls.UserUpdate", nullptr, AddressKind::ServerPath},
        {"URL Config._urls.Token", nullptr, AddressKind::ServerPath},
        {"URL Config._urls.Notification", nullptr, AddressKind::ServerPath},
        {"URL Config._urls.Email", nullptr, AddressKind::ServerPath},
        {"URL Config._ipEchoUrl", nullptr},
        {"URL Config._connectionProbeUrl", nullptr},
        {"URL Config._componentProbeUrl", nullptr},
    };
    return known;
}

std::map<std::string, std::string, std::less<>>& Values() {
    // std::less<> lets Find look up a string_view without building a std::string first.
    static std::map<std::string, std::string, std::less<>> values;
    return values;
}

const Setting* FindKnown(std::string_view key) {
    for (const auto& setting : Known()) {
        if (key == setting.key) {
            return &setting;
        }
    }
    return nullptr;
}

// An object of known keys ("URL Config", "URL Config._urls").
bool IsGroup(std::string_view name) {
    for (const auto& setting : Known()) {
        std::string_view key = setting.key;
        // "URL Config" is a group because "URL Config._serverBaseUrl" is longer and has a dot at
        // index 10; "URL" is not, since index 3 holds a space. The size test comes first to keep
        // that index in range.
        if (key.size() > name.size() && key.substr(0, name.size()) == name && key[name.size()] == '.') {
            return true;
        }
    }
    return false;
}

// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or values above U+10FFFF.
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte tell how many bytes follow: 0xC3 gives 1, while 0x80, a
        // continuation byte out of place, gives -1.
        int extra = byte < 0x80 ? 0 : (byte >> 5) == 0x6 ? 1 : (byte >> 4) == 0xE ? 2 : (byte >> 3) == 0x1E ? 3 : -1;
        // The sign is tested before the sum, which would wrap with -1. The second test catches a
        // sequence cut off by the end of the text.
        if (extra < 0 || i + extra >= text.size()) {
            return false;
        }
        // The mask keeps the payload bits of the first byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3 more
        // bytes. For C3 A9 that leaves 3, and the loop makes it (3 << 6) | 0x29 = 0xE9.
        char32_t code = extra == 0 ? byte : byte & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr char32_t SMALLEST[] = {0, 0x80, 0x800, 0x10000};
        // SMALLEST holds the least value that needs each length. C0 80 decodes to 0, below 0x80,
        // so it is refused as overlong.
        if (code < SMALLEST[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

// The file's text when it can be used; otherwise the reason it is refused.
Platform::ErrorOr<std::string> ReadBounded(const std::filesystem::path& file) {
    // The limit passed is one byte above what is allowed, so a file that is too long can be told
    // from one of exactly 65536 bytes, which passes.
    auto read = Platform::RegularFile::ReadIfPresent(file, AppSettings::MAX_FILE_BYTES + 1);
    if (read.IsError()) {
        return read.GetError().Within("Settings file refused, keeping the previous settings");
    }
    // A missing file is no read error, so it comes back as an empty optional and gets its own
    // message here.
    if (!*read) {
        return Platform::Error("Settings file not found: " + file.string());
    }
    std::string text = std::move(**read);
    if (text.size() > AppSettings::MAX_FILE_BYTES) {
        return Platform::Error("Settings file is larger than " + std::to_string(AppSettings::MAX_FILE_BYTES / 1024) +
                               " KiB, keeping the previous settings: " + file.string());
    }
    if (!IsUtf8(text)) {
        return Platform::Error("Settings file is not UTF-8 text, keeping the previous settings: " + file.string());
    }
    return text;
}

// Checks every member of `object` (named under `prefix`) and collects the known ones. An error when the file
// must be refused.
Platform::ErrorOr<void> Collect(const nlohmann::json& object, const std::string& prefix,
                                std::vector<std::pair<std::string, std::string>>& values,
                                std::vector<std::string>& unknown) {
    for (const auto& [key, value] : object.items()) {
        std::string name = prefix.empty() ? key : prefix + "." + key;
        // A dot inside a key would let a flat key pose as a member of a group.
        if (key.find('.') != std::string::npos) {
            unknown.push_back(name);
        } else if (IsGroup(name)) {
            // Groups are tested before plain keys, so "URL Config": "x" refuses the file instead
            // of passing as an unknown key.
            if (!value.is_object()) {
                return Platform::Error("Setting '" + name + "' must be an object");
            }
            // The recursion goes into known groups only, here "URL Config" and its "_urls". An
            // unknown object is noted by name and not entered.
            CG_TRY(Collect(value, name, values, unknown));
        } else if (const Setting* known = FindKnown(name)) {
            if (!value.is_string()) {
                return Platform::Error("Setting '" + name + "' must be a string");
            }
            auto text = value.get<std::string>();
            if (known->address) {
                if (auto problem = AddressCheck::Problem(text, *known->address)) {
                    return Platform::Error("Setting '" + name + "' is not a usable address: " + *problem);
                }
            }
            // On an error further on, the pairs gathered so far stay in the list; the caller has
            // to drop them.
            values.emplace_back(name, std::move(text));
        } else {
            unknown.push_back(name);
        }
    }
    return {};
}

// Why `text` does not parse, with the byte where the parser stopped; asked again only once it has failed.
template <class Callback> std::string ParseProblem(const std::string& text, Callback callback) {
    // Load parses with exceptions off and learns only that the text failed. This second pass turns
    // them on to get the message and position.
    try {
        auto parsed = nlohmann::json::parse(text, callback, true);
        (void)parsed;
    } catch (const nlohmann::json::parse_error& error) {
        // The library counts bytes from 1: in "{x" it stops at byte 2, reported as offset 1.
        return std::string(error.what()) + " (byte offset " + std::to_string(error.byte - 1) + ")";
    } catch (const nlohmann::json::exception& error) {
        return error.what();
    }
    return "no cause given";
}

} // namespace

Platform::ErrorOr<void> AppSettings::LoadDefaults(const std::filesystem::path* overrideFile) {
    // An error here is held back, not returned at once, so the override file still gets its turn.
    auto shipped = Load(Platform::Paths::AssetsPath() / "config" / "settings.json");
    if (!overrideFile) {
        return shipped;
    }
    auto given = Load(*overrideFile); // also when the shipped file was refused
    if (shipped.IsError() && given.IsError()) {
        return Platform::Error(shipped.GetError().Message() + "; " + given.GetError().Message());
    }
    // At most one of the two failed by now. If neither did, `given` carries the success.
    return shipped.IsError() ? shipped : given;
}

Platform::ErrorOr<void> AppSettings::Load(const std::filesystem::path& file) {
    auto text = CG_TRY(ReadBounded(file));
    int deepest = 0;
    auto measure = [&deepest](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        if (event == nlohmann::json::parse_event_t::object_start ||
            event == nlohmann::json::parse_event_t::array_start) {
            // The parser passes depth 0 for the top value, hence the + 1. With MAX_DEPTH 8, an
            // eighth level arrives as depth 7 and is kept; a ninth arrives as 8 and is dropped.
            deepest = std::max(deepest, depth + 1);
            return depth + 1 <= MAX_DEPTH; // too deep: dropped at once, so it never grows in memory
        }
        return true;
    };
    nlohmann::json document = nlohmann::json::parse(text, measure, false);
    // This has to come before the other checks: a dropped branch can leave a document that still
    // looks well formed, and its settings would vanish without a word.
    if (deepest > MAX_DEPTH) {
        return Platform::Error("Settings file nests deeper than " + std::to_string(MAX_DEPTH) +
                               " levels, keeping the previous settings: " + file.string());
    }
    // With exceptions off, a syntax error shows only as a discarded value. An empty file ends here
    // too.
    if (document.is_discarded()) {
        return Platform::Error("Settings file " + file.string() + " is not JSON (" + ParseProblem(text, measure) +
                               "), keeping the previous settings");
    }
    if (!document.is_object()) {
        return Platform::Error("Settings file " + file.string() + " holds " + document.type_name() +
                               ", not a JSON object, keeping the previous settings");
    }
    // Check everything first, so a file with a bad value changes nothing.
    std::vector<std::pair<std::string, std::string>> values;
    std::vector<std::string> unknown;
    if (auto collected = Collect(document, "", values, unknown); collected.IsError()) {
        return Platform::Error(collected.GetError().Message() + ", keeping the previous settings: " + file.string());
    }
    // Warnings wait until the whole file has passed, so a refused file gives its error alone.
    for (const auto& name : unknown) {
        Log::Warning("Unknown setting '" + name + "' in " + file.string());
    }
    for (auto& [key, value] : values) {
        // The mirror is copied before the move below empties `value`. Keys the file does not name
        // keep their earlier values, which is how an override lies over the shipped file.
        if (const Setting* setting = FindKnown(key); setting && setting->constant) {
            *setting->constant = value;
        }
        Values()[key] = std::move(value);
    }
    return {};
}

// Unset and "" look the same here; Find tells them apart. The static string gives the returned
// reference something lasting to refer to.
const std::string& AppSettings::Get(std::string_view key) {
    static const std::string empty;
    const std::string* value = Find(key);
    return value ? *value : empty;
}

// The pointer leads into the map: a later Load may change the text behind it, and Clear makes it
// dangle.
const std::string* AppSettings::Find(std::string_view key) {
    auto it = Values().find(key);
    return it == Values().end() ? nullptr : &it->second;
}

// Lists the table in its own order, whether or not a key has a value.
std::vector<std::string> AppSettings::Keys() {
    std::vector<std::string> keys;
    for (const auto& setting : Known()) {
        keys.emplace_back(setting.key);
    }
    return keys;
}

// Empties both stores, so that no mirrored constant outlives its map entry. Constants that no file
// had set are emptied as well.
void AppSettings::Clear() {
    Values().clear();
    for (const auto& setting : Known()) {
        if (setting.constant) {
            setting.constant->clear();
        }
    }
}

} // namespace Coloring1::Common
