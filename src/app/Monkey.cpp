/*
 * Plays random or logged actions against the headless app, frame by frame, and judges whether it
 * kept working. RunMonkey settles seed, length and folder and opens the display; RunMonkeyHeadless
 * then starts the app and loops. Each turn restarts the app after a quit, picks an action if none
 * is running, feeds the inputs that are due, runs one frame and checks for change, errors and a
 * standstill. The recorder supplies pictures, frame times and problems, which end up in the
 * summary. Time is counted in frames, not read from a clock, so the limits hold however fast the
 * run goes.
 */
#include "app/Monkey.h"

#include "app/HeadlessSession.h"
#include "app/MonkeyAction.h"
#include "app/RunRecorder.h"
#include "app/RunSandbox.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Memory.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/device/localization/Localization.h"
#include "platform/render/Display.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <random>

namespace App {
namespace {

// Game time. The failure text in RunMonkeyHeadless spells out the 30 itself, so the two change
// together.
constexpr double STUCK_SECONDS = 30;
constexpr double SHOT_EVERY_SECONDS = 10;
constexpr int MAX_PAUSE_FRAMES = 20;
constexpr int CHANGE_WINDOW_FRAMES = 30; // a redraw this soon after an action counts as its effect
constexpr std::size_t RECENT_LINES = 200;

// Walks the tree depth first and adds the screen position of each selectable that can be used now.
// An inactive node ends its whole branch; a target whose middle lies off the screen is left out.
void CollectTargets(Platform::SceneObject& node, std::vector<Platform::Vector2>& targets) {
    if (!node.ActiveInHierarchy()) {
        return;
    }
    auto* selectable = node.GetComponent<Platform::UI::Selectable>();
    auto* rect = node.GetComponent<Platform::UI::RectTransform>();
    if (selectable && rect && selectable->IsInteractable()) {
        auto* canvas = node.GetComponentInParent<Platform::UI::Canvas>();
        if (canvas && canvas->IsDrawn()) {
            auto corners = rect->WorldCorners();
            // The mean of two opposite corners is the middle of the rectangle, even when it is
            // turned or scaled.
            Platform::Vector2 middle = canvas->WorldToScreen((corners[0] + corners[2]) * 0.5f);
            if (middle.x >= 0 && middle.y >= 0 && middle.x < static_cast<float>(Platform::Screen::width()) &&
                middle.y < static_cast<float>(Platform::Screen::height())) {
                targets.push_back({std::round(middle.x), std::round(middle.y)});
            }
        }
    }
    for (auto* child : node.Children()) {
        CollectTargets(*child, targets);
    }
}

// Gathered anew for each random action, because layout and scenes may have changed since the last
// one. Persistent objects count too.
std::vector<Platform::Vector2> TouchTargets() {
    std::vector<Platform::Vector2> targets;
    for (auto* scene : Platform::SceneManager::LoadedScenesAndPersistent()) {
        for (auto* root : scene->RootObjects()) {
            CollectTargets(*root, targets);
        }
    }
    return targets;
}

// Empty when no scene is active; the run loop does not count that as a screen.
std::string ActiveScene() {
    auto* scene = Platform::SceneManager::GetActiveScene();
    return scene ? scene->Name() : std::string();
}

// An unreadable file logs an error and gives no actions. Blank lines and # lines are passed over,
// and a malformed line costs only itself. The line number counts those too, so a warning points at
// the right place in the file.
std::vector<MonkeyAction> ReadReplay(const std::filesystem::path& file) {
    std::vector<MonkeyAction> actions;
    std::ifstream in(file);
    if (!in) {
        Platform::Log::Error("The input log " + file.string() + " cannot be read");
        return actions;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (auto action = MonkeyAction::Parse(line)) {
            actions.push_back(*action);
        } else {
            Platform::Log::Warning("Line " + std::to_string(number) + " of the input log is no action; skipped");
        }
    }
    return actions;
}

// What a start of the process does for the scenes: also after a quit, when Engine::Reset has dropped the
// services' state.
void StartApp() {
    Platform::Localization::Initialize();
    KeepNetworkLocal();
    StartFirstScene();
}

void WriteSummary(const std::filesystem::path& out, const MonkeyOptions& options, const MonkeyResult& result,
                  const RunRecorder& recorder) {
    std::ofstream summary(out / "summary.txt", std::ios::trunc);
    summary << "Monkey, seed " << options.seed
            << (options.replay ? " (replay of " + options.replay->string() + ")" : "") << ", " << options.seconds
            << " s of game time: " << (result.passed ? "passed" : "FAILED") << "\n";
    if (!result.passed) {
        summary << "  " << result.failure << "\n";
    }
    summary << "Actions: " << result.actions << "; restarts after a quit: " << result.restarts
            << "; parental zone entered: " << result.gatePasses << "\nScreens shown:\n";
    for (const auto& [screen, times] : result.screens) {
        summary << "  " << screen << ": " << times << "\n";
    }
    FrameTimes frames = recorder.Frames();
    // A very long screen name is cut off at the end of the buffer.
    char line[256];
    std::snprintf(line, sizeof line, "Frames: %zu; p50 %.2f ms, p99 %.2f ms, longest %.1f ms (%s)\n", frames.frames,
                  frames.p50Ms, frames.p99Ms, frames.longestMs, frames.longestScene.c_str());
    summary << line << RunRecorder::ByScreen(frames) << "Peak memory: ";
    // Zero means the run ended before its first minute, so there is no figure to show.
    if (result.memoryAfterMinuteMb > 0) {
        summary << result.memoryAfterMinuteMb << " MB after the first minute, ";
    }
    summary << result.memoryAtEndMb << " MB at the end\nResident memory: ";
    if (result.residentAfterMinuteMb > 0) {
        summary << result.residentAfterMinuteMb << " MB after the first minute, ";
    }
    summary << result.residentAtEndMb << " MB at the end";
    if (result.restarts > 0) {
        summary << "; " << result.residentAfterFirstRestartMb << " MB after the first restart, "
                << result.residentAfterLastRestartMb << " MB after the last";
    }
    summary << "\n";
    auto problems = recorder.Problems();
    summary << "Warnings and errors: " << problems.size() << "\n";
    for (const auto& problem : problems) {
        summary << "  " << problem << "\n";
    }
}

// Stands until the run's own summary replaces it: a run that ends in a crash leaves its seed, where its
// actions are and its last picture.
void WriteRunningSummary(const MonkeyOptions& options, const std::string& lastShot) {
    // Rewritten whole after each picture. The stream closes on return, so the text has left the
    // process's buffers before the next frame runs.
    std::ofstream summary(options.out / "summary.txt", std::ios::trunc);
    summary << "Monkey, seed " << options.seed << ", " << options.seconds
            << " s of game time: still running (if this stays, the run ended early, for example in a crash)\n"
            << "Actions so far: input.log (replay with --replay " << (options.out / "input.log").string() << ")\n"
            << "Last picture: " << (lastShot.empty() ? std::string("none yet") : lastShot) << "\n";
}

} // namespace

std::uint64_t MonkeySeed(const Options& options) {
    if (options.seed) {
        return *options.seed;
    }
    // A replay runs on the seed of the run it repeats, which heads its input log.
    if (options.replay) {
        std::ifstream in(*options.replay);
        std::string header;
        std::getline(in, header);
        // The number after the last "seed " counts: a header ending in "seed 42" gives 42, as the
        // 5 skips the word and its space. Without a match a fresh seed is drawn.
        auto at = header.rfind("seed ");
        if (at != std::string::npos) {
            return std::strtoull(header.c_str() + at + 5, nullptr, 10);
        }
    }
    return std::random_device{}();
}

// The suffix keeps a replay from overwriting the run it repeats: seed 42 writes to
// build/monkey/42, its replay to build/monkey/42-replay.
std::filesystem::path MonkeyOut(const Options& options, std::uint64_t seed) {
    if (options.out) {
        return *options.out;
    }
    return std::filesystem::path("build/monkey") / (std::to_string(seed) + (options.replay ? "-replay" : ""));
}

MonkeyResult RunMonkeyHeadless(const MonkeyOptions& options) {
    MonkeyResult result;
    // Read before anything is written: the log replayed may be in the out folder.
    std::vector<MonkeyAction> replay;
    if (options.replay) {
        replay = ReadReplay(*options.replay);
    }
    RunRecorder recorder(options.out);
    // An ofstream creates no folders, so the out folder has to exist by now.
    std::ofstream inputLog(options.out / "input.log", std::ios::trunc);
    // MonkeySeed reads the seed back from this line, and the leading # makes ReadReplay skip it.
    // Changing its wording affects both.
    inputLog << "# crayon-garden --monkey, seed " << options.seed << std::endl;
    WriteRunningSummary(options, "");
    std::deque<std::string> recent;
    std::size_t nextReplay = 0;
    // One generator drives the kinds, the points and the pauses, so an added or removed draw
    // changes everything a given seed plays afterwards.
    std::mt19937_64 random(options.seed);
    Platform::Testing::Robot robot;

    StartApp();
    // The default 600 s make 36000 frames.
    const auto total = static_cast<long long>(options.seconds * Platform::Engine::FRAMES_PER_SECOND);
    std::optional<MonkeyAction> current;
    std::vector<TimedInput> inputs;
    std::size_t nextInput = 0;
    long long idleUntil = 0; // a pause between actions
    // Starts a full window back, so frame 0 does not count as following an action: 0 - (-30) is
    // 30, which is not below 30.
    long long lastActionEnd = -CHANGE_WINDOW_FRAMES;
    double lastChange = 0;
    double nextShot = 0;
    bool minuteMarked = false;
    std::string lastScene;
    auto seconds = [](long long frame) { return static_cast<double>(frame) * Platform::Engine::FRAME_SECONDS; };

    long long frame = 0;
    for (; frame < total; ++frame) {
        if (Platform::Engine::QuitRequested()) {
            // The child left the app with back on the main menu: it is started again.
            ++result.restarts;
            // An action cut off by the quit is dropped with its remaining inputs; they were meant
            // for the app that has just ended.
            current.reset();
            Platform::Engine::Reset();
            // Measured between the reset and the new start, before the next run loads anything.
            result.residentAfterLastRestartMb = Platform::Memory::ResidentMb();
            if (result.restarts == 1) {
                result.residentAfterFirstRestartMb = result.residentAfterLastRestartMb;
            }
            StartApp();
            // With the name cleared, the first screen after a restart is counted again even if it
            // is the one that was shown last.
            lastScene.clear();
        }
        if (!current && frame >= idleUntil) {
            if (options.replay) {
                if (nextReplay < replay.size() && replay[nextReplay].frame <= frame) {
                    current = replay[nextReplay++];
                    // The logged frame may have passed while an earlier action was still running.
                    // Input offsets and the new log both go by the actual start.
                    current->frame = frame;
                }
            } else {
                current = RandomAction(random, static_cast<float>(Platform::Screen::width()),
                                       static_cast<float>(Platform::Screen::height()), TouchTargets());
                current->frame = frame;
            }
            if (current) {
                ++result.actions;
                std::string line = current->Line();
                // Flushed per action: a run that crashes leaves every action up to the crash.
                inputLog << line << std::endl;
                recent.push_back(line);
                if (recent.size() > RECENT_LINES) {
                    recent.pop_front();
                }
                inputs = InputsOf(*current);
                nextInput = 0;
            }
        }
        if (current) {
            long long offset = frame - current->frame;
            // Several inputs may fall on one frame, as when two fingers move together. The loop
            // stops at the first input that is not due yet, so the list must be sorted by offset.
            while (nextInput < inputs.size() && inputs[nextInput].offset <= offset) {
                inputs[nextInput++].feed(robot);
            }
            if (nextInput == inputs.size()) {
                current.reset();
                lastActionEnd = frame;
                // A random run waits 1 to 21 frames before its next action. A replay adds no
                // pause, since the logged frames already contain it.
                idleUntil =
                    frame + 1 + (options.replay ? 0 : std::uniform_int_distribution<int>(0, MAX_PAUSE_FRAMES)(random));
            }
        }

        Platform::Engine::RunFrame(Platform::Engine::FRAME_SECONDS);
        double now = seconds(frame + 1);

        // Only redraws during an action or shortly after it count: when one ends at frame 100,
        // those up to frame 129 do. An animation that keeps drawing by itself cannot hide a
        // standstill for longer.
        if (!Platform::Display::lastRegions.empty() && (current || frame - lastActionEnd < CHANGE_WINDOW_FRAMES)) {
            lastChange = now;
        }
        std::string scene = ActiveScene();
        if (scene != lastScene && !scene.empty()) {
            lastChange = now;
            ++result.screens[scene];
            if (scene.rfind("ParentalZone", 0) == 0) {
                ++result.gatePasses;
            }
            lastScene = scene;
        }
        if (now >= nextShot) {
            char name[32];
            // The buffer holds 31 characters, so after a prefix like "t0010-" up to 25 of the
            // scene name remain.
            std::snprintf(name, sizeof name, "t%04d-%s", static_cast<int>(now), scene.c_str());
            WriteRunningSummary(options, recorder.Shot(name));
            nextShot += SHOT_EVERY_SECONDS;
        }
        // The flag makes this a single reading, at the first frame that ends at or after 60 s.
        if (!minuteMarked && now >= 60) {
            result.memoryAfterMinuteMb = RunRecorder::PeakMemoryMb();
            result.residentAfterMinuteMb = Platform::Memory::ResidentMb();
            minuteMarked = true;
        }
        if (recorder.ErrorCount() > 0) {
            result.failure = "an error line at " + std::to_string(now) + " s: " + recorder.Problems().back();
            break;
        }
        if (now - lastChange > STUCK_SECONDS) {
            result.failure = "for 30 s no touch changed the screen and no screen changed (" + scene + ")";
            break;
        }
    }
    inputLog.flush();
    result.passed = result.failure.empty();
    // Memory is read before the last picture and the contact sheet are made, so that work does not
    // show in the figures.
    result.memoryAtEndMb = RunRecorder::PeakMemoryMb();
    result.residentAtEndMb = Platform::Memory::ResidentMb();
    recorder.SaveFrame("last.png");
    recorder.WriteContactSheet();
    WriteSummary(options.out, options, result, recorder);
    if (!result.passed) {
        std::printf("Monkey failed: %s\nThe last %zu actions:\n", result.failure.c_str(), recent.size());
        for (const auto& line : recent) {
            std::printf("  %s\n", line.c_str());
        }
    }
    return result;
}

// A length of zero or less means 600 s. The exit code is 1 both for a failed run and for a display
// that cannot be opened.
int RunMonkey(const Options& options) {
    MonkeyOptions monkey;
    monkey.seed = MonkeySeed(options);
    monkey.seconds = options.seconds > 0 ? options.seconds : 600;
    monkey.out = MonkeyOut(options, monkey.seed);
    monkey.replay = options.replay;
    std::printf("Monkey: seed %llu, %.0f s of game time, into %s\n", static_cast<unsigned long long>(monkey.seed),
                monkey.seconds, monkey.out.string().c_str());
    std::fflush(stdout); // the seed is out before anything can crash
    if (!Platform::Display::OpenHeadless(options.width, options.height)) {
        return 1;
    }
    MonkeyResult result = RunMonkeyHeadless(monkey);
    Platform::Display::Close();
    std::printf("Monkey, seed %llu: %s; %lld actions, %d restarts, the zone entered %d times; see %s\n",
                static_cast<unsigned long long>(monkey.seed), result.passed ? "passed" : "FAILED", result.actions,
                result.restarts, result.gatePasses, (monkey.out / "summary.txt").string().c_str());
    return result.passed ? 0 : 1;
}

} // namespace App
