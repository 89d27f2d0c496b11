/*
 * Takes the app from a closed display to an exit code, either headless at a fixed step or in a
 * paced window. Both ways open the display, start the first scene, run frames, save the screenshot
 * if one was asked for and only then close the display. When no window opens, the windowed run
 * hands the same options to the headless one.
 */
#include "app/HeadlessSession.h"

#include "app/BuildList.h"
#include "app/LaunchTimer.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Display.h"
#include "platform/render/RenderResources.h"

#include <cstdio>

namespace App {
namespace {

constexpr double DEFAULT_SECONDS = 3.0;

// Gives 1 only when a screenshot was asked for and could not be saved.
int FinishRun(const Options& options) {
    int code = 0;
    if (options.screenshot) {
        if (Platform::Display::SaveFramePng(*options.screenshot)) {
            Platform::Log::Info("Screenshot written to " + options.screenshot->string());
        } else {
            code = 1;
        }
    }
    return code;
}

} // namespace

void StartFirstScene() {
    Platform::Input::Install();
    RegisterScenes();
    // The scene listener has to be in place before the load below, or the first screen would miss
    // its launch line.
    WatchLaunch();
    Platform::SceneManager::LoadScene(0);
    // The first screen is shown whole, not picture by picture.
    Platform::RenderResources::FinishPendingLoads();
}

int RunHeadlessSession(const Options& options) {
    if (!Platform::Display::OpenHeadless(options.width, options.height)) {
        return 1;
    }
    StartFirstScene();
    int frames = options.frames;
    // A positive frame count wins over the length in seconds; 2.5 s, for example, becomes 150
    // frames.
    if (frames <= 0) {
        double seconds = options.seconds > 0 ? options.seconds : DEFAULT_SECONDS;
        frames = static_cast<int>(seconds * Platform::Engine::FRAMES_PER_SECOND);
    }
    char line[96];
    std::snprintf(line, sizeof line, "Headless session of %d frames at %dx%d", frames, options.width, options.height);
    Platform::Log::Info(line);
    for (int i = 0; i < frames && !Platform::Engine::QuitRequested(); ++i) {
        Platform::Engine::RunFrame(Platform::Engine::FRAME_SECONDS);
    }
    int code = FinishRun(options);
    Platform::Display::Close();
    return code;
}

int RunWindowSession(const Options& options) {
    Platform::WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    window.fullscreen = options.fullscreen;
    if (!Platform::Display::OpenWindow(window)) {
        Platform::Log::Warning("No window could be opened; running headless");
        return RunHeadlessSession(options);
    }
    Platform::RenderResources::SetBackgroundDecoding(true); // real time: no frame waits on a picture file
    StartFirstScene();
    int hook = 0;
    int framesLeft = options.frames;
    if (options.frames > 0) {
        // The hook holds framesLeft by reference, so it is removed before this function returns.
        // With a limit of 2, the second rendered frame asks for the quit.
        hook = Platform::Engine::AddFrameHook(Platform::FramePhase::Render, [&framesLeft] {
            if (--framesLeft <= 0) {
                Platform::Engine::Quit();
            }
        });
    }
    Platform::Engine::RunPaced(options.seconds);
    Platform::Engine::RemoveFrameHook(hook);
    int code = FinishRun(options);
    Platform::Display::Close();
    return code;
}

} // namespace App
