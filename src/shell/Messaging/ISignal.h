#pragma once

namespace Messaging {

// Marks a class as a signal; the hub holds every signal through this base.
class ISignal {
public:
    virtual ~ISignal() = default;
};

} // namespace Messaging
