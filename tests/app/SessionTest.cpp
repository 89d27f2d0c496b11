// The scripted session's main road as a child and a parent take it: every step gets where it means to go,
// nothing logs an error, and every analytics event it sends is one the app is known to send.

#include "QuietSession.h"
#include "app/HeadlessSession.h"
#include "app/RunSandbox.h"
#include "app/ScriptedSession.h"

#include "platform/core/Log.h"
#include "platform/device/localization/Localization.h"
#include "platform/testing/Robot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Platform;

namespace {

// Every event name the app sends, a row per kind (from the analytics table and the zone's buttons).
struct EventRow {
    // Serves as the label in the printed list and as the key that marks the row as seen.
    const char* row;
    // Has to cover the whole event name, because PlayRoad uses regex_match and not a search.
    std::regex pattern;
};

// The table is built on the first call and shared afterwards, so the expressions are compiled once
// and not for each log line.
const std::vector<EventRow>& EventTable() {
    static const std::vector<EventRow> rows = {
        {"User properties", std::regex("User properties")},
        {"<tool> brush", std::regex("(Inc|Pencil|Brush|Spray|Bucket|Crayon|Pattern|Eraser) brush")},
        {"Screenshot clicked", std::regex("Screenshot clicked")},
        {"Notification.<state>", std::regex("Notification\\.(true|false)")},
        {"<category> content", std::regex("(Christmas|Halloween|Transport|Robots|Animals|Dinosaurs|PaintByNumber|"
                                          "WaterColoring|Dolls|Alphabet|Numbers) content")},
        {"<page> image", std::regex(".+ image")},
        {"MainMenu.MoreApps", std::regex("MainMenu\\.MoreApps")},
        {"MoreApps.<button>", std::regex("MoreApps\\.(Close|Install-now)")},
        {"Parental Zone open", std::regex("Parental Zone open")},
        {"Parental-Zone.<tab>", std::regex("Parental-Zone\\.(Sounds|Skills|Links|Language|Subscribe)")},
        {"Parental-Zone.<link>",
         std::regex("Parental-Zone\\.(Read-Our-Blog|FAQ|PP|mail|YouTube|Instagram|Facebook|TOC)")},
        {"Parental-Zone.Install-now", std::regex("Parental-Zone\\.Install-now")},
        {"Parental-Zone.Rate-Us", std::regex("Parental-Zone\\.Rate-Us")},
        {"Rate-Us.<prompt>", std::regex("Rate-Us\\.(Open|Yes|Later|Close|Native)")},
        {"native rate dialog", std::regex("Rate - button pressed|Rate - remind later button pressed|"
                                          "Rate declined button pressed")},
    };
    return rows;
}

class Session : public testing::Test {
protected:
    void SetUp() override { QuietSession::Start(); }
    void TearDown() override {
        // The session is ended before its output folder is deleted.
        QuietSession::End();
        std::filesystem::remove_all(out);
    }

    // The process id keeps test processes that run side by side out of each other's folders. Tests
    // within one process get the same path, which is why TearDown empties it.
    std::filesystem::path out = std::filesystem::temp_directory_path() / ("cg-session-" + std::to_string(::getpid()));
    // As a member it exists before SetUp runs and outlives TearDown.
    Testing::Robot screen{960, 540};
};

// Plays a road: every step reached with its picture, no error line, and each analytics event one of the
// table's; the rows the road does not reach are listed.
void PlayRoad(const std::filesystem::path& out, const std::vector<App::SessionStep>& steps) {
    // Capturing starts before the first scene, so errors and events from the start-up count too.
    LogCapture log;
    App::StartFirstScene();
    auto result = App::PlaySessionHeadless(out, 120, steps);

    EXPECT_TRUE(result.finished);
    // A failed ASSERT leaves PlayRoad only; the calling test still goes on to its own checks.
    ASSERT_EQ(result.steps.size(), steps.size());
    for (const auto& step : result.steps) {
        EXPECT_EQ(step.outcome, App::StepOutcome::Reached) << step.name << ": " << step.detail;
        EXPECT_TRUE(std::filesystem::exists(out / step.shot)) << step.name;
    }
    EXPECT_TRUE(std::filesystem::exists(out / "contact.png"));
    EXPECT_TRUE(std::filesystem::exists(out / "summary.txt"));
    for (const auto& entry : log.Entries()) {
        EXPECT_NE(entry.level, LogLevel::Error) << entry.message;
    }

    const std::string PREFIX = "Analytics event: ";
    std::set<std::string> rowsSeen;
    int events = 0;
    for (const auto& line : log.Messages()) {
        // rfind with position 0 can match only at the start of the line, so it is a prefix test
        // that doesn't search the rest.
        if (line.rfind(PREFIX, 0) != 0) {
            continue;
        }
        ++events;
        std::string name = line.substr(PREFIX.size());
        bool known = false;
        // The first matching row wins. For example, "Analytics event: Brush brush" is cut to
        // "Brush brush" and marks the row "<tool> brush"; a name that fits no row leaves known
        // false and fails below.
        for (const auto& row : EventTable()) {
            if (std::regex_match(name, row.pattern)) {
                rowsSeen.insert(row.row);
                known = true;
                break;
            }
        }
        EXPECT_TRUE(known) << "an event nobody knows: " << name;
    }
    // Without any event line the loop above would pass without having checked anything.
    EXPECT_GT(events, 0) << "the analytics client's log output is on";
    // Rows not reached are printed and don't fail the test, since a single road need not send
    // every kind of event.
    std::string notReached;
    for (const auto& row : EventTable()) {
        if (!rowsSeen.contains(row.row)) {
            notReached += std::string("\n  ") + row.row;
        }
    }
    std::printf("Event rows this road does not reach:%s\n", notReached.c_str());
}

} // namespace

TEST_F(Session, AChildColorsAPageAndSeesItInThePictures) {
    PlayRoad(out, App::ChildRoadSteps());
}

TEST_F(Session, AParentPassesTheGateAndUsesTheZone) {
    PlayRoad(out, App::ParentRoadSteps());
    // The pointer is asserted before it is used. Start set the language to "en", so that is what
    // must be back after the road, whatever was picked on the way.
    ASSERT_TRUE(Localization::CurrentLanguageInfo());
    EXPECT_EQ(Localization::CurrentLanguageInfo()->code, "en") << "the session puts the language back";
}
