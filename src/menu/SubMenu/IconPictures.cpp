#include "menu/SubMenu/IconPictures.h"

#include "platform/core/Engine.h"
#include "platform/core/MainThread.h"
#include "platform/core/Paths.h"
#include "platform/core/Resources.h"
#include "platform/device/BackgroundJobs.h"
#include "platform/paint/PageConfig.h"
#include "platform/paint/SavedIcon.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/RenderResources.h"
#include "platform/render/Sprite.h"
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

struct Request {
    std::filesystem::path savedPath;
    std::filesystem::path picturePath;
    std::filesystem::path outlinePath;
    IconPictures::Done plain;
    IconPictures::Done saved;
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
    int generation = 0;
    bool last = false;
};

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
void Work(const Request& request, const std::function<void(Decoded, const IconPictures::Done&)>& post) {
    Image outline;
    if (!request.outlinePath.empty()) {
        auto icon = Platform::ImageCodec::DecodeAsset(request.outlinePath);
        if (icon.IsError()) {
            post({{}, icon.GetError().Message()}, request.plain);
        } else {
            outline = icon.Value();
            post({std::move(icon).ReleaseValue(), {}}, request.plain);
        }
    }
    auto saved = Platform::Paint::SavedIcon::Read(request.savedPath, request.picturePath);
    if (saved.IsError()) {
        post({{}, saved.GetError().Message()}, request.saved);
        return;
    }
    // Opaque RGBA draws from its own pixels, so the picture is held once.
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
    std::deque<Request> queue;
    int running = 0;
    Platform::BackgroundJobs jobs;

    void Add(Request request, bool first) {
        {
            std::lock_guard lock(mutex);
            if (first) {
                queue.push_front(std::move(request));
            } else {
                queue.push_back(std::move(request));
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
            Request request;
            {
                std::lock_guard lock(mutex);
                if (queue.empty()) {
                    --running;
                    return;
                }
                request = std::move(queue.front());
                queue.pop_front();
            }
            Work(request, [generation = request.generation](Decoded decoded, const IconPictures::Done& done) {
                Hand({std::make_shared<Decoded>(std::move(decoded)), done, generation, false});
            });
            Hand({nullptr, {}, request.generation, true});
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
        } else if (item.done) {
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

void IconPictures::LoadSaved(std::filesystem::path savedPath, std::filesystem::path picturePath,
                             std::filesystem::path outlineIconPath, Done plain, Done saved, bool first) {
    (void)g_resetHook;
    (void)g_showHook;
    Request request{std::move(savedPath), std::move(picturePath), std::move(outlineIconPath),
                    std::move(plain),     std::move(saved),       g_generation.load()};
    if (!Platform::RenderResources::BackgroundDecoding()) {
        Work(request, [](Decoded decoded, const Done& done) { Deliver(std::move(decoded), done); });
        return;
    }
    g_pending.fetch_add(1, std::memory_order_relaxed);
    TheWorker().Add(std::move(request), first);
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

std::shared_ptr<Platform::Sprite> IconPictures::PlainIcon(const Platform::Paint::PageConfig& page) {
    auto path = page.IconPath();
    if (path.empty()) {
        return nullptr;
    }
    std::error_code error;
    auto relative = std::filesystem::relative(path, Platform::Paths::AssetsPath(), error);
    std::string name = relative.replace_extension().generic_string();
    if (error || relative.empty() || name.starts_with("..") || path.extension() != ".png") {
        return page.LoadIconSprite();
    }
    return Platform::Resources::Load<Platform::Sprite>(name);
}

} // namespace Coloring1::Menu::SubMenu
