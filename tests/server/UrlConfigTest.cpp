/*
 * Checks that parsing a URL configuration joins base address and path into one URL, and that an
 * unusable address is refused with an exception naming its key.
 */
#include "server/UrlConfig.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Corvelle::Server::UrlConfig;
using Corvelle::Server::UrlType;

TEST(UrlConfig, AnAddressWithAnythingInItIsRefusedByName) {
    auto good = UrlConfig::Parse(R"({"_serverBaseUrl": "https://api.example.org", "_urls": {"Token": "/token"}})");
    EXPECT_EQ(good->GetUrl(UrlType::Token), "https://api.example.org/token");
    const std::pair<const char*, const char*> refused[] = {
        {R"({"_serverBaseUrl": "https://api.example.org\u0000.evil", "_urls": {"Token": "/token"}})", "_serverBaseUrl"},
        {R"({"_serverBaseUrl": "file:///etc", "_urls": {"Token": "/token"}})", "_serverBaseUrl"},
        {R"({"_serverBaseUrl": "https://api.example.org", "_urls": {"Token": "/t\r\nHost: x"}})", "Token"},
        {R"({"_serverBaseUrl": "https://api.example.org", "_urls": {"Token": "@evil.example.org/"}})", "Token"},
        {R"({"_ipEchoUrl": "javascript:x"})", "_ipEchoUrl"},
    };
    for (const auto& [json, key] : refused) {
        SCOPED_TRACE(json);
        try {
            UrlConfig::Parse(json);
            // Reached only when Parse did not throw.
            ADD_FAILURE() << "taken";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(std::string("\"") + key + "\" is not a usable address"),
                      std::string::npos)
                << error.what();
        }
    }
}
