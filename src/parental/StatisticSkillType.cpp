/*
 * Looks a skill name up in a short fixed table, comparing exactly, so "drawing" in lower case
 * finds nothing. The name "None" is found and gives the type None, which callers must tell apart
 * from nullopt.
 */
#include "parental/StatisticSkillType.h"

#include <array>
#include <utility>

namespace Coloring1::Parental::Skills {

std::optional<StatisticSkillType> SkillTypeFromName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, StatisticSkillType>, 6> NAMES{{
        {"None", StatisticSkillType::None},
        {"Alphabet", StatisticSkillType::Alphabet},
        {"Drawing", StatisticSkillType::Drawing},
        {"Writing", StatisticSkillType::Writing},
        {"Numbers", StatisticSkillType::Numbers},
        {"Patterning", StatisticSkillType::Patterning},
    }};
    for (const auto& [text, type] : NAMES) {
        if (text == name) {
            return type;
        }
    }
    return std::nullopt;
}

} // namespace Coloring1::Parental::Skills
