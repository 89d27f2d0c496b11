/*
 * Turns model objects into JSON text and back through callbacks, and times into UTC text and back.
 * Write and Read own the document while the callback fills or reads it. FormatDateTime and
 * ParseDateTime both count fractions in ticks of 100 ns, so up to seven digits survive the round
 * trip.
 */
#include "persistence/JsonText.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdio>

namespace Persistence {

std::string JsonText::Write(const Fill& fill, int indent, std::string_view typeName) {
    Json body;
    fill(body);
    Json out = body;
    if (!typeName.empty() && body.is_object()) {
        // Json keeps insertion order, so the body is copied behind "$type" to make that the first
        // member. A body that is not an object has no members and is written without the type
        // name.
        out = Json::object();
        out["$type"] = std::string(typeName);
        for (auto& [key, value] : body.items()) {
            out[key] = value;
        }
    }
    // With `replace`, invalid UTF-8 in a string becomes a replacement character instead of making
    // dump throw. An indent of -1 gives one compact line.
    return out.dump(indent, ' ', false, Json::error_handler_t::replace);
}

// `take` runs inside the try, so a missing member or wrong type found by a model is reported like
// a syntax error. It may have filled part of its target by then.
Platform::ErrorOr<void> JsonText::Read(std::string_view text, const Take& take) {
    try {
        take(Json::parse(text));
        return {};
    } catch (const Json::exception& error) {
        return Platform::Error(error.what());
    } catch (const ConvertError& error) {
        return Platform::Error(error.what());
    }
}

std::string JsonText::FormatDateTime(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    auto ticks = duration_cast<duration<std::int64_t, std::ratio<1, 10000000>>>(time.time_since_epoch());
    auto days = floor<std::chrono::days>(time);
    year_month_day date{days};
    hh_mm_ss clock{floor<seconds>(time - days)};
    auto fraction = ticks.count() % 10000000;
    // Before 1970 the remainder is negative while days and clock are floored. Half a second before
    // the epoch gives -5000000, corrected to 5000000, and prints as 1969-12-31T23:59:59.5Z.
    if (fraction < 0) {
        fraction += 10000000;
    }
    char buffer[48];
    int n = std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                          static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                          static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                          static_cast<int>(clock.seconds().count()));
    std::string text(buffer, static_cast<std::size_t>(n));
    if (fraction != 0) {
        std::snprintf(buffer, sizeof buffer, ".%07lld", static_cast<long long>(fraction));
        std::string digits(buffer);
        while (digits.back() == '0') {
            digits.pop_back();
        }
        text += digits;
    }
    return text + "Z";
}

std::optional<std::chrono::system_clock::time_point> JsonText::ParseDateTime(std::string_view text) {
    using namespace std::chrono;
    auto number = [&](std::size_t at, std::size_t digits, int& out) {
        if (at + digits > text.size()) {
            return false;
        }
        auto result = std::from_chars(text.data() + at, text.data() + at + digits, out);
        return result.ec == std::errc() && result.ptr == text.data() + at + digits;
    };
    int y, mo, d, h, mi, s;
    // The length test must come before the fixed positions are indexed.
    if (!number(0, 4, y) || text.size() < 19 || text[4] != '-' || !number(5, 2, mo) || text[7] != '-' ||
        !number(8, 2, d) || (text[10] != 'T' && text[10] != ' ') || !number(11, 2, h) || text[13] != ':' ||
        !number(14, 2, mi) || text[16] != ':' || !number(17, 2, s)) {
        return std::nullopt;
    }
    year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    if (!date.ok() || h > 23 || mi > 59 || s > 60) {
        return std::nullopt;
    }
    std::size_t at = 19;
    std::int64_t ticks = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        int digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            if (digits < 7) {
                ticks = ticks * 10 + (text[at] - '0');
            }
            ++digits;
            ++at;
        }
        // Scales short fractions to seven digits: ".25" reads as 25 and becomes 2500000. Digits
        // after the seventh were skipped above.
        for (; digits < 7; ++digits) {
            ticks *= 10;
        }
    }
    minutes offset{0};
    // Text that ends here, without a zone, counts as UTC.
    if (at < text.size()) {
        if (text[at] == 'Z' && at + 1 == text.size()) {
            at += 1;
        } else if ((text[at] == '+' || text[at] == '-') && text.size() == at + 6 && text[at + 3] == ':') {
            int oh, om;
            if (!number(at + 1, 2, oh) || !number(at + 4, 2, om)) {
                return std::nullopt;
            }
            offset = minutes(oh * 60 + om) * (text[at] == '-' ? -1 : 1);
            at = text.size();
        } else {
            return std::nullopt;
        }
    }
    // Local time minus its offset is UTC: 12:00+02:00 becomes 10:00. A second of 60 rolls into the
    // next minute.
    auto time = sys_days(date) + hours(h) + minutes(mi) + seconds(s) - offset;
    // The clock's ticks reach only from about 1678 to 2262: a date beyond them is no date it can hold.
    constexpr auto LIMIT = duration_cast<seconds>(system_clock::duration::max()) - seconds(1);
    // Compared in whole seconds, before the cast to the finer clock ticks could overflow; the
    // second held back in LIMIT leaves room for the fraction.
    if (time.time_since_epoch() > LIMIT || time.time_since_epoch() < -LIMIT) {
        return std::nullopt;
    }
    return time_point_cast<system_clock::duration>(time) +
           duration_cast<system_clock::duration>(duration<std::int64_t, std::ratio<1, 10000000>>(ticks));
}

} // namespace Persistence
