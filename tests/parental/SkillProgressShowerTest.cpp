/*
 * Builds a single skill row by hand and checks how a stored page count becomes a percentage, a
 * fill amount and a bus position. Each case stores the count first and makes the bar afterwards,
 * and the results are read at once, without stepping any frames.
 */
#include "ParentalGateTestSupport.h"

#include "parental/SkillPrefs.h"
#include "parental/SkillProgressShower.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using namespace Platform;
using Coloring1::Parental::Skills::SkillPrefs;
using Coloring1::Parental::Skills::SkillProgressShower;
using Coloring1::Parental::Skills::StatisticSkillType;

namespace {

SkillProgressShower* MakeBar(int gameCount) {
    auto* row = SceneObject::Create("Skill");
    // The row stays inactive until its parts are linked, so the component does not start with
    // empty fields; the SetActive(true) at the end sets it going.
    row->SetActive(false);
    auto* fill = SceneObject::Create("Fill", row)->AddComponent<UI::Image>();
    auto& bus = UI::RectTransform::Of(*SceneObject::Create("Bus", row));
    auto* text = SceneObject::Create("Percent", row)->AddComponent<UI::Text>();
    auto* bar = row->AddComponent<SkillProgressShower>();
    bar->_progressSolid = fill;
    bar->_bus = &bus;
    bar->_progressText = text;
    bar->_skillType = StatisticSkillType::Writing;
    bar->_gameCount = gameCount;
    row->SetActive(true);
    return bar;
}

} // namespace

TEST(SkillProgressShower, ShowsTheShareOfPagesDoneOnBarTextAndRoad) {
    struct Case {
        int gameCount, counted;
        const char* text;
        float fill, bus;
    };
    // The bus runs from -310 to 310, so its x is share * 620 - 310: 12 of 30 is 0.4, which gives
    // -62. The share stops at 1, so 45 of 30 still shows 100% at 310.
    const Case cases[] = {
        {30, 12, "40%", 0.4f, -62}, {30, 45, "100%", 1, 310}, {3, 1, "33%", 1 / 3.0f, 1 / 3.0f * 620 - 310},
        {30, 0, "0%", 0, -310},     {30, 30, "100%", 1, 310},
    };
    for (const auto& c : cases) {
        SkillPrefs::SetSkill(StatisticSkillType::Writing, c.counted);
        auto* bar = MakeBar(c.gameCount);
        EXPECT_EQ(bar->_progressText->text(), c.text) << c.gameCount << "/" << c.counted;
        EXPECT_NEAR(bar->_progressSolid->fillAmount(), c.fill, 1e-5) << c.gameCount << "/" << c.counted;
        EXPECT_NEAR(bar->_bus->anchoredPosition().x, c.bus, 1e-3) << c.gameCount << "/" << c.counted;
        EXPECT_EQ(bar->_bus->anchoredPosition().y, 0);
    }
}

TEST(SkillProgressShower, APageCountBelowOneIsTakenAsOneWithAWarning) {
    // Has to exist before MakeBar, which is where the warning is written. With the count taken as
    // 1, one finished page is 1 / 1, hence 100%.
    ParentalTest::LogCatcher log;
    SkillPrefs::SetSkill(StatisticSkillType::Writing, 1);
    auto* bar = MakeBar(0);
    EXPECT_EQ(bar->_progressText->text(), "100%");
    EXPECT_TRUE(log.Has("a page count of 0 is taken as 1"));
}
