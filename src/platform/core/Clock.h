#pragma once
// Wall-clock time (UTC and local) with a seam so that tests can set the date: file names with the local
// time, the current year of the year gate, token expiry.

#include <chrono>
#include <ctime>
#include <optional>

namespace Platform {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint UtcNow();
    // Broken-down local time of UtcNow().
    static std::tm LocalNow();
    static std::tm ToLocal(TimePoint when);

    // Freezes the clock at `utc`; the local time is `utc` + `localOffset`. Until ClearForTest().
    static void SetForTest(TimePoint utc, std::chrono::seconds localOffset = std::chrono::seconds(0));
    static void AdvanceForTest(std::chrono::seconds by);
    static void ClearForTest();

private:
    static inline std::optional<TimePoint> s_fixedUtc;
    static inline std::chrono::seconds s_localOffset{0};
};

} // namespace Platform
