#pragma once

#include <string>

namespace Corvelle::Server {

// A random (version 4) GUID: 32 lowercase hexadecimal digits in groups of 8-4-4-4-12.
std::string NewGuid();

} // namespace Corvelle::Server
