// Opening the sub-menu with every page colored, headless at 1920x1080 and with pictures decoded off the
// frame as in a window: the scene's build (which runs behind the transition screen), the frame the strip
// first shows in, the longest frame after it until every icon near the view shows its picture (and the most processor
// time the main thread spent in one of them: on a shared machine a frame's wall time is partly waiting for a core), how
// long that takes, and the
// process's resident memory with the sub-menu open (icons far from the view hold no pictures). Also the reading of
// every page configuration.

#include "app/BuildList.h"
#include "menu/SubMenu/IconPictures.h"
#include "shell/SceneFlow/CategoryData.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneManager.h"
#include "platform/paint/PageConfig.h"
#include "platform/paint/SavedPictures.h"
#include "platform/render/Display.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/RenderResources.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

using namespace Platform;
using Clock = std::chrono::steady_clock;

// Processor time of the calling thread: a frame's own work, whatever else the machine is running.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Milliseconds(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A saved icon for every page of the index, as the painting kit writes them.
int ColorEveryPage(const std::filesystem::path& dir) {
    Paths::SetPersistentDataOverride(dir);
    Image icon(Paint::ICON_SIZE, Paint::ICON_SIZE, TextureFormat::RGB24);
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            icon.SetPixel(x, y,
                          {static_cast<std::uint8_t>(x * 255 / icon.width()), 120,
                           static_cast<std::uint8_t>(y * 255 / icon.height()), 255});
        }
    }
    auto encoded = ImageCodec::EncodeJpeg(icon, Paint::SAVED_JPEG_QUALITY);
    if (encoded.IsError()) {
        return 0;
    }
    std::ifstream in(Paths::AssetsPath() / "pages" / "index.json");
    auto index = nlohmann::json::parse(in, nullptr, false);
    int pages = 0;
    for (const auto& category : index["categories"]) {
        for (const auto& path : category["pages"]) {
            auto page = Paint::PageConfig::Load(path.get<std::string>());
            if (!page) {
                continue;
            }
            std::ofstream(Paint::SavedPictures::GetPath(*page, Paint::SavedTextureType::Icon), std::ios::binary)
                .write(reinterpret_cast<const char*>(encoded.Value().data()),
                       static_cast<std::streamsize>(encoded.Value().size()));
            ++pages;
        }
    }
    return pages;
}

void BM_SubMenuOpenEveryPageColored(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    auto dir = std::filesystem::temp_directory_path() / ("cg-submenu-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    const int pages = ColorEveryPage(dir);
    Display::OpenHeadless(1920, 1080);
    RenderResources::SetBackgroundDecoding(true);
    double build = 0;       // the scene's build, which the transition screen covers
    double first = 0;       // the frame the strip first shows in, with the build
    double longest = 0;     // every frame after that
    double longestWork = 0; // the main thread's processor time in the longest-working later frame
    double allShown = 0;
    double resident = 0;
    for (auto _ : state) {
        Coloring1::Menu::CategoryData::categoryType = Coloring1::Menu::CategoryType::Animals;
        App::RegisterScenes();
        auto opened = Clock::now();
        auto frameStart = opened;
        SceneManager::LoadScene("SubMenu");
        build = std::max(build, Milliseconds(frameStart));
        double shownAt = -1;
        for (int frame = 0; frame < 600 && shownAt < 0; ++frame) {
            double workStart = ThreadMilliseconds();
            Engine::StepFrames(1);
            if (frame == 0) {
                first = std::max(first, Milliseconds(frameStart));
            } else {
                longest = std::max(longest, Milliseconds(frameStart));
                longestWork = std::max(longestWork, ThreadMilliseconds() - workStart);
            }
            frameStart = Clock::now();
            if (frame > 0 && Coloring1::Menu::SubMenu::IconPictures::PendingCount() == 0 &&
                MainThread::PendingCount() == 0) {
                shownAt = Milliseconds(opened);
            }
        }
        allShown = std::max(allShown, shownAt);
        Engine::StepFrames(30);
        resident = std::max(resident, ResidentMegabytes());
        Engine::Reset();
    }
    state.counters["pages"] = pages;
    state.counters["build_ms"] = build;
    state.counters["first_frame_ms"] = first;
    state.counters["longest_later_frame_ms"] = longest;
    state.counters["longest_later_frame_main_cpu_ms"] = longestWork;
    state.counters["all_icons_ms"] = allShown;
    state.counters["resident_MB"] = resident;
    RenderResources::SetBackgroundDecoding(false);
    Display::Close();
    Paths::ClearOverrides();
    std::filesystem::remove_all(dir);
}
void BM_SubMenuPageLoads(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    std::ifstream in(Paths::AssetsPath() / "pages" / "index.json");
    auto index = nlohmann::json::parse(in, nullptr, false);
    for (auto _ : state) {
        for (const auto& category : index["categories"]) {
            for (const auto& path : category["pages"]) {
                benchmark::DoNotOptimize(Paint::PageConfig::Load(path.get<std::string>()));
            }
        }
    }
}
BENCHMARK(BM_SubMenuPageLoads)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_SubMenuOpenEveryPageColored)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
BENCHMARK_MAIN();
