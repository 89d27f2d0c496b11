/*
 * Returns the stored id; when that is empty, makes one and stores it first, so later calls match.
 */
#include "server/CustomUserId.h"

#include "server/Guid.h"
#include "server/Preferences.h"

namespace Corvelle::Server {

std::string CustomUserId::GetCustomUserId() {
    auto id = Preferences::GetString(KEY);
    if (!id.empty()) {
        return id;
    }
    id = NewGuid();
    Preferences::SetString(KEY, id);
    return id;
}

} // namespace Corvelle::Server
