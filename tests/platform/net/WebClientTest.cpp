/*
 * Sends real HTTP requests over the loopback interface and checks how each transfer ends: its
 * status, error kind and body, and what the server received. A test routes replies or faults on a
 * local server, starts a task and runs engine frames until the task is done. The server's record
 * then shows what did or didn't cross the wire, which matters most for redirects and refused
 * requests. The time-out tests bound the elapsed seconds from both sides.
 */
#include "platform/net/FrameLoop.h"
#include "platform/net/LoopbackServer.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/TaskScheduler.h"
#include "platform/net/WebClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

using namespace Platform;
using namespace std::chrono_literals;
using TestNet::Fault;
using TestNet::LoopbackServer;
using TestNet::Reply;
using TestNet::RunFramesUntil;

namespace {

// Records a failure when the time is up and returns an empty response, so that Result isn't read
// from a task that is still pending; the caller's checks then go on.
HttpResponse SendAndWait(HttpRequest request, double maxSeconds = 5) {
    auto task = WebClient::Send(std::move(request));
    auto loop = RunFramesUntil([&] { return task.IsDone(); }, maxSeconds);
    EXPECT_TRUE(loop.reached) << "the transfer did not end in " << maxSeconds << " s";
    return task.IsDone() ? task.Result() : HttpResponse{};
}

TEST(WebClient, PostsBodyAndHeadersAndReadsTheAnswer) {
    LoopbackServer server;
    server.Route("/echo", {201, R"({"id":3})"});
    auto request = HttpRequest::Post(server.Url("/echo"), R"({"a":1})", "application/json").WithBearer("abc");
    auto answer = SendAndWait(request);

    EXPECT_EQ(answer.status, 201);
    EXPECT_EQ(answer.body, R"({"id":3})");
    EXPECT_FALSE(answer.IsError());
    auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].body, R"({"a":1})");
    EXPECT_EQ(received[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(received[0].HeaderCount("Authorization"), 1);
    EXPECT_EQ(received[0].Header("Authorization"), "Bearer abc");
    // An Expect header would ask the server for an interim 100 answer before the body is sent,
    // which can add a wait.
    EXPECT_EQ(received[0].HeaderCount("Expect"), 0);

    // A second request without a token shows that the first one's Authorization header doesn't
    // carry over.
    auto get = SendAndWait(HttpRequest::Get(server.Url("/plain")));
    EXPECT_EQ(get.status, 200);
    EXPECT_EQ(server.Requests().back().method, "GET");
    EXPECT_EQ(server.Requests().back().HeaderCount("Authorization"), 0);
}

struct Outcome {
    const char* name;
    Reply reply;
    long status;
    WebError error;
    bool keepsBody;
};

TEST(WebClient, StatusesAndBrokenAnswersEndInTheRightOutcome) {
    // Exactly 1,048,576 bytes: this body is still accepted, and one byte more is TooLarge, whether
    // the length is announced or the body comes in chunks.
    const std::string MIB(1024 * 1024, 'x');
    const Outcome cases[] = {
        {"200", {200, "{}"}, 200, WebError::None, true},
        {"204", {204, ""}, 204, WebError::None, true},
        {"401", {401, "denied"}, 401, WebError::Http, true},
        {"500", {500, "oops"}, 500, WebError::Http, true},
        {"exactly 1 MiB", {200, MIB}, 200, WebError::None, true},
        {"1 MiB + 1 with a length", {200, MIB + "y"}, 200, WebError::TooLarge, false},
        {"1 MiB + 1 chunked", {200, MIB + "y", Fault::Chunked}, 200, WebError::TooLarge, false},
        {"body cut off", {200, std::string(4000, 'z'), Fault::CutBody}, 200, WebError::Data, false},
    };
    LoopbackServer server;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.Route("/case", c.reply);
        auto answer = SendAndWait(HttpRequest::Get(server.Url("/case")));
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.error, c.error) << answer.errorText;
        // An answer that broke off or grew too large gives no partial body, though its status 200
        // is kept; a 401 or 500 keeps both.
        EXPECT_EQ(answer.body, c.keepsBody ? c.reply.body : "");
        EXPECT_EQ(answer.IsError(), c.error != WebError::None);
    }
}

TEST(WebClient, NoConnectionIsANetworkError) {
    TestNet::DroppingServer dropping;
    auto dropped = SendAndWait(HttpRequest::Get(dropping.Url()));
    EXPECT_EQ(dropped.error, WebError::Connection);
    EXPECT_TRUE(dropped.IsNetworkError());
    EXPECT_GE(dropping.Accepted(), 1);

    // The inner server picks a free port and is destroyed with its block, so that port has no
    // listener and the connection is refused. No answer means status 0.
    int closedPort = 0;
    {
        LoopbackServer gone;
        closedPort = gone.Port();
    }
    auto refused = SendAndWait(HttpRequest::Get("http://127.0.0.1:" + std::to_string(closedPort) + "/"));
    EXPECT_EQ(refused.error, WebError::Connection);
    EXPECT_EQ(refused.status, 0);
    EXPECT_FALSE(refused.errorText.empty());
}

TEST(WebClient, FollowsAtMostFiveRedirectsAndOnlyToHttp) {
    LoopbackServer server;
    for (int i = 0; i < 6; ++i) {
        server.Route("/r" + std::to_string(i), Reply::Redirect(server.Url("/r" + std::to_string(i + 1))));
    }
    server.Route("/r6", {200, "end"});
    // From /r1 to /r6 there are five redirects, from /r0 six: the first chain is the longest one
    // allowed.
    auto five = SendAndWait(HttpRequest::Get(server.Url("/r1")));
    EXPECT_EQ(five.error, WebError::None);
    EXPECT_EQ(five.body, "end");
    auto six = SendAndWait(HttpRequest::Get(server.Url("/r0")));
    EXPECT_EQ(six.error, WebError::Redirect);

    auto secret = std::filesystem::temp_directory_path() / "cg-net-redirect-target.txt";
    std::ofstream(secret) << "local file";
    server.Route("/file", Reply::Redirect("file://" + secret.string()));
    auto toFile = SendAndWait(HttpRequest::Get(server.Url("/file")));
    EXPECT_EQ(toFile.error, WebError::Redirect);
    EXPECT_EQ(toFile.body.find("local file"), std::string::npos);
    std::filesystem::remove(secret);
}

TEST(WebClient, TheBearerHeaderStaysWithItsHost) {
    LoopbackServer server;
    // The same server under another host name: the header must not follow the redirect.
    server.Route("/away", Reply::Redirect("http://localhost:" + std::to_string(server.Port()) + "/landed"));
    server.Route("/landed", {200, "ok"});
    auto answer = SendAndWait(HttpRequest::Get(server.Url("/away")).WithBearer("canary-token"));
    EXPECT_EQ(answer.body, "ok");
    auto received = server.Requests();
    // Two requests show that the redirect was followed, and the token in the first that it was
    // sent at all; only then does the 0 in the second mean something.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].HeaderCount("Authorization"), 1);
    EXPECT_EQ(received[1].HeaderCount("Authorization"), 0);
}

TEST(WebClient, RefusesHeadersWithLineBreaks) {
    LoopbackServer server;
    // Sent as it is, the CR LF would end the Authorization line and make X-Injected a header of
    // its own. The request is refused before the server sees anything.
    auto answer = SendAndWait(HttpRequest::Get(server.Url("/")).WithBearer("abc\r\nX-Injected: 1"));
    EXPECT_EQ(answer.error, WebError::Invalid);
    EXPECT_TRUE(server.Requests().empty());
}

TEST(WebClient, StalledServerFailsAtTheTimeOutWhileFramesRunAtFullRate) {
    LoopbackServer server;
    server.Route("/stall", Reply::Stall());
    auto task = WebClient::Send(HttpRequest::Get(server.Url("/stall")).WithTimeout(300ms));
    auto loop = RunFramesUntil([&] { return task.IsDone(); }, 5);
    ASSERT_TRUE(loop.reached);
    EXPECT_EQ(task.Result().error, WebError::Timeout);
    // The lower bound shows that the 300 ms time-out ended the transfer and not an early failure,
    // with 50 ms of slack.
    EXPECT_GE(loop.seconds, 0.25);
    EXPECT_LT(loop.seconds, 2.0);
    // Frames went on throughout (about one per millisecond of sleep), none of them held up by the transfer.
    EXPECT_GT(loop.frames, 50);
    // A frame that waited for the transfer would take about 0.3 s.
    EXPECT_LT(loop.longestFrame, 0.1);
}

TEST(WebClient, AStallEndsAtTheStallTimeOutAndATrickleDoesNot) {
    LoopbackServer server;
    server.Route("/stall", Reply::Stall());
    server.Route("/trickle", Reply::Trickle("01234567", 0.1)); // 0.8 s in all, never 0.5 s without a byte
    auto limits = WebClient::Limits();
    limits.stallTimeout = 500ms;
    WebClient::SetLimits(limits);

    for (auto method : {HttpMethod::Get, HttpMethod::Post}) {
        SCOPED_TRACE(method == HttpMethod::Get ? "GET" : "POST");
        HttpRequest request = HttpRequest::Get(server.Url("/stall"));
        request.method = method;
        // The POST has a body to send before it waits, so a stall after an upload is covered too.
        request.body = "{}";
        auto task = WebClient::Send(request);
        auto loop = RunFramesUntil([&] { return task.IsDone(); }, 5);
        ASSERT_TRUE(loop.reached);
        EXPECT_EQ(task.Result().error, WebError::Timeout);
        // The time-out of a whole request gives the same error kind, so the text is what tells the
        // stall limit apart.
        EXPECT_NE(task.Result().errorText.find("No data for 0.5 s"), std::string::npos) << task.Result().errorText;
        EXPECT_GE(loop.seconds, 0.45);
        EXPECT_LT(loop.seconds, 1.0) << "the stall time set, not more";
    }
    auto trickled = SendAndWait(HttpRequest::Get(server.Url("/trickle")), 5);
    EXPECT_EQ(trickled.error, WebError::None) << trickled.errorText;
    EXPECT_EQ(trickled.body, "01234567");
}

TEST(WebClient, APostFollowsOnlyRedirectsThatKeepItAPostOnItsOwnServer) {
    LoopbackServer server;
    const std::string otherHost = "http://localhost:" + std::to_string(server.Port());
    struct Case {
        const char* name;
        Reply reply;
        WebError error;
        bool landed; // /landed received the POST with its body and token
    };
    // 302 and 303 commonly lead clients to repeat a POST as a GET; 307 and 308 keep method and
    // body. Only the latter two, on the same scheme, host and port, go through; the https case
    // differs in scheme alone.
    const Case cases[] = {
        {"302 to another host", Reply::Redirect(otherHost + "/landed"), WebError::Redirect, false},
        {"307 to another host", Reply::Redirect(otherHost + "/landed", 307), WebError::Redirect, false},
        {"302 on the same host", Reply::Redirect(server.Url("/landed")), WebError::Redirect, false},
        {"303 on the same host", Reply::Redirect(server.Url("/landed"), 303), WebError::Redirect, false},
        {"307 on the same host", Reply::Redirect(server.Url("/landed"), 307), WebError::None, true},
        {"308 on the same host", Reply::Redirect(server.Url("/landed"), 308), WebError::None, true},
        {"307 from http to https",
         Reply::Redirect("https://127.0.0.1:" + std::to_string(server.Port()) + "/landed", 307), WebError::Redirect,
         false},
    };
    server.Route("/landed", {200, "ok"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.Route("/away", c.reply);
        // The record grows over all cases, so each counts from its own start: one new request when
        // the redirect is refused, two when it is followed.
        auto before = server.Requests().size();
        auto answer =
            SendAndWait(HttpRequest::Post(server.Url("/away"), R"({"a":1})", "application/json").WithBearer("tok"));
        EXPECT_EQ(answer.error, c.error) << answer.errorText;
        auto received = server.Requests();
        ASSERT_GE(received.size(), before + 1);
        if (c.landed) {
            ASSERT_EQ(received.size(), before + 2);
            EXPECT_EQ(received.back().method, "POST");
            EXPECT_EQ(received.back().body, R"({"a":1})");
            EXPECT_EQ(received.back().Header("Authorization"), "Bearer tok");
            EXPECT_EQ(answer.body, "ok");
        } else {
            EXPECT_EQ(received.size(), before + 1) << "nothing reached the redirect's target";
            // A refused redirect still reports its own status, such as 302, next to the error.
            EXPECT_EQ(answer.status, c.reply.status);
            EXPECT_TRUE(answer.body.empty());
        }
    }
    // A POST to /p0 reaches /p5 after five redirects; /p5 asks for a sixth, which is refused
    // before /p6 gets a request.
    for (int i = 0; i < 7; ++i) {
        server.Route("/p" + std::to_string(i), Reply::Redirect(server.Url("/p" + std::to_string(i + 1)), 307));
    }
    auto loop = SendAndWait(HttpRequest::Post(server.Url("/p0"), "{}", "application/json"));
    EXPECT_EQ(loop.error, WebError::Redirect);
    EXPECT_EQ(server.Count("/p5"), 1);
    EXPECT_EQ(server.Count("/p6"), 0) << "at most five redirects";
}

Task<void> SendAndNote(std::string url, bool* resumed) {
    co_await WebClient::Send(HttpRequest::Get(std::move(url)));
    *resumed = true;
}

TEST(WebClient, ResetCancelsTransfersWithoutWaitingForTheNetwork) {
    LoopbackServer server;
    server.Route("/stall", Reply::Stall());
    bool resumed = false;
    for (int i = 0; i < 3; ++i) {
        // The handles are dropped at once; the transfers go on without them.
        SendAndNote(server.Url("/stall"), &resumed);
    }
    // Waits until the server holds three requests, so Reset meets open connections rather than
    // ones still being made.
    RunFramesUntil([&] { return server.InFlight() == 3; }, 5);
    ASSERT_EQ(WebClient::ActiveCount(), 3u);

    LogCapture log;
    auto start = std::chrono::steady_clock::now();
    Engine::Reset();
    auto took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The stalled answers end only when the server stops, so a Reset that waited for them would
    // not return in time.
    EXPECT_LT(took, 1.0);
    EXPECT_EQ(WebClient::ActiveCount(), 0u);
    EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
    Engine::StepFrames(5);
    EXPECT_FALSE(resumed);
    EXPECT_FALSE(log.Contains("Unobserved"));
}

TEST(WebClient, ResolvesNamesOnAWorkerWhenTheLibraryCannot) {
    EXPECT_TRUE(WebClient::HasAsyncResolver()) << "the platform's library resolves on threads of its own";
    LoopbackServer server;
    // Forces the worker path even though the library can resolve by itself; localhost is used
    // because a numeric address needs no lookup.
    WebClient::SetWorkerResolveForTest(true);
    auto answer = SendAndWait(HttpRequest::Get("http://localhost:" + std::to_string(server.Port()) + "/"));
    EXPECT_EQ(answer.status, 200);
}

} // namespace
