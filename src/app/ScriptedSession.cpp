/*
 * Plays the session's steps in a window or headless and turns their outcomes into a summary, a
 * contact sheet, console lines and an exit code. PrepareSession checks the options and empties the
 * run's folders; RunScriptedSession does neither, so it has to come second. Both ways of playing
 * set up a recorder and a driver, attach Follow, start the script, run frames and end in Report.
 * The count of errors before the data folder turned read-only passes from Follow to Report through
 * a global.
 */
#include "app/ScriptedSession.h"

#include "app/HeadlessSession.h"
#include "app/ReadOnlyData.h"
#include "app/RunSandbox.h"
#include "app/SessionScript.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Time.h"
#include "platform/io/FileWriter.h"
#include "platform/render/Display.h"
#include "platform/render/RenderResources.h"

#include <cstdio>
#include <fstream>

namespace App {
namespace {

// A session takes about two minutes of game time; the cap only stops one that hangs.
constexpr double DEFAULT_CAP_SECONDS = 600;

std::filesystem::path OutOf(const Options& options) {
    return options.out ? *options.out : DEFAULT_SESSION_OUT;
}

enum class SessionState { Running, Finished, TimeUp };

// Written after every step too, so a run that ends early (a crash) still says how far it got.
void WriteSummary(const RunRecorder& recorder, const std::vector<StepRecord>& steps, SessionState state,
                  const std::vector<SessionStep>& planned, const std::string& readOnlyAfter) {
    // The file is written anew from the start each time, so it holds one whole summary and not a
    // piece per step.
    std::ofstream out(recorder.out() / "summary.txt", std::ios::trunc);
    int reached = 0;
    std::vector<std::string> missed;
    for (const auto& step : steps) {
        reached += step.outcome == StepOutcome::Reached ? 1 : 0;
        if (step.outcome != StepOutcome::Reached) {
            missed.push_back(step.name + " (" + OutcomeName(step.outcome) + ": " + step.detail + ")");
        }
    }
    // Relies on steps being recorded in the order of the plan: with 10 planned and 7 recorded,
    // those at index 7 to 9 are listed as not played.
    for (std::size_t i = steps.size(); i < planned.size(); ++i) {
        missed.push_back(std::string(planned[i].name) + " (not played)");
    }
    out << "Session: " << reached << " of " << planned.size() << " steps reached";
    if (state == SessionState::TimeUp) {
        out << "; the time ran out after " << steps.size() << " steps";
    } else if (state == SessionState::Running) {
        out << "; still running after " << steps.size()
            << " steps (if this stays, the run ended early: see log.txt and the last picture)";
    }
    out << "\n";
    if (!missed.empty()) {
        out << "Not reached:\n";
        for (const auto& step : missed) {
            out << "  " << step << "\n";
        }
    }
    out << "\n";
    for (const auto& step : steps) {
        char line[200];
        std::snprintf(line, sizeof line, "%-22s %-12s frame %7lld  %7.1f s  %-24s %4lld MB (peak %4lld)  ",
                      step.name.c_str(), OutcomeName(step.outcome), static_cast<long long>(step.frame), step.seconds,
                      step.scene.c_str(), step.residentMb, step.peakMb);
        // The picture's name goes straight to the stream, so it is not subject to the buffer's
        // limit of 199 characters.
        out << line << step.shot << "\n";
        if (!step.detail.empty()) {
            out << "    " << step.detail << "\n";
        }
        for (const auto& note : step.notes) {
            out << "    " << note << "\n";
        }
    }
    if (!readOnlyAfter.empty()) {
        // The counts outlast ReadOnlyData::End, so the last summary, which Report writes after
        // End, still has them.
        auto refused = ReadOnlyData::Refused();
        int writes = 0;
        for (const auto& [file, times] : refused) {
            writes += times;
        }
        out << "\nThe data folder turned read-only after " << readOnlyAfter << ": " << writes << " writes refused\n";
        for (const auto& [file, times] : refused) {
            out << "  " << file << ": " << times << "\n";
        }
    }
    // Works out all quantiles again from every frame so far, at each step's end.
    FrameTimes frames = recorder.Frames();
    char line[256];
    std::snprintf(line, sizeof line,
                  "\nFrames: %zu; p50 %.2f ms, p99 %.2f ms, longest %.1f ms (frame %lld, %s)\nPeak memory: %lld MB\n",
                  frames.frames, frames.p50Ms, frames.p99Ms, frames.longestMs,
                  static_cast<long long>(frames.longestFrame), frames.longestScene.c_str(),
                  RunRecorder::PeakMemoryMb());
    out << line << RunRecorder::ByScreen(frames);
    auto problems = recorder.Problems();
    out << "\nWarnings and errors: " << problems.size() << "\n";
    for (const auto& problem : problems) {
        out << "  " << problem << "\n";
    }
}

} // namespace

bool PrepareSession(const Options& options) {
    if (options.readOnlyAfter) {
        bool known = false;
        std::string names;
        // The name is checked before any folder is emptied, so a mistyped one leaves the last
        // run's output in place. All names are gathered on the way for the message.
        for (const auto& step : SessionSteps()) {
            known = known || *options.readOnlyAfter == step.name;
            names += std::string(" ") + step.name;
        }
        if (!known) {
            std::fprintf(stderr, "crayon-garden: --read-only-after names no step of the session; its steps:%s\n",
                         names.c_str());
            return false;
        }
    }
    return UseFreshFolders(OutOf(options));
}

namespace {

// Errors logged before the data folder turned read-only; -1 while it has not.
int g_errorsBeforeReadOnly = -1;

// Reports every step as it ends, and turns the data folder read-only after the step the plan names.
void Follow(SessionDriver& driver, const RunRecorder& recorder, const std::vector<SessionStep>& planned,
            const std::string& readOnlyAfter) {
    // The global outlives a session, so a second one in the same process must not start with the
    // first one's count.
    g_errorsBeforeReadOnly = -1;
    // The recorder, the driver and the plan are held by reference and have to outlive the driver's
    // last step; the step's name is copied.
    driver.OnStepEnded([&recorder, &driver, &planned, readOnlyAfter](const StepRecord& step) {
        // The check of Active keeps a second step of the same name from starting over, which would
        // wipe the refused counts and move the error count.
        if (!readOnlyAfter.empty() && step.name == readOnlyAfter && !ReadOnlyData::Active()) {
            // Counted before Begin, so that errors from the refused saves stay out of it.
            g_errorsBeforeReadOnly = recorder.ErrorCount();
            ReadOnlyData::Begin(Platform::Paths::PersistentDataPath());
        }
        WriteSummary(recorder, driver.Steps(), SessionState::Running, planned, readOnlyAfter);
    });
}

// The script's end: what it reached, its summary and its sheet.
SessionResult Report(RunRecorder& recorder, const SessionDriver& driver, const Platform::Task<void>& script,
                     const std::vector<SessionStep>& planned, const std::string& readOnlyAfter) {
    SessionResult result;
    result.finished = script.IsDone();
    if (script.IsFaulted()) {
        try {
            // Called just for its throw: it brings out the script's exception so that its text can
            // be logged.
            script.Result();
        } catch (const std::exception& error) {
            Platform::Log::Error(std::string("The session's script broke: ") + error.what());
        }
    }
    result.steps = driver.Steps();
    // Taken after the script's own failure is logged, so that one counts, and before the flush
    // below, so errors from saves refused there do not.
    result.errors = recorder.ErrorCount();
    // If the folder never turned read-only, all errors count as before it. With 2 errors before
    // and 9 in all, this gives 2; with -1 it gives 9.
    result.errorsBeforeReadOnly = g_errorsBeforeReadOnly < 0 ? result.errors : g_errorsBeforeReadOnly;
    if (ReadOnlyData::Active()) {
        // Writes asked for while the folder was read-only (the analytics queue waits half a second) are tried
        // now, while it still is, and not after it turns writable again.
        Platform::FileWriter::FlushAll();
    }
    // Read after the flush, so the writes refused there are in the counts.
    result.refused = ReadOnlyData::Refused();
    ReadOnlyData::End();
    WriteSummary(recorder, result.steps, result.finished ? SessionState::Finished : SessionState::TimeUp, planned,
                 readOnlyAfter);
    recorder.WriteContactSheet();
    return result;
}

} // namespace

// Opens no display and starts no scene: the caller does both first, as RunScriptedSession does.
SessionResult PlaySessionHeadless(const std::filesystem::path& out, double seconds,
                                  const std::vector<SessionStep>& steps, const std::string& readOnlyAfter) {
    RunRecorder recorder(out);
    SessionDriver driver(recorder);
    // Attached before the script is made, so that no step can end unreported.
    Follow(driver, recorder, steps, readOnlyAfter);
    auto script = PlaySession(driver, steps);
    // The cap is in game time, whatever the real speed: at 60 frames per second, 600 seconds would
    // be 36000 frames. Each frame moves the game on by the same FRAME_SECONDS.
    auto frames = static_cast<long long>(seconds * Platform::Engine::FRAMES_PER_SECOND);
    for (long long i = 0; i < frames && !script.IsDone() && !Platform::Engine::QuitRequested(); ++i) {
        Platform::Engine::RunFrame(Platform::Engine::FRAME_SECONDS);
    }
    return Report(recorder, driver, script, steps, readOnlyAfter);
}

namespace {

SessionResult PlaySessionInWindow(const std::filesystem::path& out, double seconds, const std::string& readOnlyAfter) {
    Platform::RenderResources::SetBackgroundDecoding(true); // real time: no frame waits on a picture file
    // The scene starts before the recorder exists, so its start is neither in the run's log nor in
    // its frame times.
    StartFirstScene();
    RunRecorder recorder(out);
    SessionDriver driver(recorder);
    Follow(driver, recorder, SessionSteps(), readOnlyAfter);
    auto script = PlaySession(driver, SessionSteps());
    // Ends the paced run once the script is done, rather than letting it go on to the cap.
    int hook = Platform::Engine::AddFrameHook(Platform::FramePhase::Render, [&script] {
        if (script.IsDone()) {
            Platform::Engine::Quit();
        }
    });
    Platform::Engine::RunPaced(seconds);
    // The hook refers to the local script, so it must be gone before this function returns.
    Platform::Engine::RemoveFrameHook(hook);
    return Report(recorder, driver, script, SessionSteps(), readOnlyAfter);
}

} // namespace

int RunScriptedSession(const Options& options, bool headless) {
    std::filesystem::path out = OutOf(options);
    const std::string readOnlyAfter = options.readOnlyAfter.value_or("");
    // Done before the first scene starts, so that the scene already finds the closed local server.
    KeepNetworkLocal();
    // Zero or less means that no cap was given, and the default of 600 seconds holds.
    double cap = options.seconds > 0 ? options.seconds : DEFAULT_CAP_SECONDS;
    SessionResult result;
    // With `headless` set the window is not even tried. If it cannot be opened, the run falls back
    // to headless with a warning.
    bool windowed = !headless && Platform::Display::OpenWindow({options.width, options.height, options.fullscreen});
    if (windowed) {
        result = PlaySessionInWindow(out, cap, readOnlyAfter);
    } else {
        if (!headless) {
            Platform::Log::Warning("No window could be opened; the session runs headless");
        }
        if (!Platform::Display::OpenHeadless(options.width, options.height)) {
            // Ends before a recorder is made, so this way out leaves no summary.
            return 1;
        }
        StartFirstScene();
        result = PlaySessionHeadless(out, cap, SessionSteps(), readOnlyAfter);
    }
    Platform::Display::Close();

    int reached = 0;
    bool failed = false;
    for (const auto& step : result.steps) {
        reached += step.outcome == StepOutcome::Reached ? 1 : 0;
        // Only a Failed step fails the run by itself; other outcomes short of Reached are printed
        // and lower the count.
        failed = failed || step.outcome == StepOutcome::Failed;
        if (step.outcome != StepOutcome::Reached) {
            std::printf("  %s: %s (%s)\n", step.name.c_str(), OutcomeName(step.outcome), step.detail.c_str());
        }
    }
    // Steps that were never played have no record, so they are named from the plan, by the same
    // index rule as in the summary.
    for (std::size_t i = result.steps.size(); i < SessionSteps().size(); ++i) {
        std::printf("  %s: not played\n", SessionSteps()[i].name);
    }
    std::printf("Session: %d of %zu steps reached, %d errors", reached, SessionSteps().size(), result.errors);
    if (!readOnlyAfter.empty()) {
        int refused = 0;
        for (const auto& [file, times] : result.refused) {
            refused += times;
        }
        std::printf(" (%d before the data folder turned read-only after %s; %d writes refused)",
                    result.errorsBeforeReadOnly, readOnlyAfter.c_str(), refused);
    }
    std::printf("; see %s\n", (out / "summary.txt").string().c_str());
    // With a read-only data folder the failed saves are the expected errors: the run fails on the others.
    return failed || result.errorsBeforeReadOnly > 0 || !result.finished ? 1 : 0;
}

} // namespace App
