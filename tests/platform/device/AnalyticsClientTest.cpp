/*
 * Runs the analytics client against a local HTTP server and checks what it queues, sends, retries
 * and drops. Events go into a queue that is also kept in a file, and they leave it in batches once
 * a key and an upload address are set. Replies arrive in real time while retry delays follow the
 * engine's clock, so tests mix short sleeps with stepped seconds. The client is one shared
 * instance, which is why the fixture resets it on both sides of each test.
 */
#include "platform/net/LoopbackServer.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/device/AnalyticsClient.h"
#include "platform/net/WebClient.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <thread>

using namespace Platform;
using TestNet::LoopbackServer;
using TestNet::Reply;

namespace {

// Has a form that Initialize accepts, unlike the empty text and "not-a-key" in the first test.
const char* KEY = "0123456789abcdef0123456789abcdef";

class AnalyticsClientTest : public testing::Test {
protected:
    void SetUp() override {
        AnalyticsClient::ResetForTest();
        // Queued events survive a reset through this file, so without its removal a test would
        // start with events left by an earlier one.
        std::filesystem::remove(Paths::PersistentDataPath() / AnalyticsClient::QUEUE_FILE);
    }
    void TearDown() override {
        Engine::Reset();
        AnalyticsClient::ResetForTest();
    }

    // Frames (with the real clock moving) until `done` or two seconds.
    template <typename Done> void RunUntil(Done done) {
        // The condition is tested before each sleep, so one already met costs no time. Running out
        // of tries is not reported, so callers must check the outcome themselves.
        for (int i = 0; i < 400 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Engine::StepFrames(1);
        }
    }
};

} // namespace

TEST_F(AnalyticsClientTest, WithoutAKeyNothingIsSentAndTheLogSaysSoOnce) {
    LogCapture log;
    auto& client = AnalyticsClient::Instance();
    client.Initialize("");
    client.Initialize("not-a-key");
    client.LogEvent("User properties");
    client.UploadEvents();
    Engine::StepFrames(3);
    // Two unusable keys and an upload attempt together give a single line.
    EXPECT_EQ(log.Count("Analytics has no API key"), 1);
    EXPECT_EQ(client.QueuedCount(), 1u) << "kept for a run that has a key";
}

TEST_F(AnalyticsClientTest, WithAKeyButNoUploadAddressNothingIsSent) {
    LoopbackServer server; // nothing would reach it without an address; it only proves nothing goes out
    LogCapture log;
    auto& client = AnalyticsClient::Instance();
    client.Initialize(KEY);
    client.LogEvent("User properties");
    client.UploadEvents();
    client.UploadEvents();
    Engine::StepFrames(3);
    EXPECT_EQ(log.Count("Analytics has no upload address (analyticsUploadUrl)"), 1);
    EXPECT_EQ(Platform::WebClient::ActiveCount(), 0u);
    EXPECT_EQ(client.QueuedCount(), 1u);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(AnalyticsClientTest, QueueKeepsTheNewestThousandAcrossARestart) {
    LogCapture log;
    auto& client = AnalyticsClient::Instance();
    // Five more than the limit: events 0 to 4 are dropped as the oldest, so after the restart the
    // first one left is number 5.
    for (int i = 0; i < 1005; ++i) {
        client.LogEvent("Animals content " + std::to_string(i));
    }
    EXPECT_EQ(client.QueuedCount(), AnalyticsClient::MAX_EVENTS);
    EXPECT_EQ(client.DroppedCount(), 5u);
    EXPECT_EQ(log.Count("oldest event(s) dropped"), 1) << "the first drop is told, not every one after it";

    AnalyticsClient::ResetForTest(); // the next run reads the queue file
    auto& again = AnalyticsClient::Instance();
    EXPECT_EQ(again.QueuedCount(), AnalyticsClient::MAX_EVENTS);
    again.Initialize(KEY);
    // Builds the next request body without a server, which shows both the batch size and where the
    // queue now begins.
    auto body = nlohmann::json::parse(again.NextBatchBody());
    EXPECT_EQ(body["events"].size(), AnalyticsClient::BATCH_SIZE);
    EXPECT_EQ(body["events"][0]["event_type"], "Animals content 5");
}

TEST_F(AnalyticsClientTest, SendsInBatchesAndKeepsPrivacyFields) {
    LoopbackServer server;
    server.Route("/upload", Reply(200, R"({"code":200})"));
    auto& client = AnalyticsClient::Instance();
    EXPECT_TRUE(client.CoppaControl()) << "on from the start, before anything asks for it";
    client.SetDeviceId("random-device-id");
    client.SetUploadUrl(server.Url("/upload"));
    client.Initialize(KEY);
    for (int i = 0; i < 250; ++i) {
        client.LogEvent("Pencil brush");
    }
    client.UploadEvents();
    // An empty queue is the sign of success, as events leave it only when their batch has been
    // answered.
    RunUntil([&] { return client.QueuedCount() == 0; });
    EXPECT_EQ(client.QueuedCount(), 0u);
    ASSERT_EQ(server.Count("/upload"), 3) << "100 + 100 + 50";
    auto body = nlohmann::json::parse(server.Requests()[0].body);
    EXPECT_EQ(body["api_key"], KEY);
    auto& event = body["events"][0];
    EXPECT_EQ(event["device_id"], "random-device-id");
    EXPECT_EQ(event["ip"], "");
    for (const char* identifying : {"idfa", "adid", "android_id", "location_lat", "location_lng", "city"}) {
        EXPECT_FALSE(event.contains(identifying)) << identifying;
    }
}

TEST_F(AnalyticsClientTest, RetriesServerErrorsWithBackOffAndDropsRefusedBatches) {
    LoopbackServer server;
    // A server error keeps the event queued and starts a delay of one second.
    server.Route("/upload", Reply(503));
    auto& client = AnalyticsClient::Instance();
    client.SetUploadUrl(server.Url("/upload"));
    client.Initialize(KEY);
    client.LogEvent("Screenshot clicked");
    client.UploadEvents();
    RunUntil([&] { return client.RetryDelaySeconds() > 0; });
    EXPECT_DOUBLE_EQ(client.RetryDelaySeconds(), 1);
    EXPECT_EQ(client.QueuedCount(), 1u);
    // Moves the engine's clock past the one-second delay without really waiting for it.
    Engine::Step(1.1);
    // Waits for 2 and not just for any delay, because the 1 from the first failure would end the
    // wait at once.
    RunUntil([&] { return client.RetryDelaySeconds() >= 2; });
    EXPECT_DOUBLE_EQ(client.RetryDelaySeconds(), 2) << "the delay doubles";

    LogCapture log;
    // A 400 means that the same batch would be refused again, so it is dropped with a log line and
    // the delay returns to 0.
    server.Route("/upload", Reply(400, R"({"error":"bad"})"));
    // Just past the two-second delay, so the batch goes out again and meets the new reply.
    Engine::Step(2.1);
    RunUntil([&] { return client.QueuedCount() == 0; });
    EXPECT_EQ(client.QueuedCount(), 0u);
    EXPECT_TRUE(log.Contains("refused with 400"));
    EXPECT_DOUBLE_EQ(client.RetryDelaySeconds(), 0);
}
