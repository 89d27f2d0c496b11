/*
 * Plays script steps as coroutines, one at a time, and turns however each one ends into a
 * StepRecord. Exceptions carry the outcome: a wait answers false, the helper that needed it throws
 * through NotReached, and Step catches that, so the script can go on with its next step. Input
 * goes through the one robot, and each input method then waits for frames so that the app can
 * respond.
 */
#include "app/SessionDriver.h"

#include "shell/SceneFlow/SceneLoader.h"

#include "platform/core/Log.h"
#include "platform/core/Memory.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <chrono>
#include <utility>

namespace App {

using Platform::Task;
using Platform::Vector2;
using Platform::Testing::Robot;

// Failed leaves the switch for the shared return, so a value outside the enum also gets a name.
const char* OutcomeName(StepOutcome outcome) {
    switch (outcome) {
    case StepOutcome::Reached:
        return "reached";
    case StepOutcome::NotReached:
        return "not reached";
    case StepOutcome::Failed:
        break;
    }
    return "failed";
}

SessionDriver::SessionDriver(RunRecorder& recorder) : _recorder(recorder) {}

Task<void> SessionDriver::Step(std::string name, Play play) {
    Platform::Log::Info("Session step " + name);
    StepRecord record;
    record.name = name;
    try {
        co_await play(*this);
    } catch (const StepNotReached& notReached) {
        // StepNotReached is itself a std::exception, so this handler has to stay first; below the
        // general one, a missing button would count as a failure.
        record.outcome = StepOutcome::NotReached;
        record.detail = notReached.what();
    } catch (const std::exception& failure) {
        record.outcome = StepOutcome::Failed;
        record.detail = failure.what();
    }
    record.scene = ActiveScene();
    record.frame = Platform::Time::frameCount();
    record.seconds = Platform::Time::time();
    record.shot = _recorder.Shot(name);
    // Takes the notes and leaves an empty list, so they cannot turn up in the next step's record.
    record.notes = std::exchange(_notes, {});
    record.residentMb = Platform::Memory::ResidentMb();
    record.peakMb = Platform::Memory::PeakResidentMb();
    std::string line = "Session step " + name + ": " + OutcomeName(record.outcome);
    if (!record.detail.empty()) {
        line += " (" + record.detail + ")";
    }
    // A step that does not get there is the script's finding, not the app's fault: information, except a
    // failure, which is the app's or the script's fault.
    if (record.outcome == StepOutcome::Failed) {
        Platform::Log::Warning(line);
    } else {
        Platform::Log::Info(line);
    }
    // The record is moved from here on, so the callback gets the stored one. That reference lasts
    // only until a later step grows the vector; a callback that keeps the record must copy it.
    _steps.push_back(std::move(record));
    if (_onStepEnded) {
        _onStepEnded(_steps.back());
    }
}

void SessionDriver::Note(std::string text) {
    Platform::Log::Info("Session: " + text);
    _notes.push_back(std::move(text));
}

// Ends on the first frame at or past the end: with frames of 0.4 s, a wait of 1 s takes three
// frames, 1.2 s. Zero or less waits for no frame.
Task<void> SessionDriver::Seconds(double seconds) {
    double end = Platform::Time::time() + seconds;
    while (Platform::Time::time() < end) {
        co_await Platform::Tasks::NextFrame();
    }
}

Task<void> SessionDriver::Frames(int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await Platform::Tasks::NextFrame();
    }
}

// The condition is tested before the clock, so one that already holds gives true even with a
// timeout of 0. With frames of 0.5 s and a timeout of 2 it is tested five times, the last at the
// deadline itself.
Task<bool> SessionDriver::Until(std::function<bool()> condition, double timeout) {
    double end = Platform::Time::time() + timeout;
    while (!condition()) {
        if (Platform::Time::time() >= end) {
            co_return false;
        }
        co_await Platform::Tasks::NextFrame();
    }
    co_return true;
}

Task<bool> SessionDriver::UntilRealTime(std::function<bool()> condition, double timeout) {
    // Fast headless frames would spend the session's time cap while the wall clock runs: the wait also ends
    // after this much game time, and each waiting frame gives the worker a millisecond (not counted in the
    // frame's time), so that frames of a few microseconds do not use up that game time before a page that
    // takes a few tenths of a second is prepared.
    constexpr double GAME_TIME_LIMIT = 120;
    constexpr std::int64_t WAIT_MICROS_PER_FRAME = 1000;
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    // Whichever limit comes first ends the wait. At a step of 1/60 s, 120 s of game time is 7200
    // frames, which at a millisecond each leaves the worker about 7 s, even when the timeout is
    // 30.
    double gameEnd = Platform::Time::time() + GAME_TIME_LIMIT;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end || Platform::Time::time() >= gameEnd) {
            co_return false;
        }
        RunRecorder::WaitOutsideTheFrame(WAIT_MICROS_PER_FRAME);
        co_await Platform::Tasks::NextFrame();
    }
    co_return true;
}

Task<void> SessionDriver::ReachScene(std::string name, double timeout) {
    bool reached = co_await Until(
        [&name] {
            // The name alone is not enough: the scene can be active while the transition still
            // covers it or a load is running.
            return ActiveScene() == name && !Platform::SceneManager::IsSceneLoaded("Transition") &&
                   !Coloring1::Common::SceneLoader::IsLoading();
        },
        timeout);
    if (!reached) {
        NotReached("the screen " + name + " did not come; " + ActiveScene() + " is shown");
    }
}

void SessionDriver::NotReached(const std::string& why) {
    throw StepNotReached(why);
}

Task<void> SessionDriver::Tap(Vector2 at) {
    _robot.TouchDown(at);
    co_await Platform::Tasks::NextFrame();
    _robot.TouchUp(at);
    co_await Platform::Tasks::NextFrame();
}

Task<void> SessionDriver::TapUi(std::string nameOrPath, double timeout) {
    std::optional<Vector2> at;
    // The result is not needed, because the point is looked up anew on each try and checked again
    // below. The tap so lands where the object stands now, not where it was first seen.
    co_await Until(
        [&] {
            at = PointOfUi(nameOrPath);
            return at && OnScreen(*at);
        },
        timeout);
    if (!at || !OnScreen(*at)) {
        NotReached("no " + nameOrPath + " on the screen");
    }
    co_await Tap(*at);
}

// Every point, the last included, is held for its frames before the finger lifts: 13 points at one
// frame each take 14 frames with the release. A single point makes a tap.
Task<void> SessionDriver::Drag(std::vector<Vector2> path, int framesPerPoint) {
    if (path.empty()) {
        co_return;
    }
    _robot.TouchDown(path.front());
    co_await Frames(framesPerPoint);
    for (std::size_t i = 1; i < path.size(); ++i) {
        _robot.TouchMove(path[i]);
        co_await Frames(framesPerPoint);
    }
    _robot.TouchUp(path.back());
    co_await Platform::Tasks::NextFrame();
}

Task<void> SessionDriver::Press(Vector2 at, double seconds) {
    _robot.TouchDown(at);
    co_await Seconds(seconds);
    _robot.TouchUp(at);
    co_await Platform::Tasks::NextFrame();
}

Task<void> SessionDriver::Back() {
    _robot.KeyPress(Platform::KeyCode::Escape);
    co_await Platform::Tasks::NextFrame();
}

Task<void> SessionDriver::Type(std::string text) {
    _robot.TypeText(text);
    co_await Platform::Tasks::NextFrame();
}

// The point may lie outside the screen, so callers about to touch it check OnScreen too.
std::optional<Vector2> SessionDriver::PointOfUi(std::string_view nameOrPath) {
    Vector2 at;
    if (!Robot::ScreenPointOfUi(nameOrPath, at)) {
        return std::nullopt;
    }
    return at;
}

namespace {

// Adds a parent before its children. An inactive node ends its whole branch, while one that merely
// fails the name or canvas test still has its children searched.
void CollectNames(Platform::SceneObject& node, std::string_view prefix, std::vector<std::string>& names) {
    if (!node.ActiveInHierarchy()) {
        return;
    }
    if (node.Name().starts_with(prefix) && node.GetComponent<Platform::UI::RectTransform>()) {
        auto* canvas = node.GetComponentInParent<Platform::UI::Canvas>();
        if (canvas && canvas->IsDrawn()) {
            names.push_back(node.Name());
        }
    }
    for (auto* child : node.Children()) {
        CollectNames(*child, prefix, names);
    }
}

} // namespace

std::vector<std::string> SessionDriver::UiNamesStartingWith(std::string_view prefix) {
    std::vector<std::string> names;
    for (auto* scene : Platform::SceneManager::LoadedScenesAndPersistent()) {
        for (auto* root : scene->RootObjects()) {
            CollectNames(*root, prefix, names);
        }
    }
    return names;
}

std::string SessionDriver::ActiveScene() {
    auto* scene = Platform::SceneManager::GetActiveScene();
    return scene ? scene->Name() : std::string();
}

Vector2 SessionDriver::ScreenSize() {
    return {static_cast<float>(Platform::Screen::width()), static_cast<float>(Platform::Screen::height())};
}

// The far edges are outside: on a width of 1080, x = 1079.5 is on the screen and 1080 is not.
bool SessionDriver::OnScreen(Vector2 point) {
    Vector2 size = ScreenSize();
    return point.x >= 0 && point.y >= 0 && point.x < size.x && point.y < size.y;
}

} // namespace App
