/*
 * Exercises the life of the access token: fetched on the first authenticated request, kept in
 * memory and in a file, reused until it expires, and fetched again when the stored one cannot be
 * used. The tests send child data through a token-using request and read the outcome from the
 * loopback server's request list, the token file and the captured log. Expiry is tested by setting
 * the clock, and a new process is imitated by dropping the token instances.
 */
#include "ServerFixture.h"

#include "platform/core/Clock.h"
#include "platform/core/Paths.h"
#include "server/ChildDataSender.h"
#include "server/RequestError.h"
#include "server/ServerRequestFactory.h"
#include "server/ServerTokenRequest.h"
#include "server/Token/TokenFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

using namespace Corvelle::Server;
using namespace std::chrono;
using Platform::Clock;
using TestNet::Reply;

namespace {

constexpr const char* CANARY = "canary-7f3a9";

class Tokens : public TestServer::ServerTest {
protected:
    Platform::Task<Response> SendChild() {
        return ServerRequestFactory::Create<ChildModel>(ServerRequestType::UseToken)
            ->SendPostRequestAsync(ChildModel{"app", "English", {}}, server.Url("/user/update"));
    }
    // Result rethrows the error of a failed task, so tests that expect an exception use SendChild
    // and Finish instead.
    Response SendChildAndWait() {
        auto task = SendChild();
        Finish(task);
        return task.Result();
    }
    // A fresh process: nothing in memory, the token file on disk.
    void Restart() {
        // With both instances gone, the next request must build them again and can know a token
        // only from the file.
        Token::TokenGetterFactory::SetInstance(nullptr);
        Token::TokenRepositoryFactory::SetInstance(nullptr);
    }
    static void WriteTokenFile(const std::string& json) {
        auto path = Token::TokenFile::DefaultPath();
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << json;
    }
    // sys_days counts from the Unix epoch in UTC, so the local time zone of the machine does not
    // shift these times.
    static Clock::TimePoint At(int day, int hour, int minute) {
        return sys_days(year(2024) / May / day) + hours(hour) + minutes(minute);
    }
};

TEST_F(Tokens, AuthenticatedRequestFetchesTheTokenOnceAndSendsOneBearerHeader) {
    server.Route("/user/update", Reply(200, "{}"));
    EXPECT_TRUE(SendChildAndWait().IsSuccess());
    EXPECT_TRUE(SendChildAndWait().IsSuccess());

    EXPECT_EQ(server.Count("/token"), 1) << "the second request reuses the stored token";
    auto requests = server.Requests();
    // Three in all: the token fetch, then two updates. The loop below relies on this order and
    // checks requests 1 and 2.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].path, "/token");
    // The token request goes out before there is a token, so it must carry no Authorization
    // header.
    EXPECT_EQ(requests[0].HeaderCount("Authorization"), 0);
    EXPECT_NE(requests[0].body.find("\"appId\": \"com.crayongarden.coloring\""), std::string::npos);
    EXPECT_NE(requests[0].body.find("\"deviceId\": \"" + Nordwick::Utils::DeviceInfo::DeviceId() + "\""),
              std::string::npos);
    for (int i : {1, 2}) {
        EXPECT_EQ(requests[i].HeaderCount("Authorization"), 1);
        EXPECT_EQ(requests[i].Header("Authorization"), std::string("Bearer ") + CANARY);
    }
}

TEST_F(Tokens, ValidForTwentyFourHoursOnTheUtcClock) {
    server.Route("/user/update", Reply(200, "{}"));
    // The token is fetched at 10:00 on 1 May, so it ends at 10:00 on 2 May. The test looks one
    // minute to either side, at 23 h 59 min and 24 h 01 min, and leaves the exact moment open.
    Clock::SetForTest(At(1, 10, 0));
    SendChildAndWait();
    ASSERT_EQ(server.Count("/token"), 1);

    Clock::SetForTest(At(2, 9, 59));
    SendChildAndWait();
    EXPECT_EQ(server.Count("/token"), 1) << "09:59 the next day: still valid";

    Clock::SetForTest(At(2, 10, 1));
    SendChildAndWait();
    EXPECT_EQ(server.Count("/token"), 2) << "10:01 the next day: expired";
}

TEST_F(Tokens, ValidTokenFileAfterARestartSendsNoTokenRequest) {
    server.Route("/user/update", Reply(200, "{}"));
    Clock::SetForTest(At(1, 10, 0));
    WriteTokenFile(R"({"Token": "from-file", "ExpiresIn": "2024-05-02T10:00:00Z"})");
    Restart();
    SendChildAndWait();
    EXPECT_EQ(server.Count("/token"), 0);
    // The /token route would have given the canary, so this value can come only from the file.
    EXPECT_EQ(server.Requests().back().Header("Authorization"), "Bearer from-file");
}

TEST_F(Tokens, ExpiredEmptyOrBrokenTokenFilesCauseAFetch) {
    server.Route("/user/update", Reply(200, "{}"));
    Clock::SetForTest(At(1, 10, 0));
    // Only the first entry has expired, one minute before the clock. Apart from the one cut short,
    // the others are valid until the next day, so the token itself is what gets them refused:
    // empty, with a line break, or not ASCII once the JSON escapes are decoded.
    const char* files[] = {
        R"({"Token": "old", "ExpiresIn": "2024-05-01T09:59:00Z"})",
        R"({"Token": "", "ExpiresIn": "2024-05-02T10:00:00Z"})",
        R"({"Token": "half)",
        R"({"Token": "line\r\nX-Injected: 1", "ExpiresIn": "2024-05-02T10:00:00Z"})",
        R"({"Token": "caf\u00e9", "ExpiresIn": "2024-05-02T10:00:00Z"})",
    };
    int fetches = 0;
    for (auto* file : files) {
        SCOPED_TRACE(file);
        WriteTokenFile(file);
        Restart();
        EXPECT_TRUE(SendChildAndWait().IsSuccess());
        // The count runs over the whole test, so raising the expected number by one per file
        // demands exactly one fetch for each.
        EXPECT_EQ(server.Count("/token"), ++fetches);
        EXPECT_EQ(server.Requests().back().Header("Authorization"), std::string("Bearer ") + CANARY);
    }
    std::stringstream saved;
    saved << std::ifstream(Token::TokenFile::DefaultPath()).rdbuf();
    // The expiry is the set clock plus 24 hours: 10:00 on 1 May becomes 10:00 on 2 May. The
    // comparison also fixes the layout, two spaces of indentation and no final newline.
    EXPECT_EQ(saved.str(),
              std::string("{\n  \"Token\": \"") + CANARY + "\",\n  \"ExpiresIn\": \"2024-05-02T10:00:00Z\"\n}");
}

TEST_F(Tokens, TokenAnswerWithoutTokenSendsNothingAndYieldsBadRequest) {
    server.Route("/token", Reply(204, ""));
    server.Route("/user/update", Reply(200, "{}"));
    // An answer without a token comes back as an ordinary Response with status 400. A failed token
    // request, as in the next test, throws instead.
    auto response = SendChildAndWait();
    EXPECT_EQ(response.HttpStatusCode, 400);
    EXPECT_EQ(response.Message, ServerTokenRequest<ChildModel>::NO_TOKEN_MESSAGE);
    EXPECT_TRUE(response.IsError);
    EXPECT_EQ(server.Count("/user/update"), 0);
    EXPECT_FALSE(std::filesystem::exists(Token::TokenFile::DefaultPath()));
}

TEST_F(Tokens, TokenRequestErrorFailsTheAuthenticatedRequest) {
    server.Route("/token", Reply(500, "down"));
    auto task = SendChild();
    Finish(task);
    EXPECT_THROW(task.Result(), RequestError);
    EXPECT_EQ(server.Count("/user/update"), 0);
}

// The token goes to the token file and to the Authorization header, nowhere else: not into the log on any
// path (success, rejected token, failed and unobserved tasks), not into any other file.
TEST_F(Tokens, CanaryTokenNeverReachesTheLogOrAnotherFile) {
    Platform::LogCapture log;
    // The answers carry the canary as well, so a log line that quoted a response body would be
    // found too.
    server.Route("/user/update", Reply(401, std::string("rejected ") + CANARY));
    ChildDataSender::SaveAsync(ChildModel{"app", "English", {}});
    RunFor(0.3);
    server.Route("/user/update", Reply(200, std::string(R"({"echo":")") + CANARY + "\"}"));
    SendChild(); // fire and forget
    server.Route("/user/update", Reply(200, std::string("not json ") + CANARY));
    SendChild(); // fails unobserved with a parse error
    // Nobody awaits these tasks, so their errors surface only as this log line. Frames have to run
    // until then, or the log would be searched too early.
    TestNet::RunFramesUntil([&] { return log.Count("Unobserved task error:") == 2; }, 3);
    RunFor(0.1);
    ASSERT_TRUE(log.Contains("Unobserved task error:")) << "the failing path was taken";
    for (const auto& line : log.Messages()) {
        EXPECT_EQ(line.find(CANARY), std::string::npos) << line;
    }

    auto tokenFile = Token::TokenFile::DefaultPath();
    bool inTokenFile = false;
    // Walks the whole data folder, so a token copied into any other file there, such as saved
    // preferences, is noticed.
    for (auto& entry : std::filesystem::recursive_directory_iterator(Platform::Paths::PersistentDataPath())) {
        if (!entry.is_regular_file()) {
            continue;
        }
        std::stringstream text;
        text << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        bool holds = text.str().find(CANARY) != std::string::npos;
        if (entry.path() == tokenFile) {
            inTokenFile = holds;
        } else {
            EXPECT_FALSE(holds) << entry.path();
        }
    }
    // Shows that a token really was written; without it, finding none elsewhere would prove
    // nothing.
    EXPECT_TRUE(inTokenFile);
    struct stat file {};
    struct stat folder {};
    ASSERT_EQ(::stat(tokenFile.c_str(), &file), 0);
    ASSERT_EQ(::stat(tokenFile.parent_path().c_str(), &folder), 0);
    // The mask removes the file type bits that stat also returns. What remains must be read and
    // write for the owner alone, and for the folder owner access only.
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
}

} // namespace
