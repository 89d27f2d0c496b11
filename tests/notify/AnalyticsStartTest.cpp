/*
 * Starts analytics from a settings file and reads back what it queued. Adding the start-up
 * component to a scene object is the trigger; it takes the key and upload address from the loaded
 * settings, and the tests then parse the client's next batch body to see event names in order. The
 * logger, client and start-up state are shared by the whole process, so they are reset between
 * tests, and between cases of the key test. Events logged before the start stay in the queue ahead
 * of those the start adds.
 */
#include "notify/AmplitudeLogger.h"
#include "notify/LogEvents.h"
#include "notify/LoggerFactory.h"
#include "shell/Settings/AppSettings.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneObject.h"
#include "platform/device/AnalyticsClient.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

using namespace Platform;
using Coloring1::Common::AppSettings;
using Corvelle::Utils::LogUtils::AmplitudeLogger;
using Corvelle::Utils::LogUtils::LogEvents;
using Corvelle::Utils::LogUtils::LoggerFactory;

namespace {

const char* KEY = "0123456789abcdef0123456789abcdef";

class AnalyticsStartTest : public testing::Test {
protected:
    void SetUp() override { Fresh(); }
    // The engine is reset before the shared state, so the component a test started is not left in
    // the scene while that state is cleared.
    void TearDown() override {
        Engine::Reset();
        Fresh();
        AppSettings::Clear();
    }

    // The queue file goes too, because a queue left on disk could bring events of an earlier case
    // into QueuedNames.
    static void Fresh() {
        LoggerFactory::ResetForTest();
        AnalyticsClient::ResetForTest();
        LogEvents::ResetForTest();
        std::filesystem::remove(Paths::PersistentDataPath() / AnalyticsClient::QUEUE_FILE);
    }

    static void UseSettings(const std::string& key, const std::string& url = "") {
        auto path = Paths::PersistentDataPath() / "analytics-settings.json";
        nlohmann::json settings = {{"AMPLITUDE_API_KEY", key}, {"analyticsUploadUrl", url}};
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Load reads it.
        std::ofstream(path) << settings.dump();
        AppSettings::Clear();
        ASSERT_TRUE(AppSettings::Load(path));
    }

    // No frame is stepped afterwards: the tests read the client straight after this call, so the
    // start has to be complete when AddComponent returns.
    static void Start() { SceneObject::Create("Start-up")->AddComponent<LogEvents>(); }

    static std::vector<std::string> QueuedNames() {
        std::vector<std::string> names;
        auto body = nlohmann::json::parse(AnalyticsClient::Instance().NextBatchBody());
        for (const auto& e : body["events"]) {
            names.push_back(e["event_type"]);
        }
        return names;
    }
};

} // namespace

TEST_F(AnalyticsStartTest, KeyIsUsedOnlyWhenItIs32LowercaseHexDigits) {
    struct Case {
        std::string key;
        bool initialized;
        const char* line; // the one line that explains a refusal
    };
    // The last two refused keys still have 32 characters, so only the character check can catch
    // them: one ends in g, the other has a space for its first digit and is not trimmed.
    const Case cases[] = {
        {KEY, true, nullptr},
        {"", false, "(AMPLITUDE_API_KEY) is not set"},
        {"0123456789ABCDEF0123456789ABCDEF", false, "is not 32 lowercase hexadecimal digits"},
        {"0123456789abcdef0123456789abcde", false, "is not 32 lowercase hexadecimal digits"},
        {"0123456789abcdef0123456789abcdef0", false, "is not 32 lowercase hexadecimal digits"},
        {"0123456789abcdef0123456789abcdeg", false, "is not 32 lowercase hexadecimal digits"},
        {" 123456789abcdef0123456789abcdef", false, "is not 32 lowercase hexadecimal digits"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("key '" + c.key + "'");
        Fresh();
        UseSettings(c.key);
        // Capturing begins after the settings are loaded and ends with the case, so the counts
        // below cover one start only.
        LogCapture log;
        Start();
        auto& client = AnalyticsClient::Instance();
        EXPECT_EQ(client.IsInitialized(), c.initialized);
        EXPECT_TRUE(client.CoppaControl());
        if (c.line) {
            EXPECT_EQ(log.Count(c.line), 1);
            EXPECT_EQ(log.Count("Analytics has no API key"), 0) << "one line, not two";
        }
        // An empty key is left out because searching for an empty string succeeds at position 0 in
        // every message.
        if (!c.key.empty()) {
            for (const auto& message : log.Messages()) {
                EXPECT_EQ(message.find(c.key), std::string::npos) << "the key is never logged: " << message;
            }
        }
        auto names = QueuedNames();
        // Stops here on an empty queue, since back() on an empty vector is undefined.
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names.back(), "User properties") << "logged either way, kept for a run with a key";
        EXPECT_EQ(std::count(names.begin(), names.end(), "session_start"), c.initialized ? 1 : 0);
    }
}

TEST_F(AnalyticsStartTest, StartsOncePerRunAndKeepsEventsLoggedBeforeIt) {
    UseSettings(KEY);
    LoggerFactory::GetInstance().Log("Animals content");
    Start();
    // Nothing is reset in between, so a second component must add neither another session_start
    // nor another "User properties".
    Start(); // the splash scene again
    auto names = QueuedNames();
    EXPECT_EQ(names, (std::vector<std::string>{"Animals content", "session_start", "User properties"}));
    EXPECT_EQ(nlohmann::json::parse(AnalyticsClient::Instance().NextBatchBody())["api_key"], KEY);
}

TEST_F(AnalyticsStartTest, UploadAddressMustBeHttpsOrThisMachine) {
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://events.example.org/batch", true},
        {"http://127.0.0.1:8080/batch", true},
        {"http://localhost/batch", true},
        {"http://[::1]:9000", true},
        {"http://events.example.org/batch", false},
        {"http://localhost.example.org/batch", false},
        {"http://127.0.0.1@example.org/batch", false},
        {"ftp://example.org", false},
        {"https://", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LogEvents::IsUploadUrl(c.url), c.accepted) << c.url;
    }

    UseSettings(KEY, "http://events.example.org/batch");
    LogCapture log;
    Start();
    EXPECT_EQ(log.Count("(analyticsUploadUrl) is not https"), 1);
    EXPECT_FALSE(log.Contains("events.example.org")) << "settings are not echoed";
}

TEST_F(AnalyticsStartTest, LoggerJoinsTwoPartsAndSendsRepeatsAgain) {
    auto& logger = LoggerFactory::GetInstance();
    EXPECT_EQ(&logger, &LoggerFactory::GetInstance()) << "one logger for the run";
    logger.Log("Rate-Us", "Open");
    // A repeated pair is a second event, so the cached name must not be used to drop duplicates.
    logger.Log("Rate-Us", "Open");
    logger.Log("Parental-Zone", "FAQ");
    logger.Log("Screenshot clicked");
    EXPECT_EQ(QueuedNames(),
              (std::vector<std::string>{"Rate-Us.Open", "Rate-Us.Open", "Parental-Zone.FAQ", "Screenshot clicked"}));
}

TEST_F(AnalyticsStartTest, NameCacheKeepsTheLastTenPairsAndNeverChangesWhatIsSent) {
    // A logger made here rather than the factory's, but its events land in the same client queue
    // that QueuedNames reads.
    AmplitudeLogger logger(LoggerFactory::CACHE_LIMIT);
    // Eleven pairs, 0 to 10, against a limit of ten: adding 10 pushes out 0.
    for (int i = 0; i < 11; ++i) {
        logger.Log("Pair", std::to_string(i));
    }
    EXPECT_EQ(logger.CachedCount(), 10u);
    EXPECT_FALSE(logger.IsCached("Pair", "0")) << "the oldest pair went";
    EXPECT_TRUE(logger.IsCached("Pair", "1"));
    EXPECT_TRUE(logger.IsCached("Pair", "10"));
    // Pair 0 returns as the newest entry and pushes out 1, while the queue grows from 11 events to
    // 12.
    logger.Log("Pair", "0"); // composed again
    EXPECT_TRUE(logger.IsCached("Pair", "0"));
    EXPECT_FALSE(logger.IsCached("Pair", "1"));
    auto names = QueuedNames();
    ASSERT_EQ(names.size(), 12u);
    EXPECT_EQ(names[0], "Pair.0");
    EXPECT_EQ(names[10], "Pair.10");
    EXPECT_EQ(names[11], "Pair.0");
}
