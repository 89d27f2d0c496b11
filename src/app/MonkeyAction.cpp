/*
 * Turns one monkey action into a log line and back, into timed robot inputs, and draws random
 * ones. RandomAction picks kind and numbers but leaves the frame to its caller; Line and Parse
 * carry the action through the input log; InputsOf spreads it over frames counted from its start.
 * The kind is a plain string that decides how many numbers follow. A new kind therefore needs its
 * place in NumbersOf, Known, InputsOf and the weights of RandomAction.
 */
#include "app/MonkeyAction.h"

#include "platform/render/Display.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace App {

using Platform::Vector2;
using Platform::Testing::Robot;

namespace {

// Lengths in frames. A fling covers its way in 3 moves where a drag takes 10, so the finger is
// much faster at release; a press holds for one second.
constexpr int DRAG_FRAMES = 10;
constexpr int FLING_FRAMES = 3;
constexpr int PRESS_FRAMES = 60;
constexpr int TWO_FINGER_FRAMES = 6;

// Hex keeps a text in one piece on a line split at spaces: a single space becomes "20". The
// unsigned loop variable stops bytes from 0x80 up being widened as negative numbers.
std::string Hex(const std::string& bytes) {
    std::string out;
    char pair[3];
    for (unsigned char c : bytes) {
        std::snprintf(pair, sizeof pair, "%02x", c);
        out += pair;
    }
    return out;
}

// The reverse of Hex. An odd length or a pair that does not start as hex gives nothing; an empty
// string gives an empty text.
std::optional<std::string> Unhex(const std::string& hex) {
    if (hex.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string out;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        if (std::sscanf(hex.c_str() + i, "%2x", &value) != 1) {
            return std::nullopt;
        }
        out += static_cast<char>(value);
    }
    return out;
}

// Parse reads exactly this many numbers, and InputsOf indexes them without checking, so the two
// must agree.
std::size_t NumbersOf(const std::string& kind) {
    if (kind == "tap" || kind == "press" || kind == "resize") {
        return 2;
    }
    if (kind == "drag" || kind == "fling" || kind == "two") {
        return 4;
    }
    if (kind == "wheel") {
        return 1;
    }
    return 0; // back, text
}

bool Known(const std::string& kind) {
    for (const char* k : {"tap", "drag", "fling", "press", "two", "wheel", "back", "text", "resize"}) {
        if (kind == k) {
            return true;
        }
    }
    return false;
}

// One finger goes down at `start`, moves once per frame and lifts a frame after its last move.
// With 3 frames from 0: down at 0, moves at 1, 2 and 3, up at 4.
void Path(std::vector<TimedInput>& inputs, Vector2 from, Vector2 to, int frames, int finger, int start = 0) {
    inputs.push_back({start, [from, finger](Robot& r) { r.TouchDown(from, 1, finger); }});
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        Vector2 at = Vector2::Lerp(from, to, t);
        inputs.push_back({start + i, [at, finger](Robot& r) { r.TouchMove(at, 1, finger); }});
    }
    inputs.push_back({start + frames + 1, [to, finger](Robot& r) { r.TouchUp(to, finger); }});
}

} // namespace

// Points drawn by RandomAction are whole numbers, so the stream's default six digits keep them
// exact and a replay touches the same pixel.
std::string MonkeyAction::Line() const {
    std::ostringstream line;
    line << frame << ' ' << kind;
    for (float n : numbers) {
        line << ' ' << n;
    }
    if (kind == "text") {
        line << ' ' << Hex(text);
    }
    return line.str();
}

// Reads what Line writes: "120 tap 300 200" is a tap at (300, 200) on frame 120. A negative frame,
// an unknown kind, a missing number or a bad text rejects the line.
std::optional<MonkeyAction> MonkeyAction::Parse(const std::string& line) {
    std::istringstream in(line);
    MonkeyAction action;
    if (!(in >> action.frame >> action.kind) || action.frame < 0 || !Known(action.kind)) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < NumbersOf(action.kind); ++i) {
        float n = 0;
        if (!(in >> n)) {
            return std::nullopt;
        }
        action.numbers.push_back(n);
    }
    if (action.kind == "text") {
        std::string hex;
        in >> hex;
        auto text = Unhex(hex);
        if (!text) {
            return std::nullopt;
        }
        action.text = *text;
    }
    // Both numbers are known to exist here. Shapes from 320x240 to 8192x8192 pass.
    if (action.kind == "resize" &&
        (action.numbers[0] < 320 || action.numbers[1] < 240 || action.numbers[0] > 8192 || action.numbers[1] > 8192)) {
        return std::nullopt;
    }
    return action;
}

// The inputs come back sorted by offset, as the run loop needs. Each function holds copies of its
// values, so the list may outlive the action. An unknown kind gives an empty list.
std::vector<TimedInput> InputsOf(const MonkeyAction& a) {
    std::vector<TimedInput> inputs;
    const auto& n = a.numbers;
    if (a.kind == "tap") {
        Vector2 at{n[0], n[1]};
        inputs.push_back({0, [at](Robot& r) { r.TouchDown(at); }});
        // The lift comes one frame later, so the app runs a frame with the finger down.
        inputs.push_back({1, [at](Robot& r) { r.TouchUp(at); }});
    } else if (a.kind == "press") {
        Vector2 at{n[0], n[1]};
        inputs.push_back({0, [at](Robot& r) { r.TouchDown(at); }});
        inputs.push_back({PRESS_FRAMES, [at](Robot& r) { r.TouchUp(at); }});
    } else if (a.kind == "drag" || a.kind == "fling") {
        Path(inputs, {n[0], n[1]}, {n[2], n[3]}, a.kind == "drag" ? DRAG_FRAMES : FLING_FRAMES, 0);
    } else if (a.kind == "two") {
        // Two fingers pinch towards the middle between them, the second a frame after the first.
        Vector2 first{n[0], n[1]};
        Vector2 second{n[2], n[3]};
        Vector2 middle = Vector2::Lerp(first, second, 0.5f);
        // Each finger goes halfway to the middle: from x 100 and 500 they end at 200 and 400, half
        // as far apart.
        Path(inputs, first, Vector2::Lerp(first, middle, 0.5f), TWO_FINGER_FRAMES, 0);
        Path(inputs, second, Vector2::Lerp(second, middle, 0.5f), TWO_FINGER_FRAMES, 1, 1);
        // The second path was appended behind the first, so the two are merged by offset. The
        // stable sort keeps the first finger ahead when both act on one frame.
        std::stable_sort(inputs.begin(), inputs.end(),
                         [](const TimedInput& x, const TimedInput& y) { return x.offset < y.offset; });
    } else if (a.kind == "wheel") {
        float steps = n[0];
        inputs.push_back({0, [steps](Robot& r) { r.WheelSteps(steps); }});
    } else if (a.kind == "back") {
        inputs.push_back({0, [](Robot& r) { r.KeyPress(Platform::KeyCode::Escape); }});
    } else if (a.kind == "text") {
        std::string text = a.text;
        inputs.push_back({0, [text](Robot& r) { r.TypeText(text); }});
    } else if (a.kind == "resize") {
        int width = static_cast<int>(n[0]);
        int height = static_cast<int>(n[1]);
        inputs.push_back({0, [width, height](Robot&) { Platform::Display::Resize(width, height); }});
    }
    return inputs;
}

// The order of the draws is part of what a seed means; reordering them gives other actions for the
// same seed.
MonkeyAction RandomAction(std::mt19937_64& random, float width, float height, const std::vector<Vector2>& targets) {
    auto uniform = [&random](float from, float to) { return std::uniform_real_distribution<float>(from, to)(random); };
    // The upper bound is the last pixel: a width of 1920 gives 0 to 1919.
    auto point = [&] { return Vector2{std::round(uniform(0, width - 1)), std::round(uniform(0, height - 1))}; };
    // Weights: mostly taps and drags, now and then a key, rarely a new window shape.
    static constexpr std::array<std::pair<const char*, int>, 9> KINDS = {{{"tap", 40},
                                                                          {"drag", 15},
                                                                          {"fling", 10},
                                                                          {"press", 8},
                                                                          {"two", 7},
                                                                          {"wheel", 8},
                                                                          {"text", 5},
                                                                          {"back", 5},
                                                                          {"resize", 2}}};
    int total = 0;
    for (const auto& k : KINDS) {
        total += k.second;
    }
    int pick = std::uniform_int_distribution<int>(0, total - 1)(random);
    MonkeyAction action;
    // Walks the weights, which add up to 100, taking each off the pick until it fits. A pick of 57
    // leaves 17 after tap and 2 after drag, which is below 10, so it is a fling.
    for (const auto& k : KINDS) {
        if (pick < k.second) {
            action.kind = k.first;
            break;
        }
        pick -= k.second;
    }
    if (action.kind == "tap") {
        Vector2 at = point();
        // Half the taps aim at a control when there is one, since random points alone would often
        // miss.
        if (!targets.empty() && uniform(0, 1) < 0.5f) {
            at = targets[std::uniform_int_distribution<std::size_t>(0, targets.size() - 1)(random)];
        }
        action.numbers = {at.x, at.y};
    } else if (action.kind == "press") {
        Vector2 at = point();
        action.numbers = {at.x, at.y};
    } else if (action.kind == "drag" || action.kind == "fling" || action.kind == "two") {
        Vector2 a = point();
        Vector2 b = point();
        action.numbers = {a.x, a.y, b.x, b.y};
    } else if (action.kind == "wheel") {
        action.numbers = {static_cast<float>(std::uniform_int_distribution<int>(-3, 3)(random))};
    } else if (action.kind == "text") {
        static const std::array<const char*, 5> TEXTS = {"a", "parent@example.com", "ü", "12", " "};
        action.text = TEXTS[std::uniform_int_distribution<std::size_t>(0, TEXTS.size() - 1)(random)];
    } else if (action.kind == "resize") {
        // Each shape lies within the bounds Parse accepts, so a logged resize can be replayed.
        static constexpr std::array<std::pair<float, float>, 4> SHAPES = {
            {{1920, 1080}, {2340, 1080}, {1440, 1080}, {1280, 720}}};
        auto shape = SHAPES[std::uniform_int_distribution<std::size_t>(0, SHAPES.size() - 1)(random)];
        action.numbers = {shape.first, shape.second};
    }
    return action;
}

} // namespace App
