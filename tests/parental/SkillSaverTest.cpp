/*
 * Checks that finishing a page adds its skills to the stored counters a single time, even after a
 * restart. Page builds a configuration from JSON, Saver hands it to a fresh component, and
 * SaveSkills then moves the counters that SkillPrefs reads back. A restart is played by flushing
 * the preferences and resetting the engine.
 */
#include "parental/SkillSaver.h"
#include "parental/SkillPrefs.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/paint/PageConfig.h"

#include <gtest/gtest.h>

using namespace Coloring1::Parental::Skills;
using namespace Platform;

namespace {

// The id is put between quotes, but the skills go in as raw JSON, so callers pass a whole array. A
// page that can't be read fails the test with the parser's message.
std::shared_ptr<Paint::PageConfig> Page(const std::string& id, const std::string& skills) {
    std::string error;
    auto page = Paint::PageConfig::FromJson(
        R"({"kind": "water", "uniqueId": ")" + id + R"(", "name": "Test", "skills": )" + skills + "}", ".", error);
    EXPECT_TRUE(page) << error;
    return page;
}

SkillSaver* Saver(std::shared_ptr<Paint::PageConfig> page) {
    auto* saver = SceneObject::Create("Skills")->AddComponent<SkillSaver>();
    saver->SetPage(std::move(page));
    return saver;
}

} // namespace

TEST(SkillSaver, APageCountsItsSkillsOnceForEverAcrossRuns) {
    auto* saver = Saver(Page("letters-a", R"(["Alphabet", "Writing"])"));
    saver->SaveSkills();
    saver->SaveSkills();
    EXPECT_EQ(SkillPrefs::GetSkill(StatisticSkillType::Alphabet), 1);
    EXPECT_EQ(SkillPrefs::GetSkill(StatisticSkillType::Writing), 1);
    EXPECT_EQ(SkillPrefs::GetSkill(StatisticSkillType::Drawing), 0);
    EXPECT_TRUE(IsSkillAchieved("letters-a"));

    // The next run reads both the counters and the mark from disk: finishing the page again adds nothing,
    // another page with a skill listed twice counts it twice.
    PlayerPrefs::Flush();
    Engine::Reset();
    Saver(Page("letters-a", R"(["Alphabet", "Writing"])"))->SaveSkills();
    Saver(Page("letters-b", R"(["Alphabet", "Alphabet", "None"])"))->SaveSkills();
    // Alphabet was 1 after the first run; the repeated letters-a adds 0 and letters-b adds 2,
    // which makes 3.
    EXPECT_EQ(SkillPrefs::GetSkill(StatisticSkillType::Alphabet), 3);
    EXPECT_EQ(SkillPrefs::GetSkill(StatisticSkillType::Writing), 1);
    EXPECT_EQ(SkillPrefs::GetSkill(StatisticSkillType::None), 0);
}

TEST(SkillSaver, AnUnknownSkillNameWarnsAndCountsNothing) {
    // Starts before the page is made, because the warning is expected before SaveSkills is called.
    // The known skill in the same list must still count.
    LogCapture log;
    auto* saver = Saver(Page("odd-page", R"(["Drawing", "Juggling"])"));
    EXPECT_TRUE(log.Contains("unknown skill \"Juggling\""));
    saver->SaveSkills();
    EXPECT_EQ(SkillPrefs::GetSkill(StatisticSkillType::Drawing), 1);
    for (auto type : {StatisticSkillType::Alphabet, StatisticSkillType::Writing, StatisticSkillType::Numbers,
                      StatisticSkillType::Patterning}) {
        EXPECT_EQ(SkillPrefs::GetSkill(type), 0);
    }
}
