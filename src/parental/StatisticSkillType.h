#pragma once

#include <optional>
#include <string_view>

namespace Coloring1::Parental::Skills {

enum class StatisticSkillType : int { None = 0, Alphabet = 1, Drawing = 2, Writing = 3, Numbers = 4, Patterning = 5 };

// A skill as a page names it ("Alphabet", "Drawing", ...); nullopt for a name no skill has.
std::optional<StatisticSkillType> SkillTypeFromName(std::string_view name);

} // namespace Coloring1::Parental::Skills
