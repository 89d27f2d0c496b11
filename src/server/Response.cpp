/*
 * Formats a response as one line of text that includes the whole message, however long the body
 * was.
 */
#include "server/Response.h"

#include "platform/net/HttpStatus.h"

namespace Corvelle::Server {

std::string Response::ToString() const {
    return "Http Status Code: " + Platform::HttpStatusText(HttpStatusCode) + " AND Message: " + Message;
}

} // namespace Corvelle::Server
