#include "menu/SubMenu/IconPictures.h"

#include "platform/core/Engine.h"
#include "platform/core/MainThread.h"
#include "platform/device/BackgroundJobs.h"
#include "platform/paint/SavedIcon.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/RenderResources.h"
#include "platform/render/Texture.h"

#include <atomic>
#include <deque>
#include <mutex>

namespace Coloring1::Menu::SubMenu {
namespace {

using Platform::Image;
using Platform::TextureFormat;

std::atomic<int> g_pending{0};
// Bumped by an engine reset: pictures of a run that is over are dropped.
std::atomic<int> g_generation{0};

struct Job {
    IconPictures::Request request;
    IconPictures::Cancel cancel;
    int generation = 0;
};

struct Decoded {
    Image image;
    std::string error;
};

// A decoded picture waiting on the main thread; `last` marks the end of a request.
struct Ready {
    std::shared_ptr<Decoded> decoded;
    IconPictures::Done done;
    IconPictures::Cancel cancel;
    int generation = 0;
    bool last = false;
};

bool Cancelled(const IconPictures::Cancel& cancel) {
    return cancel && cancel->load(std::memory_order_relaxed);
}

std::deque<Ready>& ReadyQueue() {
    static std::deque<Ready> queue; // main thread only
    return queue;
}

void Deliver(Decoded decoded, const IconPictures::Done& done) {
    if (!done) {
        return;
    }
    if (decoded.image.Empty()) {
        done(nullptr, decoded.error.empty() ? "empty picture" : decoded.error);
        return;
    }
    done(std::make_shared<Platform::Texture2D>(std::move(decoded.image)), {});
}

// Runs on the worker, or at once without one; `post` hands a result to the main thread.
void Work(const IconPictures::Request& request, const std::function<void(Decoded, const IconPictures::Done&)>& post) {
    const bool outlined = request.outline && !request.savedPath.empty();
    Image outline;
    if (!request.plainPath.empty() && (request.plain || outlined)) {
        auto icon = Platform::ImageCodec::DecodeAsset(request.plainPath);
        if (icon.IsError()) {
            post({{}, icon.GetError().Message()}, request.plain);
        } else {
            if (request.plain) {
                post({icon.Value().ConvertedTo(TextureFormat::RGBA32), {}}, request.plain);
            }
            if (outlined) {
                outline = std::move(icon).ReleaseValue();
            }
        }
    }
    if (request.savedPath.empty()) {
        return;
    }
    auto saved = Platform::Paint::SavedIcon::Read(request.savedPath, request.picturePath);
    if (saved.IsError()) {
        post({{}, saved.GetError().Message()}, request.saved);
        return;
    }
    Image picture = saved.Value().ConvertedTo(TextureFormat::RGBA32);
    if (!outline.Empty()) {
        IconPictures::DrawOutline(picture, outline);
    }
    post({std::move(picture), {}}, request.saved);
}

// A few decoders drain the queue, so a screen of colored pages fills in well within a second; a request
// that finds fewer of them running than it has work for starts one more.
constexpr int DECODERS = 3;

struct Worker {
    std::mutex mutex;
    std::deque<Job> queue;
    int running = 0;
    Platform::BackgroundJobs jobs;

    void Add(Job job, bool first) {
        {
            std::lock_guard lock(mutex);
            if (first) {
                queue.push_front(std::move(job));
            } else {
                queue.push_back(std::move(job));
            }
            if (running >= DECODERS || static_cast<int>(queue.size()) <= running) {
                return;
            }
            ++running;
        }
        jobs.Run([this] { Drain(); });
    }

    void Drain() {
        for (;;) {
            Job job;
            {
                std::lock_guard lock(mutex);
                if (queue.empty()) {
                    --running;
                    return;
                }
                job = std::move(queue.front());
                queue.pop_front();
            }
            if (!Cancelled(job.cancel)) {
                Work(job.request, [&job](Decoded decoded, const IconPictures::Done& done) {
                    Hand({std::make_shared<Decoded>(std::move(decoded)), done, job.cancel, job.generation, false});
                });
            }
            Hand({nullptr, {}, nullptr, job.generation, true});
        }
    }

    // To the main thread's queue of decoded pictures, which ShowSome empties a few a frame.
    static void Hand(Ready ready) {
        Platform::MainThread::Post([ready = std::move(ready)]() mutable { ReadyQueue().push_back(std::move(ready)); });
    }
};

// A frame makes only so many textures, so a screen of pictures arriving at once never holds a frame up.
constexpr int TEXTURES_PER_FRAME = 8;

void ShowSome() {
    auto& ready = ReadyQueue();
    for (int made = 0; !ready.empty() && made < TEXTURES_PER_FRAME;) {
        Ready item = std::move(ready.front());
        ready.pop_front();
        if (item.generation != g_generation.load()) {
            continue;
        }
        if (item.last) {
            g_pending.fetch_sub(1, std::memory_order_relaxed);
        } else if (item.done && !Cancelled(item.cancel)) {
            made += item.decoded->image.Empty() ? 0 : 1;
            Deliver(std::move(*item.decoded), item.done);
        }
    }
}

const int g_showHook = Platform::Engine::AddFrameHook(Platform::FramePhase::Tasks, ShowSome);

Worker& TheWorker() {
    static Worker worker;
    return worker;
}

// A test that ends with decodes in flight must not hand their pictures to the next one.
const int g_resetHook = Platform::Engine::AddResetHook([] {
    TheWorker().jobs.WaitAll();
    ++g_generation;
    g_pending = 0;
    ReadyQueue().clear();
});

} // namespace

IconPictures::Cancel IconPictures::Load(Request request, bool first) {
    (void)g_resetHook;
    (void)g_showHook;
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    if (!Platform::RenderResources::BackgroundDecoding()) {
        Work(request, [](Decoded decoded, const Done& done) { Deliver(std::move(decoded), done); });
        return cancel;
    }
    g_pending.fetch_add(1, std::memory_order_relaxed);
    TheWorker().Add({std::move(request), cancel, g_generation.load()}, first);
    return cancel;
}

void IconPictures::WaitIdle() {
    TheWorker().jobs.WaitAll();
}

int IconPictures::PendingCount() {
    return g_pending.load(std::memory_order_relaxed);
}

void IconPictures::DrawOutline(Image& picture, const Image& icon) {
    if (picture.format() != TextureFormat::RGBA32 || picture.width() != icon.width() ||
        picture.height() != icon.height()) {
        return; // a picture of another size keeps its own lines
    }
    // The grey of each icon pixel is its first byte in every format but Alpha8 (white, read the slow way).
    const int step = icon.format() == TextureFormat::Alpha8 ? 0 : Platform::BytesPerPixel(icon.format());
    for (int row = 0; row < picture.height(); ++row) {
        std::uint8_t* out = picture.Row(row);
        const std::uint8_t* grey = icon.Row(row);
        for (int x = 0; x < picture.width(); ++x) {
            // Black ink of coverage 255 - grey over the picture: the paper lets it through, the lines cover it.
            const int paper = step ? grey[x * step] : icon.GetPixel(x, row).r;
            for (int c = 0; c < 3; ++c) {
                out[4 * x + c] = static_cast<std::uint8_t>((out[4 * x + c] * paper + 127) / 255);
            }
        }
    }
}

} // namespace Coloring1::Menu::SubMenu
