/*
 * Follows a server call through its stages: an address is built from the configuration, a model
 * becomes a JSON body, and the answer becomes a response object or a failed task. Request tests go
 * to a local server and run frames until the task ends, while the response and model tests need no
 * network. The address configuration is held in one replaceable instance, so a test installs its
 * own before it asks for an address.
 */
#include "ServerFixture.h"

#include "server/ModelJson.h"
#include "server/RequestError.h"
#include "server/Response.h"
#include "server/ServerRequestFactory.h"

using namespace Corvelle::Server;
using Platform::Task;
using TestNet::Reply;

namespace {

class RequestLayer : public TestServer::ServerTest {};

// One answer of the server and what must become of it. When either failure flag is set, success
// and token are not looked at.
struct AnswerCase {
    const char* name;
    Reply reply;
    bool failsWithRequestError;
    bool failsWithParseError;
    bool success;
    const char* token; // of the parsed Data, nullptr when there is none
};

// Error statuses and unreadable bodies fail the task, each with its own exception type. Other
// statuses complete it, even when they do not count as success.
TEST_F(RequestLayer, AnswersBecomeResponsesOrFailedTasks) {
    const AnswerCase cases[] = {
        {"200 {}", Reply(200, "{}"), false, false, true, ""},
        {"200 with data", Reply(200, R"({"token":"t","other":1})"), false, false, true, "t"},
        {"201", Reply(201, R"({"token":"t"})"), false, false, false, nullptr},
        {"204", Reply(204, ""), false, false, false, nullptr},
        {"401", Reply(401, "no"), true, false, false, nullptr},
        {"500", Reply(500, "down"), true, false, false, nullptr},
        {"200 not JSON", Reply(200, "<html>"), false, true, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case replaces the answer on the same path.
        server.Route("/case", c.reply);
        auto request = ServerRequestFactory::Create<Token::TokenResponseData>(ServerRequestType::Default);
        auto task = request->SendPostRequestAsync({"x"}, server.Url("/case"));
        request.reset(); // the task does not need its request object
        Finish(task);
        if (c.failsWithRequestError || c.failsWithParseError) {
            // Only a faulted task goes on to Result, which then throws. The catch that runs must
            // match the flag that is set, and a RequestError also carries the status.
            ASSERT_TRUE(task.IsFaulted());
            try {
                task.Result();
            } catch (const RequestError& e) {
                EXPECT_TRUE(c.failsWithRequestError);
                EXPECT_EQ(e.StatusCode(), c.reply.status);
            } catch (const ModelJsonError&) {
                EXPECT_TRUE(c.failsWithParseError);
            }
            continue;
        }
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        const Response& response = task.Result();
        EXPECT_EQ(response.HttpStatusCode, c.reply.status);
        EXPECT_EQ(response.Message, c.reply.body);
        EXPECT_EQ(response.IsSuccess(), c.success);
        // 201 and 204 are no success, yet they are not marked as errors either.
        EXPECT_FALSE(response.IsError);
        auto* data = response.DataAs<Token::TokenResponseData>();
        // The 201 case has a token in its body and still gives no data: only a 200 answer is
        // parsed. An empty object does give data, with an empty token.
        EXPECT_EQ(data != nullptr, c.token != nullptr);
        if (data && c.token) {
            EXPECT_EQ(data->token, c.token);
        }
    }
    // These look at the last request sent, which carries no Authorization header.
    EXPECT_EQ(server.Requests().back().Header("Content-Type"), "application/json");
    EXPECT_EQ(server.Requests().back().HeaderCount("Authorization"), 0);
}

TEST_F(RequestLayer, AddressIsTheBaseFollowedDirectlyByThePath) {
    auto config = UrlConfig::Parse(R"({"_serverBaseUrl": ")" + server.Url("/api") +
                                   R"(", "_urls": {"UserAdd": "v1/add", "Token": "/t"}})");
    // No slash is put between the parts: "/api" and "v1/add" give "/apiv1/add". The configuration
    // has to bring its own separator.
    EXPECT_EQ(config->GetUrl(UrlType::UserAdd), server.Url("/apiv1/add"));
    EXPECT_EQ(config->GetPrefixUrl(), server.Url("/api"));
    // A type that the configuration does not list throws; it does not give an empty address.
    EXPECT_THROW(config->GetUrl(UrlType::Email), std::out_of_range);
    // GetUrl below reads the installed instance, so this must come first.
    UrlGetterFactory::SetInstance(config);
    auto task = ServerRequestFactory::Create<MetaModel>(ServerRequestType::Default)
                    ->SendPostRequestAsync({}, UrlGetterExtension::GetUrl(UrlType::UserAdd));
    Finish(task);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].path, "/apiv1/add");
}

TEST_F(RequestLayer, ShippedConfigurationIsEmptyAndSendsNothing) {
    UrlGetterFactory::SetInstance(nullptr); // loads assets/config/URL Config.json
    const auto& getter = UrlGetterFactory::GetInstance();
    // Without addresses each call counts as not configured, and the echo and probe addresses are
    // empty strings, not errors.
    for (auto type : {UrlType::UserAdd, UrlType::UserUpdate, UrlType::Token, UrlType::Notification, UrlType::Email}) {
        EXPECT_FALSE(getter.IsConfigured(type));
    }
    EXPECT_EQ(getter.IpEchoUrl(), "");
    EXPECT_EQ(getter.ConnectionProbeUrl(), "");
    EXPECT_EQ(getter.ComponentProbeUrl(), "");
}

TEST(Response, ToStringNamesTheStatusInOneWord) {
    EXPECT_EQ(Response(400, "Token response is not valid", true).ToString(),
              "Http Status Code: BadRequest AND Message: Token response is not valid");
    EXPECT_EQ(Response(200, "{}").ToString(), "Http Status Code: OK AND Message: {}");
    EXPECT_EQ(Response(500, "x").ToString(), "Http Status Code: InternalServerError AND Message: x");
    // A status without a known name is written as its number.
    EXPECT_EQ(Response(299, "").ToString(), "Http Status Code: 299 AND Message: ");
    EXPECT_FALSE(Response(201, "").IsSuccess());
    EXPECT_FALSE(Response(204, "").IsSuccess());
}

// The whole text is compared, so member order, the two-space indent and the empty meta object are
// all part of the contract.
TEST(ServerModels, BodiesHaveTheExactMembersInOrder) {
    ModelConverter<ChildModel> child;
    EXPECT_EQ(child.Convert(ChildModel{"app", "German", {}}),
              "{\n  \"appId\": \"app\",\n  \"language\": \"German\",\n  \"meta\": {}\n}");
    ModelConverter<DeviceModel> device;
    EXPECT_EQ(device.Convert(DeviceModel{"d", "a", "Android", "v", "l", "", "c", "1"}),
              "{\n  \"deviceId\": \"d\",\n  \"appId\": \"a\",\n  \"os\": \"Android\",\n  \"version\": \"v\",\n"
              "  \"lang\": \"l\",\n  \"country\": \"\",\n  \"customId\": \"c\",\n  \"appVersion\": \"1\"\n}");
    ModelConverter<PushNotificationTokenModel> push;
    // Members left unset are still written, as empty strings.
    PushNotificationTokenModel model;
    model.deviceToken = "t";
    EXPECT_EQ(push.Convert(model), "{\n  \"deviceToken\": \"t\",\n  \"projectId\": \"\",\n  \"platform\": \"\",\n"
                                   "  \"deviceId\": \"\",\n  \"deviceTimeZone\": \"\"\n}");
}

TEST(ServerModels, ParseErrorsDoNotQuoteTheAnswer) {
    ModelConverter<Token::TokenResponseData> converter;
    try {
        // The unquoted word breaks the JSON just where the canary stands. The error text may end
        // up in a log, so it must not repeat any of the answer.
        converter.Convert("{\"token\": secret-canary}");
        FAIL() << "parsed";
    } catch (const ModelJsonError& e) {
        EXPECT_EQ(std::string(e.what()).find("canary"), std::string::npos) << e.what();
    }
    // A token of the wrong type is an error, while null is accepted and read as an empty string.
    EXPECT_THROW(converter.Convert(R"({"token": 5})"), ModelJsonError);
    EXPECT_EQ(converter.Convert(R"({"token": null})").token, "");
}

} // namespace
