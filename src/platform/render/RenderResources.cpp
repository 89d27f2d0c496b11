/*
 * Loads textures and sprites by asset name. A texture is decoded before the loader returns; a
 * sprite's PNG can be decoded on a worker while the sprite already holds a texture of the right
 * size. ApplyFinished later moves the pixels in, from a frame hook, a reset hook or
 * FinishPendingLoads. The pending list and the flag have no lock; workers only decode and touch
 * neither.
 */
#include "platform/render/RenderResources.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/RegularFile.h"
#include "platform/core/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

#include <chrono>
#include <cstring>
#include <fstream>
#include <future>
#include <vector>

namespace Platform {
namespace {

// Returns null for a name that is empty, starts with '/' or contains "..". The first extension
// that exists decides: a PNG that fails to decode is logged and a JPEG of the same name is not
// tried.
std::shared_ptr<Texture2D> LoadTexture(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') {
        return nullptr;
    }
    for (const char* extension : {".png", ".jpg", ".jpeg"}) {
        auto path = Paths::AssetsPath() / (name + extension);
        if (std::filesystem::exists(path)) {
            auto decoded = ImageCodec::DecodeAsset(path);
            if (decoded.IsError()) {
                Log::Error("Texture not loaded: " + decoded.GetError().Message());
                return nullptr;
            }
            auto texture = std::make_shared<Texture2D>(std::move(decoded).ReleaseValue());
            texture->SetName(name);
            return texture;
        }
    }
    return nullptr;
}

// Pictures shown as sprites decode on worker threads: the texture has its size at once (read from the PNG
// header) and its pixels a few frames later; a loading scene waits for them (Resources::PendingCount).
struct PendingPicture {
    // Shared with the sprite, so the texture outlives it until the result is applied.
    std::shared_ptr<Texture2D> texture;
    std::future<ErrorOr<Image>> result;
};

bool g_backgroundDecoding = false;

std::vector<PendingPicture>& Pending() {
    static std::vector<PendingPicture> pending;
    return pending;
}

// Needs just the first 24 bytes: signature at 0, "IHDR" at 12, width at 16, height at 20.
bool PngSize(const std::filesystem::path& path, int& width, int& height) {
    auto start = RegularFile::ReadStart(path, 24);
    if (start.IsError() || start->size() < 24) {
        return false;
    }
    const auto* header = reinterpret_cast<const unsigned char*>(start->data());
    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(header, SIGNATURE, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0) {
        return false;
    }
    // Big-endian: bytes 00 00 02 80 give 640. With the top bit set the int turns negative and
    // fails the check for > 0 below.
    auto be32 = [&](int at) {
        return static_cast<int>(static_cast<unsigned>(header[at]) << 24 | static_cast<unsigned>(header[at + 1]) << 16 |
                                static_cast<unsigned>(header[at + 2]) << 8 | static_cast<unsigned>(header[at + 3]));
    };
    width = be32(16);
    height = be32(20);
    return width > 0 && height > 0 && static_cast<std::uint32_t>(width) <= ImageCodec::MAX_SIDE &&
           static_cast<std::uint32_t>(height) <= ImageCodec::MAX_SIDE;
}

void ApplyFinished(bool wait) {
    auto& pending = Pending();
    for (auto it = pending.begin(); it != pending.end();) {
        // A zero timeout only polls, so a frame is not held up by an unfinished decode.
        if (!wait && it->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        auto decoded = it->result.get();
        if (decoded.IsError()) {
            Log::Error("Texture '" + it->texture->name() + "' not loaded: " + decoded.GetError().Message());
        } else {
            it->texture->SetImage(std::move(decoded).ReleaseValue());
        }
        // Lowered after a failure too, to balance the +1 made when the decode was queued.
        Resources::AddPending(-1);
        it = pending.erase(it);
    }
}

std::shared_ptr<Texture2D> LoadPictureInBackground(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') {
        return nullptr;
    }
    auto path = Paths::AssetsPath() / (name + ".png");
    int width = 0;
    int height = 0;
    if (!g_backgroundDecoding || !std::filesystem::exists(path) || !PngSize(path, width, height)) {
        return LoadTexture(name); // JPEG or a damaged file: decoded now, with its error line
    }
    auto texture = std::make_shared<Texture2D>(width, height);
    texture->SetName(name);
    // std::launch::async matters: a deferred task would never report ready to the poll in
    // ApplyFinished. The path is captured by copy because this function returns before the worker
    // ends.
    Pending().push_back({texture, std::async(std::launch::async, [path] { return ImageCodec::DecodeAsset(path); })});
    Resources::AddPending(+1);
    return texture;
}

} // namespace

void RenderResources::RegisterLoaders() {
    Resources::RegisterLoader<Texture2D>(LoadTexture);
    Resources::RegisterLoader<Sprite>([](const std::string& name) -> std::shared_ptr<Sprite> {
        auto texture = LoadPictureInBackground(name);
        return texture ? Sprite::Create(texture) : nullptr;
    });
    // The static initialiser runs once, so calling this again does not add the hooks twice.
    static const bool hooked = [] {
        Engine::AddFrameHook(FramePhase::PlatformEvents, [] { ApplyFinished(false); });
        Engine::AddResetHook([] { ApplyFinished(true); });
        return true;
    }();
    (void)hooked;
}

void RenderResources::FinishPendingLoads() {
    ApplyFinished(true);
}

// Affects later loads only; decodes already queued still finish.
void RenderResources::SetBackgroundDecoding(bool enabled) {
    g_backgroundDecoding = enabled;
}

bool RenderResources::BackgroundDecoding() {
    return g_backgroundDecoding;
}

} // namespace Platform
