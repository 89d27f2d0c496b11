#pragma once
// RateUsPrefs: what the rating prompt remembers. Three flags in the "RateUsPrefs" record (each setter stores
// true and saves at once) and, in memory only, whether a page ended in this run.

namespace Coloring1::RateUs {

class RateUsPrefs {
public:
    static constexpr const char* RECORD_ID = "RateUsPrefs";

    static bool GetRateYesStatus();
    static bool GetReviewYesStatus();
    static void SetRateYesStatus();
    static void SetReviewYesStatus();
    static void SetRateNoStatus();

    // A page of a coloring scene ended automatically in this run.
    static void GamePlayed();
    // The prompt may open: a page ended in this run and the parent has not agreed to rate yet.
    static bool CanShowOnStart();
};

} // namespace Coloring1::RateUs
