#pragma once
// The standard names of HTTP status codes written as one word ("OK", "BadRequest", "InternalServerError").

#include <string>

namespace Platform {

// Empty for a code without a standard name.
std::string HttpStatusName(long code);
// The name, or the number when the code has none.
std::string HttpStatusText(long code);

} // namespace Platform
