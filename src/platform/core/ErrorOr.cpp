#include "platform/core/ErrorOr.h"

#include <cstdio>
#include <cstdlib>

namespace Platform::Detail {

void ErrorOrMisuse(const char* what, const std::string* error) {
    std::string line = std::string("ErrorOr: asked for ") + what + (error ? " (" + *error + ")" : std::string());
    Log::Error(line);
    std::fprintf(stderr, "%s\n", line.c_str()); // also when the log's stderr is off: the process ends here
    std::abort();
}

} // namespace Platform::Detail
