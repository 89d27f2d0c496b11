#pragma once
// GallerySaver: stores an encoded picture in an album of the pictures folder ($XDG_PICTURES_DIR/<album>).
// The file is written off the frame, whole (temporary file, fsync, then linked in under its name), and an
// existing picture is never replaced: a taken name gets a number ("name (1).jpg"). The result reaches the
// caller on the main thread.

#include "platform/core/ErrorOr.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Platform {

struct GallerySaveResult {
    bool ok = false;
    std::filesystem::path path; // where the picture went
    std::string error;
};

class GallerySaver {
public:
    using Done = std::function<void(const GallerySaveResult&)>;

    // Album and file name are single names (no folders); anything else fails with an error.
    static void SaveImageToGallery(std::vector<std::uint8_t> bytes, const std::string& album,
                                   const std::string& fileName, Done done = {});
    // The same for a picture still being encoded: `encoded` runs off the frame and may wait for an encoder,
    // so the picture is saved (or its failure reported) even when its scene has gone meanwhile.
    using Encoded = std::function<ErrorOr<std::vector<std::uint8_t>>()>;
    static void SaveImageToGallery(Encoded encoded, const std::string& album, const std::string& fileName,
                                   Done done = {});
    // The same, now, on the calling thread (the worker uses it).
    static GallerySaveResult SaveNow(const std::vector<std::uint8_t>& bytes, const std::string& album,
                                     const std::string& fileName);
    // Waits for the saves still running (shutdown, tests).
    static void WaitForPending();
};

} // namespace Platform
