#pragma once

#include "shell/Messaging/ISignal.h"

namespace Messaging {

// The common base of every signal class; it carries nothing.
class ABaseSignal : public ISignal {};

} // namespace Messaging
