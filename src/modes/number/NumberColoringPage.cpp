/*
 * Reads a color-by-number page from JSON. The base class parses its part first, then the required
 * marker list and the optional bucket list are filled entry by entry. Small readers check one
 * value each and return false on a bad one; Parse turns that into an error text and stops at the
 * first failure. The lists therefore count only when Parse returns true.
 */
#include "modes/number/NumberColoringPage.h"

#include <cstdio>

namespace Coloring1::Modes::Number {

using Platform::Color;

namespace {

// On a missing key or a value that is not a number, `out` keeps what it had.
bool ReadNumber(const nlohmann::json& json, const char* key, float& out) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_number()) {
        return false;
    }
    out = it->get<float>();
    return true;
}

bool ReadColorArray(const nlohmann::json& json, Color& out) {
    if (!json.is_array() || json.size() != 4) {
        return false;
    }
    // Values are gathered here first, so `out` changes only when all four are numbers.
    float values[4];
    for (std::size_t i = 0; i < 4; ++i) {
        if (!json[i].is_number()) {
            return false;
        }
        values[i] = json[i].get<float>();
    }
    out = {values[0], values[1], values[2], values[3]};
    return true;
}

// The marker's grey: "grayColor", or "grayByte" / 255.
bool ReadGray(const nlohmann::json& entry, Color& out) {
    // "grayColor" wins when present: if it is malformed the marker fails, with no fallback to
    // "grayByte".
    if (auto it = entry.find("grayColor"); it != entry.end()) {
        return ReadColorArray(*it, out);
    }
    float byte = 0;
    if (!ReadNumber(entry, "grayByte", byte)) {
        return false;
    }
    // Byte 51 gives 51 / 255 = 0.2 in red, green and blue, with full alpha.
    float v = byte / 255.0f;
    out = {v, v, v, 1};
    return true;
}

bool ReadHex(const nlohmann::json& json, Color& out) {
    if (!json.is_string()) {
        return false;
    }
    const std::string& text = json.get_ref<const std::string&>();
    unsigned r = 0, g = 0, b = 0;
    // The length check is needed because %2x also accepts a single digit: "#12345" would scan as
    // 12, 34 and 5. A full "#ff8000" gives 255, 128 and 0.
    if (text.size() != 7 || std::sscanf(text.c_str(), "#%2x%2x%2x", &r, &g, &b) != 3) {
        return false;
    }
    out = Color::FromBytes(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b));
    return true;
}

} // namespace

void NumberColoringPage::Register() {
    PageConfig::RegisterKind(NUMBER_PAGE_KIND, [] { return std::make_shared<NumberColoringPage>(); });
}

bool NumberColoringPage::Parse(const nlohmann::json& json, std::string& error) {
    if (!ColoringPageConfig::Parse(json, error)) {
        return false;
    }
    // Emptied first, so parsing the same object again does not append to the earlier lists.
    _numbersPageParameters.clear();
    _buckets.clear();
    auto markers = json.find("numbersPageParameters");
    if (markers == json.end() || !markers->is_array()) {
        error = "\"numbersPageParameters\" is missing or not a list";
        return false;
    }
    for (std::size_t i = 0; i < markers->size(); ++i) {
        const auto& entry = (*markers)[i];
        float number = 0;
        Platform::Vector2 position;
        Color gray;
        // Equals entry.end() for a non-object entry or a missing position; the condition below
        // compares it with the end before dereferencing it, so keep that order.
        auto where = entry.is_object() ? entry.find("position") : entry.end();
        // A number outside 1 to 7 is kept so that the indices of the others stay; placing skips it.
        if (!entry.is_object() || !ReadNumber(entry, "number", number) || where == entry.end() || !where->is_array() ||
            where->size() != 2 || !(*where)[0].is_number() || !(*where)[1].is_number() || !ReadGray(entry, gray)) {
            error = "marker " + std::to_string(i) +
                    " of \"numbersPageParameters\" needs a number, a position [x, y]"
                    " and a grey";
            return false;
        }
        position = {(*where)[0].get<float>(), (*where)[1].get<float>()};
        // The cast drops any fraction, so 3.7 becomes marker 3. Every accepted entry is appended,
        // which keeps list position equal to the JSON index that MarkerKey uses.
        _numbersPageParameters.emplace_back(static_cast<int>(number), position, gray);
    }
    // A page without "buckets" is valid and ends with an empty list; a value of another type is an
    // error.
    if (auto buckets = json.find("buckets"); buckets != json.end()) {
        if (!buckets->is_array()) {
            error = "\"buckets\" is not a list";
            return false;
        }
        for (const auto& entry : *buckets) {
            NumberBucket bucket;
            float number = 0;
            auto grays = entry.is_object() ? entry.find("grayColors") : entry.end();
            // contains("color") has to come before entry["color"], because reading a missing key
            // from a const JSON object is undefined.
            if (!entry.is_object() || !ReadNumber(entry, "number", number) || !entry.contains("color") ||
                !ReadHex(entry["color"], bucket.color) || grays == entry.end() || !grays->is_array()) {
                error = "a bucket needs a number, a color \"#rrggbb\" and its grey tones";
                return false;
            }
            bucket.number = static_cast<int>(number);
            for (const auto& value : *grays) {
                Color gray;
                if (!ReadColorArray(value, gray)) {
                    error = "a grey tone of bucket " + std::to_string(bucket.number) + " is not [r, g, b, a]";
                    return false;
                }
                bucket.grayColors.push_back(gray);
            }
            _buckets.push_back(std::move(bucket));
        }
    }
    return true;
}

// Returns a copy, so changing it does not touch the page. If two buckets share a number, the first
// in list order is found.
std::optional<NumberBucket> NumberColoringPage::BucketOf(int number) const {
    for (const NumberBucket& bucket : _buckets) {
        if (bucket.number == number) {
            return bucket;
        }
    }
    return std::nullopt;
}

} // namespace Coloring1::Modes::Number
