/*
 * Checks two separate connection checkers against a local test server, each with its own probe
 * address in the configuration. One returns a task and accepts more statuses; the other is a
 * shared component that reports through callbacks. Routes and addresses are set before each check,
 * and frames must be run for an answer to arrive.
 */
#include "ServerFixture.h"

#include "platform/core/SceneObject.h"
#include "server/Internet/InternetConnectionChecker.h"
#include "server/InternetUtils/InternetConnectionChecker.h"

using TestNet::Reply;
using AsyncChecker = Corvelle::Utils::InternetUtils::Checker::InternetConnectionChecker;
using ComponentChecker = Coloring1::Common::Internet::InternetConnectionChecker;

namespace {

class Connectivity : public TestServer::ServerTest {
protected:
    // Both addresses are written as extra members after the base configuration, hence the leading
    // comma. An empty string leaves that checker without an address.
    void Probes(const std::string& asyncProbe, const std::string& componentProbe) {
        Configure(server.Url(), R"(, "_connectionProbeUrl": ")" + asyncProbe + R"(", "_componentProbeUrl": ")" +
                                    componentProbe + "\"");
    }
    bool CheckAsync() {
        auto task = AsyncChecker::CheckConnection();
        // Frames are run until the task is done, so that its result can be read.
        Finish(task);
        return task.Result();
    }
};

TEST_F(Connectivity, AsyncCheckIsTrueForAnyAnswerBelow400AndFalseOtherwise) {
    TestNet::DroppingServer offline;
    Probes(server.Url("/probe"), "");
    for (auto [status, connected] : {std::pair{204, true}, {200, true}, {500, false}}) {
        SCOPED_TRACE(status);
        server.Route("/probe", Reply(status, ""));
        EXPECT_EQ(CheckAsync(), connected);
    }
    // Here the connection is dropped and no status arrives, which must read as offline just like
    // the 500.
    Probes(offline.Url(), "");
    EXPECT_FALSE(CheckAsync());
    Probes("", "");
    EXPECT_FALSE(CheckAsync()) << "no probe address: offline";
}

TEST_F(Connectivity, ComponentCheckSharesOneProbeAndWantsExactly204) {
    Probes("", server.Url("/probe"));
    auto* checker = ComponentChecker::Instance();
    // A 200 counts as connected for the other checker but not for this one.
    for (auto [status, connected] : {std::pair{204, true}, {200, false}}) {
        SCOPED_TRACE(status);
        server.Route("/probe", Reply(status, ""));
        int before = server.Count("/probe");
        std::vector<bool> results;
        checker->CheckConnection([&](bool on) { results.push_back(on); });
        Platform::Engine::Step(0.05);
        // The second caller joins 0.05 s into the first check. Both must get the same answer from
        // a single request, so the server's count rises by one and not by two.
        checker->CheckConnection([&](bool on) { results.push_back(on); });
        ASSERT_TRUE(TestNet::RunFramesUntil([&] { return results.size() == 2; }).reached);
        EXPECT_EQ(results, (std::vector<bool>{connected, connected}));
        EXPECT_EQ(server.Count("/probe"), before + 1);
        EXPECT_FALSE(checker->IsChecking());
    }
}

TEST_F(Connectivity, ComponentCheckOfAStalledProbeEndsFalseAfterItsTimeOut) {
    server.Route("/probe", Reply::Stall());
    Probes("", server.Url("/probe"));
    std::vector<bool> results;
    ComponentChecker::Instance()->CheckConnection([&](bool on) { results.push_back(on); });
    // The frames run for up to 3 s, but the stalled probe must be given up and reported in under
    // 1.6 s.
    auto loop = TestNet::RunFramesUntil([&] { return !results.empty(); }, 3);
    ASSERT_TRUE(loop.reached);
    EXPECT_FALSE(results[0]);
    EXPECT_LT(loop.seconds, 1.6);
}

TEST_F(Connectivity, DisabledComponentCallsNobodyBack) {
    server.Route("/probe", Reply(204, ""));
    Probes("", server.Url("/probe"));
    auto* checker = ComponentChecker::Instance();
    bool called = false;
    checker->CheckConnection([&](bool) { called = true; });
    checker->SetEnabled(false);
    // The server does answer 204, and 0.3 s leaves time for it to arrive, so silence here means
    // the callback was dropped.
    RunFor(0.3);
    EXPECT_FALSE(called);
}

} // namespace
