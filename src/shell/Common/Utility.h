#pragma once
// Timed callbacks: run an action after a delay of scaled game time, as a routine owned by a component
// (so it never runs once that component's object is deactivated or destroyed).
//
// Three forms share the pair: Coloring1::Common (expects an action: an empty one fails the routine, which
// is logged), Coloring1::Tools and Corvelle::Utils (skip an empty action; the latter has no Timeout).

#include "platform/core/Component.h"

#include <functional>

namespace Coloring1::Common {
class Utility {
public:
    static Platform::RoutineHandle Timeout(Platform::Component* component, float time, std::function<void()> action);
    static Platform::Routine TimeCoroutine(float time, std::function<void()> action);

    static bool IsEven(int a) { return (a & 1) == 0; }
    static bool IsNearlyEqual(float value, float number, float epsilon) {
        return number - epsilon <= value && value <= number + epsilon;
    }
};
} // namespace Coloring1::Common

namespace Coloring1::Tools {
class Utility {
public:
    static Platform::RoutineHandle Timeout(Platform::Component* component, float time, std::function<void()> action);
    static Platform::Routine TimeCoroutine(float time, std::function<void()> action);
};
} // namespace Coloring1::Tools

namespace Corvelle::Utils {
class Utility {
public:
    static Platform::Routine TimeCoroutine(float time, std::function<void()> action);
};
} // namespace Corvelle::Utils
