/*
 * Keeps the rating answers in a saved record and the played-a-page mark in run state. The record
 * is loaded at first use and shared by the getters and setters after that.
 */
#include "rateus/RateUsPrefs.h"

#include "persistence/Prefs.h"
#include "shell/Common/Constants.h"

#include "platform/core/RunState.h"

#include <optional>

namespace Coloring1::RateUs {

namespace {

using Common::Constants;

// An empty record means not loaded yet; playedGame starts false in each run and is not written to
// the record.
struct State {
    std::optional<Persistence::Prefs::Data> record;
    bool playedGame = false;
};

State& S() {
    return Platform::RunState<State>();
}

Persistence::Prefs::Data& Record() {
    auto& state = S();
    if (!state.record) {
        state.record.emplace(Persistence::Prefs::Load(RateUsPrefs::RECORD_ID, "", false));
    }
    return *state.record;
}

void StoreTrue(const char* key) {
    auto& record = Record();
    record.Set(key, true);
    record.Save();
}

} // namespace

bool RateUsPrefs::GetRateYesStatus() {
    return Record().Get<bool>(Constants::rateYes, false);
}

bool RateUsPrefs::GetReviewYesStatus() {
    return Record().Get<bool>(Constants::reviewYes, false);
}

void RateUsPrefs::SetRateYesStatus() {
    StoreTrue(Constants::rateYes);
}

void RateUsPrefs::SetReviewYesStatus() {
    StoreTrue(Constants::reviewYes);
}

// CanShowOnStart does not look at this flag, so postponing does not stop the prompt from opening
// at a later start.
void RateUsPrefs::SetRateNoStatus() {
    StoreTrue(Constants::rateNo);
}

void RateUsPrefs::GamePlayed() {
    S().playedGame = true;
}

bool RateUsPrefs::CanShowOnStart() {
    return !GetRateYesStatus() && !GetReviewYesStatus() && S().playedGame;
}

} // namespace Coloring1::RateUs
