/*
 * Translates a page's skill names into types when the page is set, and adds them to the stored
 * counters when the page is finished. A mark kept under the page's unique id stops a later finish
 * from counting again.
 */
#include "parental/SkillSaver.h"

#include "parental/SkillPrefs.h"
#include "shell/SceneFlow/AppData.h"

#include "platform/core/Log.h"
#include "platform/paint/PageConfig.h"

namespace Coloring1::Parental::Skills {

void SkillSaver::SetPage(std::shared_ptr<Platform::Paint::PageConfig> page) {
    _pageConfig = std::move(page);
    _skills.clear();
    if (!_pageConfig) {
        return;
    }
    for (const std::string& name : _pageConfig->Skills()) {
        // "None" is a known name and gets an entry too; SaveSkills then only saves the record for
        // it.
        if (auto type = SkillTypeFromName(name)) {
            _skills.push_back(*type);
        } else {
            Platform::Log::Warning("Page \"" + _pageConfig->UniqueId() + "\" lists an unknown skill \"" + name +
                                       "\"; it counts nothing",
                                   this);
        }
    }
}

void SkillSaver::Start() {
    // A page given through SetPage before the first frame wins over the selected one.
    if (!_pageConfig) {
        SetPage(Coloring1::Common::AppData::SelectedPageConfig);
    }
}

void SkillSaver::SaveSkills() {
    if (!_pageConfig) {
        Platform::Log::Warning("No page to count skills for", this);
        return;
    }
    const std::string& id = _pageConfig->UniqueId();
    if (IsSkillAchieved(id)) {
        return;
    }
    SetSkillAchieved(id, true);
    for (StatisticSkillType type : _skills) {
        SkillPrefs::IncrementSkill(type);
    }
}

} // namespace Coloring1::Parental::Skills
