#pragma once

#include <cstdint>

namespace Corvelle::Server {

// The server's endpoints. Members without a caller belong to the shared configuration.
enum class UrlType : std::int32_t {
    None = 0,
    UserAdd = 1,
    UserUpdate = 2,
    Token = 3,
    UserSession = 4,
    UserProgress = 5,
    UserBalance = 6,
    Notification = 7,
    Blogs = 9,
    Comment = 10,
    BlogLike = 11,
    CommentLike = 12,
    LearningPath = 13,
    SceneLog = 14,
    Email = 15,
};

enum class ServerRequestType : std::uint8_t { None = 0, Default = 1, UseToken = 2 };

} // namespace Corvelle::Server
