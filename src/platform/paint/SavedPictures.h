#pragma once
// Saved pictures: for every page the child has colored, the picture and a small icon as JPEG files under
// the persistent data folder ("Saves/<unique id>.jpg" and "icons/<unique id>.jpg").
//
// Saving costs the frame a copy of tile pointers only. One worker thread composes the layers, shrinks the
// icon, encodes both and writes each file whole (temporary file, fsync, rename, folder fsync), in the order
// the saves were asked for (AtomicFile). A failure is logged and leaves the old files as they were.

#include "platform/core/Event.h"
#include "platform/paint/PaintLayer.h"
#include "platform/paint/PaintSource.h"
#include "platform/render/Image.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Paint {

class PageConfig;

enum class SavedTextureType { None = 0, Outline = 1, Icon = 2 };

constexpr int ICON_SIZE = 330;
constexpr int SAVED_JPEG_QUALITY = 90;

class SavedPictures {
public:
    // The file's place; creates its folder. Empty for None and for a page without a valid unique id.
    static std::filesystem::path GetPath(const PageConfig& page, SavedTextureType type);
    static std::filesystem::path GetPath(const std::string& uniqueId, SavedTextureType type);
    // The encoded picture or icon of a save that could not be written to `path` (a disk that refuses
    // writes), until a later save of the page is written; nullptr when the file on disk is the latest.
    // Readers show it in place of the file, so the child's picture stays while the app runs.
    static std::shared_ptr<const std::vector<std::uint8_t>> Unsaved(const std::filesystem::path& path);
};

// What a save needs, all immutable, so the worker reads it while the child paints on.
struct PictureSnapshot {
    int size = 2048;
    TileSnapshot painted;
    std::shared_ptr<const PixelGrid> back; // nullptr: white paper
    std::shared_ptr<const Image> outline;  // premultiplied RGBA, top row first; nullptr: none
};

// Straight RGB pixels, top row first: back, painted layer and outline on top.
Image ComposePicture(const PictureSnapshot& snapshot);
// A box-filtered copy `size` x `size`.
Image Shrink(const Image& picture, int size);

class SaveJob {
public:
    bool IsDone() const { return _done.load(std::memory_order_acquire); }
    void Wait() const;
    // Valid once done.
    bool Succeeded() const { return _ok; }
    const std::string& Error() const { return _error; }
    double ComposeSeconds() const { return _composeSeconds; }
    double EncodeSeconds() const { return _encodeSeconds; }
    double WriteSeconds() const { return _writeSeconds; }

    // Written by the saver's worker before it sets _done.
    std::atomic<bool> _done{false};
    bool _ok = false;
    std::string _error;
    double _composeSeconds = 0;
    double _encodeSeconds = 0;
    double _writeSeconds = 0;
};

// Where the saves of one page stand, as the main thread sees them.
enum class SaveState { None = 0, Pending = 1, Saved = 2, Failed = 3 };

class PictureSaver {
public:
    // Main thread. Pending while any save of the page is queued or running; afterwards how the last one went.
    // None for a page not saved in this run.
    static SaveState StateOf(const std::string& uniqueId);
    // Main thread: a page's state changed (a save was queued, or its last queued save finished).
    static inline Event<const std::string&, SaveState> OnStateChanged;

    // Queues the save of `snapshot` to `picturePath` and `iconPath`.
    static std::shared_ptr<SaveJob> Save(PictureSnapshot snapshot, std::filesystem::path picturePath,
                                         std::filesystem::path iconPath, std::string pageName);
    // Blocks until every queued save is written (tests, and the end of the program).
    static void WaitIdle();
};

} // namespace Platform::Paint
