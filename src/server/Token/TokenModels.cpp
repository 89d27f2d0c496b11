/*
 * Turns the token request, answer and stored token into JSON and back, and decides which tokens
 * may be used. Both directions write the same member names, so a stored token reads back as it was
 * saved. Expiry times travel as text: FormatUtc writes them and ParseUtc reads them, both working
 * in ticks of 100 nanoseconds for the fraction of a second. ParseUtc accepts more forms than
 * FormatUtc writes, and throws ModelJsonError on text it cannot read.
 */
#include "server/Token/TokenModels.h"

#include "server/ModelMembers.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace Corvelle::Server::Token {

void to_json(ModelJson::Json& json, const TokenRequestData& data) {
    json["appId"] = data.appId;
    json["deviceId"] = data.deviceId;
}
void from_json(const ModelJson::Json& json, TokenRequestData& data) {
    ReadMember(json, "appId", data.appId);
    ReadMember(json, "deviceId", data.deviceId);
}
void to_json(ModelJson::Json& json, const TokenResponseData& data) {
    json["token"] = data.token;
}
void from_json(const ModelJson::Json& json, TokenResponseData& data) {
    ReadMember(json, "token", data.token);
}
void to_json(ModelJson::Json& json, const TokenData& data) {
    json["Token"] = data.Token;
    json["ExpiresIn"] = FormatUtc(data.ExpiresIn);
}
void from_json(const ModelJson::Json& json, TokenData& data) {
    ReadMember(json, "Token", data.Token);
    std::string expires;
    ReadMember(json, "ExpiresIn", expires);
    // An empty expiry becomes the clock's epoch, which TokenRepository::IsValidToken treats as
    // long expired, so such a token is not used. Text that is present but malformed throws
    // instead.
    data.ExpiresIn = expires.empty() ? std::chrono::system_clock::time_point{} : ParseUtc(expires);
}

bool IsUsableToken(std::string_view token) {
    // The accepted bytes are 0x21 to 0x7E. Bytes of 0x80 and above fail whether char is signed
    // (negative, so not above 0x20) or unsigned (not below 0x7F).
    return !token.empty() && token.size() <= MAX_TOKEN_BYTES &&
           std::all_of(token.begin(), token.end(), [](char c) { return c > 0x20 && c < 0x7F; });
}

std::string FormatUtc(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    // Rounding down, not towards zero, keeps the time of day non-negative for times before 1970.
    auto days = floor<std::chrono::days>(time);
    year_month_day date{days};
    // One tick is 100 nanoseconds; anything finer is cut off. 1.25 seconds after midnight is
    // 12,500,000 ticks: second 1 and fraction 2,500,000.
    auto ticks = duration_cast<duration<long long, std::ratio<1, 10'000'000>>>(time - days).count();
    long long secondsOfDay = ticks / 10'000'000;
    long long fraction = ticks % 10'000'000;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02lld:%02lld:%02lld", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), secondsOfDay / 3600,
                  secondsOfDay / 60 % 60, secondsOfDay % 60);
    std::string text = buffer;
    if (fraction != 0) {
        std::snprintf(buffer, sizeof buffer, ".%07lld", fraction);
        std::string digits = buffer;
        // The fraction is not zero here, so the loop stops at a digit before it reaches the point:
        // ".2500000" becomes ".25".
        while (digits.back() == '0') {
            digits.pop_back();
        }
        text += digits;
    }
    return text + "Z";
}

std::chrono::system_clock::time_point ParseUtc(const std::string& text) {
    using namespace std::chrono;
    int y = 0;
    unsigned mo = 0;
    unsigned d = 0;
    int h = 0;
    int mi = 0;
    int s = 0;
    int consumed = 0;
    // %n is not counted in the result, so six means that all date and time fields were read. The
    // 19 characters of "2024-01-02T03:04:05" must all be used, which refuses shortened fields such
    // as a one-digit month.
    if (std::sscanf(text.c_str(), "%4d-%2u-%2uT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &consumed) != 6 ||
        consumed != 19) {
        throw ModelJsonError("not a date-time: " + text);
    }
    year_month_day date{year(y), month(mo), day(d)};
    // Second 60, a leap second, is let through; the addition below carries it into the next
    // minute.
    if (!date.ok() || h > 23 || mi > 59 || s > 60) {
        throw ModelJsonError("not a date-time: " + text);
    }
    system_clock::time_point result = sys_days(date) + hours(h) + minutes(mi) + seconds(s);
    std::size_t at = 19;
    if (at < text.size() && text[at] == '.') {
        long long ticks = 0;
        int digits = 0;
        // Digits after the seventh are read past but not used, so that the zone is still found
        // behind them.
        for (++at; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at, ++digits) {
            if (digits < 7) {
                ticks = ticks * 10 + (text[at] - '0');
            }
        }
        // Shorter fractions are scaled up to ticks: ".25" gives 25 and, after five more zeros,
        // 2,500,000.
        for (; digits < 7; ++digits) {
            ticks *= 10;
        }
        result += duration_cast<system_clock::duration>(duration<long long, std::ratio<1, 10'000'000>>(ticks));
    }
    std::string zone = text.substr(at);
    if (zone.empty() || zone == "Z") {
        return time_point_cast<system_clock::duration>(result);
    }
    int zh = 0;
    int zm = 0;
    if (zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') &&
        std::sscanf(zone.c_str() + 1, "%2d:%2d", &zh, &zm) == 2) {
        auto offset = hours(zh) + minutes(zm);
        // An offset ahead of UTC is subtracted: 12:00 at "+02:00" is 10:00 UTC.
        return time_point_cast<system_clock::duration>(zone[0] == '+' ? result - offset : result + offset);
    }
    throw ModelJsonError("not a date-time: " + text);
}

} // namespace Corvelle::Server::Token
