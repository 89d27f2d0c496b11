// The grown-ups' screens as a parent sees them, written as PNGs to $CG_LOOK_DIR/parental/ (or the
// temporary folder) to be judged by eye: the number gate in a landscape and a portrait window, the year
// gate, and every zone panel on two screen shapes in three scripts. The checks only make sure the frames
// show what they are named after.

#include "app/BuildList.h"
#include "parental/ParentalGatePrefabs.h"
#include "parental/SkillPrefs.h"
#include "shell/Common/Constants.h"
#include "shell/SceneFlow/CategoryData.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/device/localization/Localization.h"
#include "platform/testing/Robot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace Platform;
using Coloring1::Common::Constants;

namespace {

// Makes the folder on demand, including missing parents; a folder that already exists is no error,
// so repeated runs write into the same place.
std::filesystem::path LookDir() {
    const char* dir = std::getenv("CG_LOOK_DIR");
    auto path = (dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path()) / "parental";
    std::filesystem::create_directories(path);
    return path;
}

// ASSERT_TRUE returns from this helper only, so a frame that can't be written marks the test as
// failed while the caller goes on to the next picture.
void Save(const Testing::Robot& robot, const std::string& name) {
    ASSERT_TRUE(robot.SaveFrame(LookDir() / (name + ".png"))) << name;
}

void LoadScene(const char* name) {
    Coloring1::Menu::CategoryData::categoryType = Coloring1::Menu::CategoryType::Animals;
    App::RegisterScenes();
    SceneManager::LoadScene(name);
}

// The zone gives a button without an address no place on the screen, so the pictures need every
// setting filled. The settings are static, and the destructor clears the same list to keep them
// from reaching later tests.
struct AllAddresses {
    AllAddresses() {
        for (auto* value : Values()) {
            *value = "https://example.org/page";
        }
        // The loop has just put a page address into the mail setting too, so this line has to come
        // after it.
        Constants::contactUsMail = "help@example.org";
    }
    ~AllAddresses() {
        for (auto* value : Values()) {
            value->clear();
        }
    }
    static std::vector<std::string*> Values() {
        return {&Constants::readOnlyBlogs,     &Constants::FAQ,           &Constants::privacyAndPolicy,
                &Constants::termsAndCondition, &Constants::contactUsMail, &Constants::youtubeLink,
                &Constants::facebookLink,      &Constants::instagramLink, &Constants::appLinkiOS,
                &Constants::appLinkiOSCorvelle};
    }
};

} // namespace

TEST(ParentalLook, Gates) {
    struct Screen {
        int w, h;
        const char* name;
    };
    // Two shapes in three languages give six number-gate pictures; the year gate is taken in
    // landscape only, which adds three.
    for (const Screen& s : {Screen{1920, 1080, "landscape"}, Screen{1080, 1920, "portrait"}}) {
        for (const char* language : {"en", "ar", "zh-CN"}) {
            Engine::Reset();
            Testing::Robot robot(s.w, s.h);
            // The language is chosen anew after each reset and before the scene loads, so the
            // expected title below is looked up in the language the scene was loaded with.
            Localization::SetCurrentLanguage(language);
            LoadScene("MainMenu");
            robot.StepSeconds(1.0);
            ASSERT_TRUE(robot.TapUi("Parents Button"));
            robot.StepFrames(2);
            EXPECT_TRUE(Testing::Robot::FindVisibleText(Localization::Get("gate.title")));
            Save(robot, std::string("number-gate-") + s.name + "-" + language);
            if (s.h > s.w) {
                continue;
            }
            ASSERT_TRUE(robot.TapUi("Year Instead"));
            robot.StepSeconds(0.6);
            // Stops at three digits on purpose: the fourth would start the age check, which
            // empties the cells and closes the gate before the picture is taken.
            for (const char* digit : {"1", "9", "8"}) {
                robot.TapUi(std::string("Year Panel/Key ") + digit);
            }
            EXPECT_TRUE(Testing::Robot::FindVisibleText(Localization::Get("gate.year.prompt")));
            Save(robot, std::string("year-gate-") + language);
        }
    }
}

TEST(ParentalLook, ZonePanels) {
    // Stands outside both loops so that the addresses hold for every pass; without them the tap on
    // the More Apps tab would find nothing.
    AllAddresses addresses;
    using Coloring1::Parental::Skills::SkillPrefs;
    using Coloring1::Parental::Skills::StatisticSkillType;
    // Three languages on two of the shapes and one on the wide shape make seven passes. Each pass
    // saves five pictures: the sounds panel, the same panel with music off, and three more tabs.
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{2340, 1080}, std::pair{1440, 1080}}) {
        for (const char* language : {"en", "ar", "zh-CN"}) {
            if (w == 2340 && std::string(language) != "en") {
                continue; // the wide screen only spreads the margins
            }
            Engine::Reset();
            Testing::Robot robot(w, h);
            Localization::SetCurrentLanguage(language);
            // Bars at several places along their roads.
            SkillPrefs::SetSkill(StatisticSkillType::Alphabet, 12);
            SkillPrefs::SetSkill(StatisticSkillType::Drawing, 200);
            SkillPrefs::SetSkill(StatisticSkillType::Writing, 5);
            LoadScene("ParentalZone version 2");
            robot.StepFrames(3);
            std::string suffix = std::to_string(w) + "x" + std::to_string(h) + "-" + language;
            EXPECT_TRUE(Testing::Robot::FindVisibleText(Localization::Get("parental.music")));
            Save(robot, "zone-sounds-" + suffix);
            ASSERT_TRUE(robot.TapUi("Music Switch/Track/Knob"));
            // Longer than the 0.2 s switch animation, so the picture shows the knob at rest.
            robot.StepSeconds(0.3);
            Save(robot, "zone-sounds-music-off-" + suffix);
            for (const char* tab : {"Skills", "Links", "More Apps"}) {
                ASSERT_TRUE(robot.TapUi(std::string(tab) + " Tab")) << tab;
                robot.StepFrames(3);
                std::string name = tab;
                // Turns the tab's label into a file name: "More Apps" becomes "More-Apps" here and
                // "more-apps" after the loop.
                std::replace(name.begin(), name.end(), ' ', '-');
                for (auto& c : name) {
                    // The cast to unsigned char is needed because tolower is undefined for
                    // negative char values.
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                }
                Save(robot, "zone-" + name + "-" + suffix);
            }
        }
    }
}
