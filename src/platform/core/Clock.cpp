/*
 * Reads the system clock unless a test has fixed the time, and the conversion to local time
 * follows the same switch.
 */
#include "platform/core/Clock.h"

namespace Platform {

Clock::TimePoint Clock::UtcNow() {
    return s_fixedUtc ? *s_fixedUtc : std::chrono::system_clock::now();
}

std::tm Clock::LocalNow() {
    return ToLocal(UtcNow());
}

std::tm Clock::ToLocal(TimePoint when) {
    std::tm result{};
    // The offset is added and the sum broken down as UTC, so the machine's time zone plays no
    // part: 23:30 with 3600 s gives 00:30 the next day.
    if (s_fixedUtc) {
        auto shifted = std::chrono::system_clock::to_time_t(when + s_localOffset);
        gmtime_r(&shifted, &result);
        return result;
    }
    auto seconds = std::chrono::system_clock::to_time_t(when);
    localtime_r(&seconds, &result);
    return result;
}

void Clock::SetForTest(TimePoint utc, std::chrono::seconds localOffset) {
    s_fixedUtc = utc;
    s_localOffset = localOffset;
}

void Clock::AdvanceForTest(std::chrono::seconds by) {
    if (s_fixedUtc) {
        *s_fixedUtc += by;
    }
}

void Clock::ClearForTest() {
    s_fixedUtc.reset();
    s_localOffset = std::chrono::seconds(0);
}

} // namespace Platform
