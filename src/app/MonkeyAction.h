#pragma once
// MonkeyAction: one thing a random finger (or key, or window) does, as a line of the monkey's input log,
// and the timed input it turns into. A replay reads the lines back and does exactly the same.
//
//   <frame> tap x y | drag x0 y0 x1 y1 | fling x0 y0 x1 y1 | press x y | two x0 y0 x1 y1 | wheel steps
//   | back | text <hex of UTF-8 bytes> | resize width height

#include "platform/testing/Robot.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace App {

struct MonkeyAction {
    std::int64_t frame = 0; // the run's frame at which it starts
    std::string kind;
    std::vector<float> numbers;
    std::string text;

    std::string Line() const;
    // Nothing for a line that is not an action (logged by the caller).
    static std::optional<MonkeyAction> Parse(const std::string& line);
};

// One input at `offset` frames after the action starts.
struct TimedInput {
    int offset = 0;
    std::function<void(Platform::Testing::Robot&)> feed;
};

// The inputs of an action, in order of their offsets; the action is over one frame after the last.
std::vector<TimedInput> InputsOf(const MonkeyAction& action);

// A random action on a `width` x `height` screen; `targets` are the middles of touchable objects, which
// half the taps aim at (random points alone rarely find a small button).
MonkeyAction RandomAction(std::mt19937_64& random, float width, float height,
                          const std::vector<Platform::Vector2>& targets);

} // namespace App
