#pragma once
// SkillPrefs: the skill counters, one int per skill in the "SkillPrefs" record, loaded on first use and
// saved at every change. Counters only grow: a page counts once per device (IsSkillAchieved).

#include "parental/StatisticSkillType.h"

#include <string>

namespace Coloring1::Parental::Skills {

class SkillPrefs {
public:
    static constexpr const char* RECORD_ID = "SkillPrefs";

    // 0 for None and for a skill never counted.
    static int GetSkill(StatisticSkillType type);
    // Writes the counter and saves the record; None only saves.
    static void SetSkill(StatisticSkillType type, int count);
    static void IncrementSkill(StatisticSkillType type);
};

// The mark that a page's skills were counted, in the platform preference store under unique id +
// "statistics" (1: counted). A store that refuses the write (full) is logged; the mark then stays unset.
bool IsSkillAchieved(const std::string& uniqueId);
void SetSkillAchieved(const std::string& uniqueId, bool achieved);

} // namespace Coloring1::Parental::Skills
