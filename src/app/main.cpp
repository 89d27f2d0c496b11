// crayon-garden: parses the command line, sets up places on disk and the log, registers the scenes and
// runs the frame loop until the window closes (or, headless, for the length of the session).

#include "app/AppServices.h"
#include "app/BuildList.h"
#include "app/CommandLine.h"
#include "app/HeadlessSession.h"
#include "app/LaunchTimer.h"
#include "app/Monkey.h"
#include "app/RunSandbox.h"
#include "app/ScriptedSession.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Memory.h"
#include "platform/core/Paths.h"
#include "platform/core/RunSeed.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace {

void OnSignal(int) {
    Platform::Engine::Quit();
}

// A process without a session bus (Xvfb, CI, a bare X server) says so to the libraries it loads:
// otherwise libdbus, loaded by SDL's video, tries to start a bus of its own (autolaunch), which can leave a
// bus daemon behind and leaks in its failure path. "disabled:" is no address any library connects to.
void NoSessionBusWhereThereIsNone() {
    if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS"); bus && *bus) {
        return;
    }
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::path(runtime) / "bus", error)) {
            return; // a user bus that libraries find without the variable
        }
    }
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

bool HasDisplay() {
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv) {
    App::MarkProcessStart();
    NoSessionBusWhereThereIsNone();
    Platform::Memory::ReturnLargeBlocksToSystem();
    auto parsed = App::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "crayon-garden: " << parsed.error << "\n" << App::Usage();
        return 2;
    }
    const auto& options = parsed.options;
    if (options.help) {
        std::cout << App::Usage();
        return 0;
    }

    Platform::Paths::SetDefaultAssetsPath(CG_DEFAULT_ASSETS_DIR);
    if (options.seed) {
        Platform::RunSeed::Set(*options.seed);
    }
    if (options.session && !App::PrepareSession(options)) {
        return 1;
    }
    std::uint64_t monkeySeed = 0;
    if (options.monkey) {
        monkeySeed = App::MonkeySeed(options);
        Platform::RunSeed::Set(monkeySeed);
        if (!App::UseFreshFolders(App::MonkeyOut(options, monkeySeed))) {
            return 1;
        }
    }
    if (options.dataDir && !options.session && !options.monkey) {
        Platform::Paths::SetPersistentDataOverride(*options.dataDir);
    }
    if (options.assetsDir) {
        Platform::Paths::SetAssetsOverride(*options.assetsDir);
    }
    Platform::Log::OpenFile(Platform::Paths::PersistentDataPath() / "log.txt");
    Platform::Log::Info("Crayon Garden starting; data in " + Platform::Paths::PersistentDataPath().string());

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    bool headless = options.headless || !HasDisplay();
    if (options.session || options.monkey) {
        // Scripted and random runs play on the shipped settings, whatever the command line names.
        App::Options run = options;
        run.settings.reset();
        if (options.monkey) {
            run.seed = monkeySeed;
        }
        App::StartServices(run, !headless && options.session);
        int code = options.session ? App::RunScriptedSession(options, headless) : App::RunMonkey(run);
        Platform::Engine::Reset();
        Platform::Log::CloseFile();
        return code;
    }
    App::StartServices(options, !headless);
    if (options.page) {
        App::OpenPageAfterSplash(*options.page);
    }
    int code = headless ? App::RunHeadlessSession(options) : App::RunWindowSession(options);

    Platform::Engine::Reset();
    Platform::Log::Info("Crayon Garden stopped");
    Platform::Log::CloseFile();
    return code;
}
