#pragma once
// SessionDriver: plays a script of named steps on the running app, one frame at a time. The script is a
// task resumed in the task phase of every frame, so the same steps run under the fixed step of a headless
// run and under the paced loop of a window. Steps act as a person would: they queue touches, keys and text
// with the robot and find their targets by name.
//
// A step ends in one of three ways: reached (it got where it meant to go), not reached (what it needs is not
// on the screen: a screen still being built, a button not there; it throws StepNotReached), or failed (any
// other exception). Each ends with a picture of the screen.

#include "app/RunRecorder.h"

#include "platform/core/Vector2.h"
#include "platform/net/Task.h"
#include "platform/testing/Robot.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace App {

struct StepNotReached : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class StepOutcome { Reached, NotReached, Failed };

struct StepRecord {
    std::string name;
    StepOutcome outcome = StepOutcome::Reached;
    std::string detail;             // why it was not reached or failed
    std::vector<std::string> notes; // what the step saw, for the summary
    std::string scene;              // active when it ended
    std::int64_t frame = 0;
    double seconds = 0;       // game time at its end
    std::string shot;         // file name of its picture
    long long residentMb = 0; // resident memory at its end
    long long peakMb = 0;     // peak resident memory so far
};

class SessionDriver {
public:
    explicit SessionDriver(RunRecorder& recorder);

    using Play = Platform::Task<void> (*)(SessionDriver&);
    // Runs one step, records how it ended and takes its picture.
    Platform::Task<void> Step(std::string name, Play play);
    const std::vector<StepRecord>& Steps() const { return _steps; }
    RunRecorder& recorder() { return _recorder; }
    // A line about the running step for the summary (what it saw that the picture cannot show).
    void Note(std::string text);
    // Called after each step with its record, once its picture is written.
    void OnStepEnded(std::function<void(const StepRecord&)> callback) { _onStepEnded = std::move(callback); }

    // --- waits, in game time
    static Platform::Task<void> Seconds(double seconds);
    static Platform::Task<void> Frames(int frames);
    // True once `condition` holds; false after `timeout` seconds.
    static Platform::Task<bool> Until(std::function<bool()> condition, double timeout);
    // The same with a timeout in wall-clock seconds: for work done off the frame (a page prepared on a
    // worker), which a headless run's game time outruns.
    static Platform::Task<bool> UntilRealTime(std::function<bool()> condition, double timeout);
    // The scene is the active one and the transition is gone; not reached after `timeout`.
    static Platform::Task<void> ReachScene(std::string name, double timeout = 8);
    [[noreturn]] static void NotReached(const std::string& why);

    // --- touches and keys (each waits the frames it needs)
    Platform::Task<void> Tap(Platform::Vector2 at);
    // Taps the middle of a visible UI object, waiting up to `timeout` for it to show; not reached without it.
    Platform::Task<void> TapUi(std::string nameOrPath, double timeout = 3);
    Platform::Task<void> Drag(std::vector<Platform::Vector2> path, int framesPerPoint = 1);
    // A long press: down, held `seconds`, up.
    Platform::Task<void> Press(Platform::Vector2 at, double seconds);
    Platform::Task<void> Back();
    Platform::Task<void> Type(std::string text);
    Platform::Testing::Robot& robot() { return _robot; }

    // --- finding things
    static std::optional<Platform::Vector2> PointOfUi(std::string_view nameOrPath);
    // Names of active UI objects on a drawn canvas that start with `prefix`, in hierarchy order.
    static std::vector<std::string> UiNamesStartingWith(std::string_view prefix);
    static std::string ActiveScene();
    static Platform::Vector2 ScreenSize();
    static bool OnScreen(Platform::Vector2 point);

private:
    RunRecorder& _recorder;
    Platform::Testing::Robot _robot;
    std::vector<StepRecord> _steps;
    std::vector<std::string> _notes; // of the running step
    std::function<void(const StepRecord&)> _onStepEnded;
};

// "reached", "not reached", "failed".
const char* OutcomeName(StepOutcome outcome);

} // namespace App
