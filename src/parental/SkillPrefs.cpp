/*
 * Keeps the skill counters in one record and the marks of pages already counted in the platform
 * preferences, two separate stores. The counter calls go through Record, which loads the record on
 * first use in a run, and KeyOf, which maps a skill to its key. SetSkill ends with a save, so
 * callers have no separate step for it.
 */
#include "parental/SkillPrefs.h"

#include "persistence/Prefs.h"
#include "shell/Common/Constants.h"

#include "platform/core/Log.h"
#include "platform/core/RunState.h"
#include "platform/device/PlayerPrefs.h"

#include <optional>

namespace Coloring1::Parental::Skills {

namespace {

using Common::Constants;

struct State {
    std::optional<Persistence::Prefs::Data> record; // read again from its file in each run
};

Persistence::Prefs::Data& Record() {
    auto& record = Platform::RunState<State>().record;
    if (!record) {
        record.emplace(Persistence::Prefs::Load(SkillPrefs::RECORD_ID, "", false));
    }
    return *record;
}

// Null for None, which has no counter; test the result before using it as a key.
const char* KeyOf(StatisticSkillType type) {
    switch (type) {
    case StatisticSkillType::Alphabet:
        return Constants::alphabetSkill;
    case StatisticSkillType::Drawing:
        return Constants::drawingSkill;
    case StatisticSkillType::Writing:
        return Constants::writingSkill;
    case StatisticSkillType::Numbers:
        return Constants::numbersSkill;
    case StatisticSkillType::Patterning:
        return Constants::patterningSkill;
    case StatisticSkillType::None:
        break;
    }
    return nullptr;
}

} // namespace

int SkillPrefs::GetSkill(StatisticSkillType type) {
    const char* key = KeyOf(type);
    return key ? Record().Get<int>(key, 0) : 0;
}

void SkillPrefs::SetSkill(StatisticSkillType type, int count) {
    auto& record = Record();
    if (const char* key = KeyOf(type)) {
        record.Set(key, count);
    }
    record.Save();
}

// Reads, adds one and writes back through SetSkill: a counter at 4 becomes 5, and the record is
// saved once per call.
void SkillPrefs::IncrementSkill(StatisticSkillType type) {
    SetSkill(type, GetSkill(type) + 1);
}

bool IsSkillAchieved(const std::string& uniqueId) {
    return Platform::PlayerPrefs::GetInt(uniqueId + Constants::statisticPlayerPrefs, 0) == 1;
}

void SetSkillAchieved(const std::string& uniqueId, bool achieved) {
    // A refused write is caught here, so it does not interrupt the caller.
    try {
        Platform::PlayerPrefs::SetInt(uniqueId + Constants::statisticPlayerPrefs, achieved ? 1 : 0);
    } catch (const Platform::PlayerPrefsError& error) {
        Platform::Log::Error("The skill mark of page \"" + uniqueId + "\" cannot be stored: " + error.what());
    }
}

} // namespace Coloring1::Parental::Skills
