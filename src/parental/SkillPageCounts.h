#pragma once
// How many shipped pages train each skill, read once per run from the page index and the pages' skill
// lists: a skill bar is full when all of them are finished.

#include "parental/StatisticSkillType.h"

namespace Coloring1::Parental::Skills {

// 0 for a skill no page trains (and when the index cannot be read, which is logged).
int PagesTraining(StatisticSkillType type);

} // namespace Coloring1::Parental::Skills
