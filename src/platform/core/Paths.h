#pragma once
// Places on disk: persistent data, temporary cache, pictures and shipped assets. Folders are created on
// first request; `--data-dir` (SetPersistentDataOverride) moves the persistent data and the cache under it,
// and SetCacheOverride moves the cache on its own.

#include <filesystem>

namespace Platform {

class Paths {
public:
    static std::filesystem::path PersistentDataPath(); // $XDG_DATA_HOME/crayon-garden
    static std::filesystem::path TemporaryCachePath(); // $XDG_CACHE_HOME/crayon-garden
    static std::filesystem::path PicturesPath();       // $XDG_PICTURES_DIR or ~/Pictures
    static std::filesystem::path AssetsPath();         // --assets-dir, $CG_ASSETS_DIR, or the built-in folder

    static void SetPersistentDataOverride(const std::filesystem::path& dir);
    static void SetCacheOverride(const std::filesystem::path& dir);
    static void SetPicturesOverride(const std::filesystem::path& dir);
    static void SetAssetsOverride(const std::filesystem::path& dir);
    static void SetDefaultAssetsPath(const std::filesystem::path& dir);
    static void ClearOverrides();
};

} // namespace Platform
