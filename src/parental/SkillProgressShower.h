#pragma once
// SkillProgressShower: one skill bar of the parental zone, drawn once when the zone opens: the bar fills
// with the share of `_gameCount` pages counted for the skill, the percentage shows below 100 % as a
// whole number, and the bus drives from -_way/2 (nothing yet) to +_way/2 (all done) along its road.

#include "parental/StatisticSkillType.h"

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Platform::UI {
class Image;
class RectTransform;
class Text;
} // namespace Platform::UI

namespace Coloring1::Parental::Skills {

class SkillProgressShower : public Platform::Component {
public:
    // Scene-set.
    Platform::Ref<Platform::UI::Image> _progressSolid;
    Platform::Ref<Platform::UI::RectTransform> _bus;
    StatisticSkillType _skillType = StatisticSkillType::None;
    Platform::Ref<Platform::UI::Text> _progressText;
    int _gameCount = 1; // pages that train the skill; a full bar means all of them finished
    float _way = 620;

    int PassedGames() const { return _passedGames; }
    float PercentValue() const { return _percentValue; }

protected:
    void Awake() override;

private:
    int _passedGames = 0;
    float _percentValue = 0;
};

} // namespace Coloring1::Parental::Skills
