/*
 * Gives each new object the next instance id, counting from 1, and a life token of its own.
 */
#include "platform/core/Object.h"

namespace Platform {
namespace {
int g_nextInstanceId = 1;
}

Object::Object() : _life(std::make_shared<char>(0)), _instanceId(g_nextInstanceId++) {}

Object::~Object() = default;

} // namespace Platform
