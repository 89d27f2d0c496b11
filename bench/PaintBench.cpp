// The painting kit: bucket fills against OpenCV's floodFill and a plain std::fill, a stroke of 100 dabs
// against a plain scalar blend loop, a frame of drawing with its texture upload, the cost of a save on the
// frame (with the worker's compose and encode times), and the memory of an open page with a full history.

#include "platform/paint/BrushNodes.h"
#include "platform/paint/Brushes.h"
#include "platform/paint/LayerTexture.h"
#include "platform/paint/PageConfig.h"
#include "platform/paint/PaintCanvas.h"
#include "platform/paint/SavedPictures.h"

#include <benchmark/benchmark.h>

#ifdef CG_HAVE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

#include <algorithm>
#include <cmath>
#include <fstream>
#include <unistd.h>

using namespace Platform;
using namespace Platform::Paint;

namespace {

constexpr int SIZE = 2048;

// A page: a disc of `radius` in the middle (one region) inside a black ring, the rest another region.
// Top row first, straight RGBA.
struct Page {
    Image regions{SIZE, SIZE};
    Image outline{SIZE, SIZE};
    explicit Page(float radius) {
        for (int y = 0; y < SIZE; ++y) {
            for (int x = 0; x < SIZE; ++x) {
                float d =
                    std::hypot(static_cast<float>(x) + 0.5f - SIZE / 2.0f, static_cast<float>(y) + 0.5f - SIZE / 2.0f);
                std::uint8_t tone = d < radius ? 90 : 200;
                regions.SetPixel(x, y, {tone, tone, tone, 255});
                float a = std::clamp(3.5f - std::fabs(d - radius), 0.0f, 1.0f);
                outline.SetPixel(x, y, {0, 0, 0, static_cast<std::uint8_t>(a * 255)});
            }
        }
    }
};

// 13 % disc: the outside region is 87 %. 115 px disc: 1 %.
constexpr float LARGE_OUTSIDE_RADIUS = 418;
constexpr float SMALL_RADIUS = 115.5f;

const Page& PageOf(float radius) {
    static Page large(LARGE_OUTSIDE_RADIUS);
    static Page small(SMALL_RADIUS);
    return radius == LARGE_OUTSIDE_RADIUS ? large : small;
}

void FillBench(benchmark::State& state, float radius, Vector2 tap) {
    const Page& page = PageOf(radius);
    PaintCanvas canvas(SIZE);
    canvas.SetRegionMap(RegionMap::Build(page.regions, page.outline, SIZE));
    auto region = canvas.regionMap()->LabelAt(static_cast<int>(tap.x) + SIZE / 2, static_cast<int>(tap.y) + SIZE / 2);
    int i = 0;
    for (auto _ : state) {
        canvas.Fill(tap, PaintSource::Solid(i++ % 2 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1}));
        benchmark::ClobberMemory();
    }
    state.counters["region_share"] =
        static_cast<double>(canvas.regionMap()->region(region).pixelCount) / (double(SIZE) * SIZE);
}

void BM_FillRegion87Percent(benchmark::State& state) {
    FillBench(state, LARGE_OUTSIDE_RADIUS, {-1000, -1000});
}
void BM_FillRegion1Percent(benchmark::State& state) {
    FillBench(state, SMALL_RADIUS, {0, 0});
}

#ifdef CG_HAVE_OPENCV
void OpenCvBench(benchmark::State& state, float radius, cv::Point seed) {
    const Page& page = PageOf(radius);
    cv::Mat rgb(SIZE, SIZE, CV_8UC3);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            Color32 p = page.regions.GetPixel(x, y);
            rgb.at<cv::Vec3b>(y, x) = {p.r, p.g, p.b};
        }
    }
    int i = 0;
    for (auto _ : state) {
        cv::Scalar color = i++ % 2 ? cv::Scalar(255, 0, 0) : cv::Scalar(0, 0, 255);
        cv::floodFill(rgb, seed, color, nullptr, cv::Scalar(), cv::Scalar(), 4);
        benchmark::ClobberMemory();
    }
}
void BM_OpenCvFloodFill87Percent(benchmark::State& state) {
    OpenCvBench(state, LARGE_OUTSIDE_RADIUS, {24, 24});
}
void BM_OpenCvFloodFill1Percent(benchmark::State& state) {
    OpenCvBench(state, SMALL_RADIUS, {SIZE / 2, SIZE / 2});
}
BENCHMARK(BM_OpenCvFloodFill87Percent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCvFloodFill1Percent)->Unit(benchmark::kMillisecond);
#endif

void BM_StdFillCanvas(benchmark::State& state) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(SIZE) * SIZE);
    std::uint32_t color = 0;
    for (auto _ : state) {
        std::fill(pixels.begin(), pixels.end(), ++color);
        benchmark::ClobberMemory();
    }
}

constexpr int DABS = 100;
constexpr float DAB_DIAMETER = 64;
constexpr float DAB_STEP = 6.4f;

void BM_Stroke100SoftDabs(benchmark::State& state) {
    PaintCanvas canvas(SIZE);
    BrushShape shape{.diameter = DAB_DIAMETER, .hardness = 0.3f};
    for (auto _ : state) {
        canvas.BeginStroke();
        for (int i = 0; i < DABS; ++i) {
            canvas.StampDab({-320 + DAB_STEP * static_cast<float>(i), 0.3f * static_cast<float>(i)}, DAB_DIAMETER, 1,
                            {0.9f, 0.3f, 0.1f, 1}, shape, PaintSource::Solid({0.9f, 0.3f, 0.1f, 1}));
        }
        canvas.EndStroke();
        state.PauseTiming();
        canvas.Undo();
        state.ResumeTiming();
    }
}

// What a first try would write: a float soft disc blended dab by dab onto straight RGBA.
void BM_ScalarBlendLoop100Dabs(benchmark::State& state) {
    std::vector<std::uint8_t> canvas(static_cast<std::size_t>(SIZE) * SIZE * 4, 255);
    const int box = static_cast<int>(DAB_DIAMETER) + 2;
    std::vector<float> mask(static_cast<std::size_t>(box * box));
    float r = DAB_DIAMETER / 2;
    for (int y = 0; y < box; ++y) {
        for (int x = 0; x < box; ++x) {
            float t =
                std::hypot(static_cast<float>(x) + 0.5f - box / 2.0f, static_cast<float>(y) + 0.5f - box / 2.0f) / r;
            float s = std::clamp((t - 0.3f) / 0.7f, 0.0f, 1.0f);
            mask[static_cast<std::size_t>(y * box + x)] = t >= 1 ? 0 : 1 - s * s * (3 - 2 * s);
        }
    }
    const float color[3] = {0.9f * 255, 0.3f * 255, 0.1f * 255};
    for (auto _ : state) {
        for (int i = 0; i < DABS; ++i) {
            int ox = SIZE / 2 - 320 + static_cast<int>(DAB_STEP * static_cast<float>(i)) - box / 2;
            int oy = SIZE / 2 + static_cast<int>(0.3f * static_cast<float>(i)) - box / 2;
            for (int y = 0; y < box; ++y) {
                for (int x = 0; x < box; ++x) {
                    float a = mask[static_cast<std::size_t>(y * box + x)];
                    std::uint8_t* p =
                        &canvas[(static_cast<std::size_t>(oy + y) * SIZE + static_cast<std::size_t>(ox + x)) * 4];
                    for (int c = 0; c < 3; ++c) {
                        p[c] = static_cast<std::uint8_t>(color[c] * a + static_cast<float>(p[c]) * (1 - a));
                    }
                    p[3] = 255;
                }
            }
        }
        benchmark::ClobberMemory();
    }
}

// One frame of a quick stroke: the finger moved 40 pixels; the brush fills in the dabs and the changed
// tiles go to the texture.
void BM_DrawingFrameWithUpload(benchmark::State& state) {
    PaintCanvas canvas(SIZE);
    LayerTexture texture(std::make_shared<Image>(SIZE, SIZE));
    auto brush = Brushes::SoftBrush();
    brush->shape().diameter = DAB_DIAMETER;
    StrokeContext stroke;
    stroke.canvas = &canvas;
    stroke.settings.color = {0.2f, 0.5f, 0.9f, 1};
    canvas.BeginStroke();
    brush->BeginStroke(stroke);
    float t = 0;
    for (auto _ : state) {
        t += 1;
        Vector2 p{std::fmod(t * 40, 1800.0f) - 900, 300 * std::sin(t * 0.05f)};
        brush->Step(stroke, {.position = p});
        texture.UploadTiles(canvas.layer(), canvas.layer().TakeDirty());
        benchmark::ClobberMemory();
        if (stroke.steps % 200 == 0) {
            state.PauseTiming();
            brush->EndStroke(stroke);
            canvas.EndStroke();
            canvas.Undo();
            stroke = StrokeContext{};
            stroke.canvas = &canvas;
            stroke.settings.color = {0.2f, 0.5f, 0.9f, 1};
            canvas.BeginStroke();
            brush->BeginStroke(stroke);
            state.ResumeTiming();
        }
    }
}

// A painted page: the part of a save that runs on the frame, and what the worker then spends.
void BM_SaveOnFrame(benchmark::State& state) {
    const Page& page = PageOf(LARGE_OUTSIDE_RADIUS);
    PaintCanvas canvas(SIZE);
    canvas.SetRegionMap(RegionMap::Build(page.regions, page.outline, SIZE));
    canvas.Fill({0, 0}, PaintSource::Solid({1, 0.5f, 0, 1}));
    canvas.Fill({-1000, -1000}, PaintSource::Solid({0.3f, 0.8f, 0.3f, 1}));
    auto outline = LayerTexture::FromStraight(page.outline);
    auto folder = std::filesystem::temp_directory_path() / ("cg-paint-bench-" + std::to_string(::getpid()));
    double compose = 0, encode = 0, write = 0;
    int saves = 0;
    for (auto _ : state) {
        PictureSnapshot snapshot{SIZE, canvas.layer().Snapshot(), nullptr, outline->SharedPixels()};
        auto job = PictureSaver::Save(std::move(snapshot), folder / "Saves" / "bench.jpg",
                                      folder / "icons" / "bench.jpg", "bench");
        benchmark::DoNotOptimize(job);
        state.PauseTiming();
        // The child paints on while the worker saves (the shared tiles are copied as they are painted).
        canvas.Fill({0, 0}, PaintSource::Solid({1, 0.5f, static_cast<float>(saves % 2), 1}));
        job->Wait();
        compose += job->ComposeSeconds();
        encode += job->EncodeSeconds();
        write += job->WriteSeconds();
        ++saves;
        state.ResumeTiming();
    }
    state.counters["worker_compose_ms"] = compose / saves * 1000;
    state.counters["worker_encode_ms"] = encode / saves * 1000;
    state.counters["worker_write_ms"] = write / saves * 1000;
    std::filesystem::remove_all(folder);
}

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// An open 2048 page as the canvas controller holds it (painted layer and its texture, outline texture,
// region map and tones) after the child painted the whole page over and over with the soft brush, so the
// history is at its cap. Run it alone for a clean figure: --benchmark_filter=OpenPageMemory.
void BM_OpenPageMemory(benchmark::State& state) {
    for (auto _ : state) {
        double before = ResidentMegabytes();
        {
            auto page = std::make_unique<Page>(LARGE_OUTSIDE_RADIUS); // the decoded pictures, dropped after opening
            auto canvas = std::make_unique<PaintCanvas>(SIZE);
            canvas->SetRegionMap(RegionMap::Build(page->regions, page->outline, SIZE));
            auto outline = LayerTexture::FromStraight(page->outline);
            auto tones = std::make_shared<Image>(page->regions.ConvertedTo(TextureFormat::R8));
            page.reset();
            LayerTexture painted(std::make_shared<Image>(SIZE, SIZE));
            auto brush = Brushes::SoftBrush();
            brush->shape().diameter = 140;
            for (int i = 0; i < 40; ++i) {
                StrokeContext stroke;
                stroke.canvas = canvas.get();
                stroke.settings.color = {static_cast<float>(i % 3) / 2, 0.4f, static_cast<float>(i % 2), 1};
                canvas->BeginStroke();
                brush->BeginStroke(stroke);
                for (int row = 0; row < 16; ++row) {
                    float y = -960 + 128.0f * static_cast<float>(row);
                    brush->Step(stroke, {.position = {row % 2 ? 960.0f : -960.0f, y}});
                    brush->Step(stroke, {.position = {row % 2 ? -960.0f : 960.0f, y}});
                }
                brush->EndStroke(stroke);
                canvas->EndStroke();
                painted.UploadTiles(canvas->layer(), canvas->layer().TakeDirty());
            }
            state.counters["history_mb"] = static_cast<double>(canvas->layer().HistoryBytes()) / (1024.0 * 1024.0);
            state.counters["undo_steps"] = canvas->layer().StepCount();
            state.counters["page_rss_mb"] = ResidentMegabytes() - before;
            state.counters["process_rss_mb"] = ResidentMegabytes();
        }
    }
}

// Opening a shipped page: decoding its outline and region pictures and building the region map.
void BM_OpenShippedPage(benchmark::State& state) {
    auto page = std::dynamic_pointer_cast<ColoringPageConfig>(PageConfig::Load("animals/animals-bunny"));
    if (!page) {
        state.SkipWithError("assets/pages/animals/animals-bunny.json cannot be read");
        return;
    }
    for (auto _ : state) {
        PagePictures pictures;
        std::string error;
        page->LoadPictures(pictures, error);
        auto map = RegionMap::Build(pictures.regions, pictures.outline, SIZE);
        state.counters["regions"] = map->regionCount();
        benchmark::DoNotOptimize(map);
    }
}

} // namespace

BENCHMARK(BM_OpenShippedPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillRegion87Percent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillRegion1Percent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdFillCanvas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stroke100SoftDabs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScalarBlendLoop100Dabs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawingFrameWithUpload)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveOnFrame)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_OpenPageMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
