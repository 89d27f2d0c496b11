#include "app/ScriptedSession.h"

#include "app/HeadlessSession.h"
#include "app/RunSandbox.h"
#include "app/SessionScript.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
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

void WriteSummary(const RunRecorder& recorder, const std::vector<StepRecord>& steps, bool finished,
                  const std::vector<SessionStep>& planned) {
    std::ofstream out(recorder.out() / "summary.txt", std::ios::trunc);
    int reached = 0;
    for (const auto& step : steps) {
        reached += step.outcome == StepOutcome::Reached ? 1 : 0;
    }
    out << "Session: " << reached << " of " << planned.size() << " steps reached";
    if (!finished) {
        out << "; the time ran out after " << steps.size() << " steps";
    }
    out << "\n\n";
    for (const auto& step : steps) {
        char line[160];
        std::snprintf(line, sizeof line, "%-22s %-12s frame %7lld  %7.1f s  %-24s ", step.name.c_str(),
                      OutcomeName(step.outcome), static_cast<long long>(step.frame), step.seconds, step.scene.c_str());
        out << line << step.shot;
        if (!step.detail.empty()) {
            out << "\n    " << step.detail;
        }
        out << "\n";
    }
    for (std::size_t i = steps.size(); i < planned.size(); ++i) {
        out << planned[i].name << " not played\n";
    }
    FrameTimes frames = recorder.Frames();
    char line[256];
    std::snprintf(line, sizeof line,
                  "\nFrames: %zu; p50 %.2f ms, p99 %.2f ms, longest %.1f ms (frame %lld, %s)\nPeak memory: %lld MB\n",
                  frames.frames, frames.p50Ms, frames.p99Ms, frames.longestMs,
                  static_cast<long long>(frames.longestFrame), frames.longestScene.c_str(),
                  RunRecorder::PeakMemoryMb());
    out << line;
    auto problems = recorder.Problems();
    out << "\nWarnings and errors: " << problems.size() << "\n";
    for (const auto& problem : problems) {
        out << "  " << problem << "\n";
    }
}

} // namespace

bool PrepareSession(const Options& options) {
    return UseFreshFolders(OutOf(options));
}

namespace {

// The script's end: what it reached, its summary and its sheet.
SessionResult Report(RunRecorder& recorder, const SessionDriver& driver, const Platform::Task<void>& script,
                     const std::vector<SessionStep>& planned) {
    SessionResult result;
    result.finished = script.IsDone();
    if (script.IsFaulted()) {
        try {
            script.Result();
        } catch (const std::exception& error) {
            Platform::Log::Error(std::string("The session's script broke: ") + error.what());
        }
    }
    result.steps = driver.Steps();
    result.errors = recorder.ErrorCount();
    WriteSummary(recorder, result.steps, result.finished, planned);
    recorder.WriteContactSheet();
    return result;
}

} // namespace

SessionResult PlaySessionHeadless(const std::filesystem::path& out, double seconds,
                                  const std::vector<SessionStep>& steps) {
    RunRecorder recorder(out);
    SessionDriver driver(recorder);
    auto script = PlaySession(driver, steps);
    auto frames = static_cast<long long>(seconds * Platform::Engine::FRAMES_PER_SECOND);
    for (long long i = 0; i < frames && !script.IsDone() && !Platform::Engine::QuitRequested(); ++i) {
        Platform::Engine::RunFrame(Platform::Engine::FRAME_SECONDS);
    }
    return Report(recorder, driver, script, steps);
}

namespace {

SessionResult PlaySessionInWindow(const std::filesystem::path& out, double seconds) {
    Platform::RenderResources::SetBackgroundDecoding(true); // real time: no frame waits on a picture file
    StartFirstScene();
    RunRecorder recorder(out);
    SessionDriver driver(recorder);
    auto script = PlaySession(driver, SessionSteps());
    int hook = Platform::Engine::AddFrameHook(Platform::FramePhase::Render, [&script] {
        if (script.IsDone()) {
            Platform::Engine::Quit();
        }
    });
    Platform::Engine::RunPaced(seconds);
    Platform::Engine::RemoveFrameHook(hook);
    return Report(recorder, driver, script, SessionSteps());
}

} // namespace

int RunScriptedSession(const Options& options, bool headless) {
    std::filesystem::path out = OutOf(options);
    KeepNetworkLocal();
    double cap = options.seconds > 0 ? options.seconds : DEFAULT_CAP_SECONDS;
    SessionResult result;
    bool windowed = !headless && Platform::Display::OpenWindow({options.width, options.height, options.fullscreen});
    if (windowed) {
        result = PlaySessionInWindow(out, cap);
    } else {
        if (!headless) {
            Platform::Log::Warning("No window could be opened; the session runs headless");
        }
        if (!Platform::Display::OpenHeadless(options.width, options.height)) {
            return 1;
        }
        StartFirstScene();
        result = PlaySessionHeadless(out, cap, SessionSteps());
    }
    Platform::Display::Close();

    int reached = 0;
    bool failed = false;
    for (const auto& step : result.steps) {
        reached += step.outcome == StepOutcome::Reached ? 1 : 0;
        failed = failed || step.outcome == StepOutcome::Failed;
        if (step.outcome != StepOutcome::Reached) {
            std::printf("  %s: %s (%s)\n", step.name.c_str(), OutcomeName(step.outcome), step.detail.c_str());
        }
    }
    std::printf("Session: %d of %zu steps reached, %d errors; see %s\n", reached, SessionSteps().size(), result.errors,
                (out / "summary.txt").string().c_str());
    return failed || result.errors > 0 || !result.finished ? 1 : 0;
}

} // namespace App
