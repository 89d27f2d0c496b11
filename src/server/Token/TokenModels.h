#pragma once
// Bodies of the token request and answer, and the stored token. JSON member names are the field names.

#include "server/ModelJson.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace Corvelle::Server::Token {

struct TokenRequestData {
    std::string appId;
    std::string deviceId;
};

// Other members of the answer are ignored.
struct TokenResponseData {
    std::string token;
};

// The token file: "Token" and "ExpiresIn" (ISO 8601, UTC, "Z").
struct TokenData {
    std::string Token;
    std::chrono::system_clock::time_point ExpiresIn{};
};

void to_json(ModelJson::Json& json, const TokenRequestData& data);
void from_json(const ModelJson::Json& json, TokenRequestData& data);
void to_json(ModelJson::Json& json, const TokenResponseData& data);
void from_json(const ModelJson::Json& json, TokenResponseData& data);
void to_json(ModelJson::Json& json, const TokenData& data);
void from_json(const ModelJson::Json& json, TokenData& data);

constexpr std::size_t MAX_TOKEN_BYTES = 4096;
// A token that can go into an Authorization header as it is: 1 to 4096 printable ASCII characters, no
// blanks (a header would lose them at its ends, and no bearer token holds one). An answer or a file with
// any other token counts as having none.
bool IsUsableToken(std::string_view token);

std::string FormatUtc(std::chrono::system_clock::time_point time);
// Accepts "Z", "+hh:mm" or no designator (UTC) and fractions of a second; throws ModelJsonError otherwise.
std::chrono::system_clock::time_point ParseUtc(const std::string& text);

} // namespace Corvelle::Server::Token
