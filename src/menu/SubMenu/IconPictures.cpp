#include "menu/SubMenu/IconPictures.h"

#include "platform/core/Engine.h"
#include "platform/core/MainThread.h"
#include "platform/core/Paths.h"
#include "platform/core/Resources.h"
#include "platform/device/BackgroundJobs.h"
#include "platform/paint/PageConfig.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/RenderResources.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

#include <deque>
#include <mutex>

namespace Coloring1::Menu::SubMenu {
namespace {

using Platform::Image;
using Platform::TextureFormat;

enum class Kind { Saved, Outline };

struct Request {
    std::filesystem::path path;
    Kind kind = Kind::Saved;
    IconPictures::Done done;
};

struct Decoded {
    Image image;
    std::string error;
};

Decoded Decode(const std::filesystem::path& path, Kind kind) {
    auto result =
        kind == Kind::Saved ? Platform::ImageCodec::DecodeFile(path) : Platform::ImageCodec::DecodeAsset(path);
    if (result.IsError()) {
        return {{}, result.GetError().Message()};
    }
    if (kind == Kind::Saved) {
        return {result.Value().ConvertedTo(TextureFormat::RGB24), {}};
    }
    return {IconPictures::OutlineCoverage(result.Value()), {}};
}

void Deliver(Decoded decoded, const IconPictures::Done& done) {
    if (decoded.image.Empty()) {
        done(nullptr, decoded.error.empty() ? "empty picture" : decoded.error);
        return;
    }
    done(std::make_shared<Platform::Texture2D>(std::move(decoded.image)), {});
}

// One worker drains the queue; a request that finds it idle starts it again.
struct Worker {
    std::mutex mutex;
    std::deque<Request> queue;
    bool running = false;
    Platform::BackgroundJobs jobs;

    void Add(Request request) {
        {
            std::lock_guard lock(mutex);
            queue.push_back(std::move(request));
            if (running) {
                return;
            }
            running = true;
        }
        jobs.Run([this] { Drain(); });
    }

    void Drain() {
        for (;;) {
            Request request;
            {
                std::lock_guard lock(mutex);
                if (queue.empty()) {
                    running = false;
                    return;
                }
                request = std::move(queue.front());
                queue.pop_front();
            }
            auto decoded = std::make_shared<Decoded>(Decode(request.path, request.kind));
            Platform::MainThread::Post(
                [decoded, done = std::move(request.done)] { Deliver(std::move(*decoded), done); });
        }
    }
};

Worker& TheWorker() {
    static Worker worker;
    return worker;
}

// A test that ends with decodes in flight must not hand their pictures to the next one.
const int g_resetHook = Platform::Engine::AddResetHook([] { TheWorker().jobs.WaitAll(); });

void Load(std::filesystem::path path, Kind kind, IconPictures::Done done) {
    (void)g_resetHook;
    if (!Platform::RenderResources::BackgroundDecoding()) {
        Deliver(Decode(path, kind), done);
        return;
    }
    TheWorker().Add({std::move(path), kind, std::move(done)});
}

} // namespace

void IconPictures::LoadSaved(std::filesystem::path path, Done done) {
    Load(std::move(path), Kind::Saved, std::move(done));
}

void IconPictures::LoadOutline(std::filesystem::path iconPath, Done done) {
    Load(std::move(iconPath), Kind::Outline, std::move(done));
}

void IconPictures::WaitIdle() {
    TheWorker().jobs.WaitAll();
}

Image IconPictures::OutlineCoverage(const Image& icon) {
    Image coverage(icon.width(), icon.height(), TextureFormat::Alpha8);
    for (int row = 0; row < icon.height(); ++row) {
        std::uint8_t* out = coverage.Row(row);
        for (int x = 0; x < icon.width(); ++x) {
            // Grey icons decode with r = g = b; the red byte is the grey.
            out[x] = static_cast<std::uint8_t>(255 - icon.GetPixel(x, row).r);
        }
    }
    return coverage;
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
