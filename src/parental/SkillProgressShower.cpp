/*
 * Turns the stored count of one skill into a bar, a percentage and a bus position in a single pass
 * when the component wakes, so the skill and the page count must be set before that.
 */
#include "parental/SkillProgressShower.h"

#include "parental/SkillPrefs.h"

#include "platform/core/EnumName.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Coloring1::Parental::Skills {

void SkillProgressShower::Awake() {
    // Keeps the division below away from zero.
    if (_gameCount < 1) {
        Platform::Log::Warning("Skill bar " + Platform::EnumName(_skillType) + ": a page count of " +
                                   std::to_string(_gameCount) + " is taken as 1",
                               this);
        _gameCount = 1;
    }
    _passedGames = SkillPrefs::GetSkill(_skillType);
    // More finished pages than `_gameCount` still give 1. With 3 of 8 the fraction is 0.375: the
    // text reads 37%, and on a road of 620 the bus stands at 232.5 - 310 = -77.5.
    float fraction = std::min(1.0f, static_cast<float>(_passedGames) / static_cast<float>(_gameCount));
    _percentValue = std::trunc(fraction * 100);
    if (auto* text = _progressText.Get()) {
        text->SetText(std::to_string(static_cast<int>(_percentValue)) + "%");
    }
    if (auto* bar = _progressSolid.Get()) {
        bar->SetFillAmount(fraction);
    }
    if (auto* bus = _bus.Get()) {
        bus->SetAnchoredPosition({fraction * _way - 0.5f * _way, 0});
    }
}

} // namespace Coloring1::Parental::Skills
