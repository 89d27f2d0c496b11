/*
 * Resolves each folder through an ordered list of sources: an override set in code, then the
 * environment, then a default. The first source that has a value wins, and the list is walked anew
 * at every call, so a changed override or variable takes effect on the next request. The data,
 * cache and pictures folders pass through Ensure on their way out, while the assets path is
 * returned without being created.
 */
#include "platform/core/Paths.h"

#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

namespace Platform {
namespace {

constexpr const char* APP_FOLDER = "crayon-garden";

std::optional<std::filesystem::path> g_dataOverride;
std::optional<std::filesystem::path> g_cacheOverride;
std::optional<std::filesystem::path> g_picturesOverride;
std::optional<std::filesystem::path> g_assetsOverride;
// Kept apart from the overrides: ClearOverrides leaves it in place, and AssetsPath turns to it
// only after the override and the environment.
std::filesystem::path g_defaultAssets;

// An empty variable counts as unset, so callers fall through to their next choice instead of
// building a path from nothing.
std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) {
        return std::nullopt;
    }
    return std::string(value);
}

// Without HOME the system's temporary folder stands in, so paths built on the result do not turn
// relative.
std::filesystem::path Home() {
    auto home = Env("HOME");
    return home ? std::filesystem::path(*home) : std::filesystem::temp_directory_path();
}

// A failure is logged, not thrown, and the path is returned all the same; the caller notices only
// when it uses the folder.
std::filesystem::path Ensure(const std::filesystem::path& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        Log::Error("Cannot create folder " + dir.string() + ": " + error.message());
    }
    return dir;
}

// XDG_PICTURES_DIR is usually only in ~/.config/user-dirs.dirs, as XDG_PICTURES_DIR="$HOME/Pictures".
std::optional<std::filesystem::path> UserDirsPictures() {
    auto config = Env("XDG_CONFIG_HOME");
    std::filesystem::path file = (config ? std::filesystem::path(*config) : Home() / ".config") / "user-dirs.dirs";
    // A small text file of the desktop; anything else there (a folder, a pipe, a huge file) is ignored.
    auto read = RegularFile::Read(file, 64 * 1024);
    // A file that could not be read becomes empty text, so the loop below finds nothing and
    // PicturesPath goes on to its default.
    std::istringstream in(read ? *read : std::string());
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0) {
            continue;
        }
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        if (value.rfind("$HOME", 0) == 0) {
            // Drops the five characters of $HOME and puts the real folder in front: with
            // HOME=/home/u, "$HOME/Pictures" loses its quotes above and becomes /home/u/Pictures.
            value = Home().string() + value.substr(5);
        }
        // Only an absolute path is accepted; after an empty or relative value the search goes on
        // with the later lines.
        if (!value.empty() && value.front() == '/') {
            return std::filesystem::path(value);
        }
    }
    return std::nullopt;
}

} // namespace

std::filesystem::path Paths::PersistentDataPath() {
    if (g_dataOverride) {
        return Ensure(*g_dataOverride);
    }
    auto xdg = Env("XDG_DATA_HOME");
    return Ensure((xdg ? std::filesystem::path(*xdg) : Home() / ".local" / "share") / APP_FOLDER);
}

std::filesystem::path Paths::TemporaryCachePath() {
    if (g_cacheOverride) {
        return Ensure(*g_cacheOverride);
    }
    // A moved data folder takes the cache along: an override of /tmp/run gives /tmp/run/cache,
    // whatever XDG_CACHE_HOME says.
    if (g_dataOverride) {
        return Ensure(*g_dataOverride / "cache");
    }
    auto xdg = Env("XDG_CACHE_HOME");
    return Ensure((xdg ? std::filesystem::path(*xdg) : Home() / ".cache") / APP_FOLDER);
}

std::filesystem::path Paths::PicturesPath() {
    if (g_picturesOverride) {
        return Ensure(*g_picturesOverride);
    }
    if (auto xdg = Env("XDG_PICTURES_DIR")) {
        return Ensure(*xdg);
    }
    if (auto fromUserDirs = UserDirsPictures()) {
        return Ensure(*fromUserDirs);
    }
    return Ensure(Home() / "Pictures");
}

std::filesystem::path Paths::AssetsPath() {
    if (g_assetsOverride) {
        return *g_assetsOverride;
    }
    if (auto env = Env("CG_ASSETS_DIR")) {
        return *env;
    }
    // With no default set either, the path is relative and depends on the working directory.
    return g_defaultAssets.empty() ? std::filesystem::path("assets") : g_defaultAssets;
}

void Paths::SetPersistentDataOverride(const std::filesystem::path& dir) {
    g_dataOverride = dir;
}
void Paths::SetCacheOverride(const std::filesystem::path& dir) {
    g_cacheOverride = dir;
}
void Paths::SetPicturesOverride(const std::filesystem::path& dir) {
    g_picturesOverride = dir;
}
void Paths::SetAssetsOverride(const std::filesystem::path& dir) {
    g_assetsOverride = dir;
}
void Paths::SetDefaultAssetsPath(const std::filesystem::path& dir) {
    g_defaultAssets = dir;
}

void Paths::ClearOverrides() {
    g_dataOverride.reset();
    g_cacheOverride.reset();
    g_picturesOverride.reset();
    g_assetsOverride.reset();
}

} // namespace Platform
