/*
 * Gives each server test its own loopback server and a clean set of process-wide services. SetUp
 * clears the services, routes a working /token answer and points the URL configuration at the
 * server; TearDown clears them again. Tests then replace routes or call Configure anew, and drive
 * the frame loop through Finish or RunFor.
 */
#pragma once
// A loopback server configured as the application's server, and the process-wide services reset around
// each test.

#include "platform/net/FrameLoop.h"
#include "platform/net/LoopbackServer.h"

#include "platform/core/Log.h"
#include "server/DeviceInfo.h"
#include "server/Preferences.h"
#include "server/ServerModels.h"
#include "server/Token/TokenGetter.h"
#include "server/Token/TokenRepository.h"
#include "server/UrlConfig.h"
#include "server/UrlGetterFactory.h"

#include <gtest/gtest.h>

namespace TestServer {

// Clears only what is held in the process. The token file is not removed here, so a test that
// needs a fresh fetch must delete it.
inline void ResetServices() {
    Corvelle::Server::UrlGetterFactory::SetInstance(nullptr);
    Corvelle::Server::Token::TokenGetterFactory::SetInstance(nullptr);
    Corvelle::Server::Token::TokenRepositoryFactory::SetInstance(nullptr);
    Corvelle::Server::DeviceModel::ResetForTest();
    Corvelle::Server::Preferences::ClearForTest();
    Nordwick::Utils::DeviceInfo::ResetForTest();
}

class ServerTest : public testing::Test {
protected:
    void SetUp() override {
        // Must come before Configure, since it also drops the URL configuration.
        ResetServices();
        server.Route("/token", TestNet::Reply(200, R"({"token":"canary-7f3a9"})"));
        Configure(server.Url());
    }
    void TearDown() override { ResetServices(); }

    // The base address and the endpoint paths; `extra` adds members (IP echo, probes).
    void Configure(const std::string& base, const std::string& extra = "") {
        auto json = R"({"_serverBaseUrl": ")" + base + R"(", "_urls": {"UserAdd": "/user/add",
            "UserUpdate": "/user/update", "Token": "/token", "Notification": "/push", "Email": "/mail"})" +
                    extra + "}";
        Corvelle::Server::UrlGetterFactory::SetInstance(Corvelle::Server::UrlConfig::Parse(json));
    }

    // A failed ASSERT leaves only this function, not the calling test, which goes on with an
    // unfinished task.
    template <typename T> void Finish(Platform::Task<T>& task, double seconds = 5) {
        auto loop = TestNet::RunFramesUntil([&] { return task.IsDone(); }, seconds);
        ASSERT_TRUE(loop.reached) << "the task did not end";
    }
    void RunFor(double seconds) {
        TestNet::RunFramesUntil([] { return false; }, seconds);
    }

    TestNet::LoopbackServer server;
};

} // namespace TestServer
