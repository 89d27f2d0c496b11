// A minute of random fingers on the debug build (so a sanitizer report fails it too), and a replay of a
// short run that does exactly what the run did.

#include "app/Monkey.h"
#include "app/MonkeyAction.h"
#include "notify/LoggerFactory.h"
#include "server/UrlGetterFactory.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/RunSeed.h"
#include "platform/device/AnalyticsClient.h"
#include "platform/device/UrlOpener.h"
#include "platform/device/localization/Localization.h"
#include "platform/testing/Robot.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Platform;

namespace {

// Gives each test a silent mixer, English texts and a fresh output folder. Runs leave process-wide
// state behind, so what SetUp resets is reset again in TearDown along with the URL getter, the URL
// handler and the seed.
class Monkey : public testing::Test {
protected:
    void SetUp() override {
        AnalyticsClient::ResetForTest();
        Corvelle::Utils::LogUtils::LoggerFactory::ResetForTest();
        Localization::SetCurrentLanguage("en");
        AudioMixer::Init(AudioMode::Silent);
    }
    void TearDown() override {
        Corvelle::Server::UrlGetterFactory::SetInstance(nullptr);
        UrlOpener::SetHandlerForTest(nullptr);
        AnalyticsClient::ResetForTest();
        Corvelle::Utils::LogUtils::LoggerFactory::ResetForTest();
        RunSeed::Clear();
        std::filesystem::remove_all(root);
    }
    App::MonkeyResult Run(std::uint64_t seed, double seconds, const std::string& folder,
                          std::optional<std::filesystem::path> replay = std::nullopt) {
        // The seed goes to the process-wide RunSeed as well as into the options, and has to be set
        // before the run starts.
        RunSeed::Set(seed);
        App::MonkeyOptions options;
        options.seed = seed;
        options.seconds = seconds;
        options.out = root / folder;
        options.replay = std::move(replay);
        return App::RunMonkeyHeadless(options);
    }
    // Lines starting with '#' and empty lines are left out, so two logs compare by their actions
    // alone. A log that cannot be opened gives an empty list.
    static std::vector<std::string> Actions(const std::filesystem::path& log) {
        std::vector<std::string> lines;
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.front() != '#') {
                lines.push_back(line);
            }
        }
        return lines;
    }

    // The process id keeps test processes that run at the same time out of each other's folders.
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("cg-monkey-" + std::to_string(::getpid()));
    Testing::Robot screen{960, 540};
};

} // namespace

TEST_F(Monkey, AMinuteOfRandomFingersBreaksNothing) {
    auto result = Run(20261225, 60, "run");
    EXPECT_TRUE(result.passed) << result.failure;
    // These lower bounds keep a run that did next to nothing from counting as a pass.
    EXPECT_GT(result.actions, 100);
    EXPECT_GE(result.screens.size(), 2u) << "the fingers got somewhere";
    EXPECT_TRUE(std::filesystem::exists(root / "run" / "contact.png"));
    EXPECT_TRUE(std::filesystem::exists(root / "run" / "last.png"));
}

TEST_F(Monkey, AReplayDoesWhatTheRunDid) {
    auto first = Run(7, 12, "first");
    // A replay of a failed run would prove nothing, so the test ends here.
    ASSERT_TRUE(first.passed) << first.failure;
    // Both runs share one process; the engine is reset between them so that the second does not
    // carry on from the first.
    Engine::Reset();
    // The seed is the same 7 as in the first run, while the first run's log is given as the
    // replay.
    auto again = Run(7, 12, "again", root / "first" / "input.log");
    EXPECT_TRUE(again.passed) << again.failure;
    EXPECT_EQ(Actions(root / "again" / "input.log"), Actions(root / "first" / "input.log"));
    EXPECT_EQ(again.screens, first.screens);
    EXPECT_EQ(again.restarts, first.restarts);
}

// The run is a child process that aborts a few seconds in: its seed, every action up to the crash and its last
// picture stay behind for a replay.
TEST_F(Monkey, ARunThatCrashesLeavesItsSeedActionsAndLastPicture) {
    // In this style the child starts the test program afresh instead of going on from a fork, so
    // it passes through the lines above EXPECT_EXIT again.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this test again from the start in a new process: it finds its folder here.
    const char* inherited = std::getenv("CG_MONKEY_CRASH_OUT");
    // `root` contains the process id and differs in the child. The parent's path therefore travels
    // in the environment, and both sides use the same folder.
    const std::filesystem::path out = inherited ? std::filesystem::path(inherited) : root / "crash";
    ::setenv("CG_MONKEY_CRASH_OUT", out.c_str(), 1);
    // The abort ends the child inside the statement, so its TearDown does not run and the files
    // stay for the parent to read.
    EXPECT_EXIT(
        {
            int frames = 0;
            Engine::AddFrameHook(FramePhase::Render, [&frames] {
                // Counts rendered frames, not clock time: the abort comes at four seconds' worth
                // of frames, well short of the 60 asked for.
                if (++frames == 4 * Engine::FRAMES_PER_SECOND) {
                    std::abort();
                }
            });
            RunSeed::Set(99);
            App::MonkeyOptions options;
            options.seed = 99;
            options.seconds = 60;
            options.out = out;
            App::RunMonkeyHeadless(options);
        },
        testing::KilledBySignal(SIGABRT), "");
    ::unsetenv("CG_MONKEY_CRASH_OUT");

    std::ifstream log(out / "input.log");
    std::string header;
    std::getline(log, header);
    EXPECT_NE(header.find("seed 99"), std::string::npos) << header;
    EXPECT_GT(Actions(out / "input.log").size(), 5u) << "the actions up to the crash are in the log";
    std::ifstream summary(out / "summary.txt");
    std::string first, second, third;
    std::getline(summary, first);
    // Read only to get past it: the checks look at the first and third lines.
    std::getline(summary, second);
    std::getline(summary, third);
    EXPECT_NE(first.find("seed 99"), std::string::npos) << first;
    EXPECT_NE(first.find("ended early"), std::string::npos) << first;
    // rfind with position 0 matches at the very start only. It is an ASSERT because substr below
    // throws on a line shorter than the prefix.
    ASSERT_EQ(third.rfind("Last picture: ", 0), 0u) << third;
    std::string picture = third.substr(std::string("Last picture: ").size());
    EXPECT_TRUE(std::filesystem::exists(out / picture)) << picture;
}

TEST(MonkeyAction, LinesReadBackAsTheSameActionAndBrokenLinesAreRefused) {
    // A fixed seed makes a failing action come up again on the next run.
    std::mt19937_64 random(3);
    for (int i = 0; i < 200; ++i) {
        auto action = App::RandomAction(random, 1920, 1080, {{100, 100}});
        // The frame is set by hand so that each written line carries a different number to read
        // back.
        action.frame = i;
        auto back = App::MonkeyAction::Parse(action.Line());
        ASSERT_TRUE(back) << action.Line();
        // The two actions are compared through their text, so a field that Line does not write
        // would go unnoticed.
        EXPECT_EQ(back->Line(), action.Line());
    }
    // Among these are a line without an action, a frame that is no number, an unknown action, a
    // tap short of a coordinate and a negative frame.
    for (const char* bad :
         {"", "12", "x tap 1 2", "5 jump 1 2", "5 tap 1", "5 text 4", "5 text zz", "-1 back", "5 resize 10 10"}) {
        EXPECT_FALSE(App::MonkeyAction::Parse(bad)) << bad;
    }
}
