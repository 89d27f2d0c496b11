#pragma once
// SkillSaver: counts the selected page's skills once per device when the page is finished.

#include "parental/StatisticSkillType.h"

#include "platform/core/Component.h"

#include <memory>
#include <vector>

namespace Platform::Paint {
class PageConfig;
}

namespace Coloring1::Parental::Skills {

class SkillSaver : public Platform::Component {
public:
    // The page whose skills count; taken from the selected page at the first frame unless set before.
    void SetPage(std::shared_ptr<Platform::Paint::PageConfig> page);
    const std::vector<StatisticSkillType>& Skills() const { return _skills; }

    // The first time the page ends on this device: marks it, then adds one to each listed skill.
    void SaveSkills();

protected:
    void Start() override;

private:
    std::shared_ptr<Platform::Paint::PageConfig> _pageConfig;
    std::vector<StatisticSkillType> _skills;
};

} // namespace Coloring1::Parental::Skills
