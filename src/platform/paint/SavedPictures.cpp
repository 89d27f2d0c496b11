/*
 * Turns a snapshot of a page's layers into a picture and an icon on disk and tells the main thread
 * how that went. Save queues a Pending on one serial worker; there Process composes, shrinks,
 * encodes and writes, and Finished is then posted back to settle the page's state. Bytes that
 * could not be written stay in a store behind a mutex, where Unsaved finds them from any thread.
 * The page states have no lock, so they must be touched on the main thread alone.
 */
#include "platform/paint/SavedPictures.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Paths.h"
#include "platform/core/SerialWorker.h"
#include "platform/io/AtomicFile.h"
#include "platform/paint/PageConfig.h"
#include "platform/render/ImageCodec.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace Platform::Paint {

std::filesystem::path SavedPictures::GetPath(const std::string& uniqueId, SavedTextureType type) {
    if (type == SavedTextureType::None || !PageConfig::IsValidUniqueId(uniqueId)) {
        return {};
    }
    auto folder = Paths::PersistentDataPath() / (type == SavedTextureType::Outline ? "Saves" : "icons");
    std::error_code error;
    // The overload with an error code does not throw: the path is returned even when the folder
    // could not be made.
    std::filesystem::create_directories(folder, error);
    return folder / (uniqueId + ".jpg");
}

std::filesystem::path SavedPictures::GetPath(const PageConfig& page, SavedTextureType type) {
    return GetPath(page.UniqueId(), type);
}

namespace {

// `p` (premultiplied) over the opaque color (r, g, b).
inline void Over(std::uint32_t p, std::uint32_t& r, std::uint32_t& g, std::uint32_t& b) {
    // Adding 127 rounds the division by 255 to the nearest value. With p of alpha 128 and red 50
    // over r = 200, keep is 127 and r becomes 50 + (25400 + 127) / 255 = 150.
    std::uint32_t keep = 255 - (p >> 24);
    r = (p & 255) + (r * keep + 127) / 255;
    g = ((p >> 8) & 255) + (g * keep + 127) / 255;
    b = ((p >> 16) & 255) + (b * keep + 127) / 255;
}

} // namespace

Image ComposePicture(const PictureSnapshot& snapshot) {
    const int size = snapshot.size;
    Image out(size, size, TextureFormat::RGB24);
    const int tilesPerRow = size / TILE_SIZE;
    std::vector<int> backColumn;
    if (snapshot.back) {
        for (int column = 0; column < size; ++column) {
            // Nearest sample, worked out once for all rows: with a back 1024 wide and a size of
            // 2048, columns 6 and 7 both read back pixel 3.
            backColumn.push_back(column * snapshot.back->width / size);
        }
    }
    for (int row = 0; row < size; ++row) {
        // Rows count from the bottom here, as the tiles and the back are read, while images keep
        // the top row first. At size 2048, row 0 therefore goes to image row 2047.
        std::uint8_t* dst = out.Row(size - 1 - row);
        const std::uint8_t* outlineRow = snapshot.outline ? snapshot.outline->Row(size - 1 - row) : nullptr;
        const std::uint32_t* backRow =
            snapshot.back
                ? snapshot.back->pixels.data() + static_cast<std::size_t>(row * snapshot.back->height / size) *
                                                     static_cast<std::size_t>(snapshot.back->width)
                : nullptr;
        for (int tx = 0; tx < tilesPerRow; ++tx) {
            const auto& tile = snapshot.painted[static_cast<std::size_t>((row / TILE_SIZE) * tilesPerRow + tx)];
            // A null tile holds no paint, so the layers below show through.
            const std::uint32_t* painted = tile ? tile->pixels.data() + (row % TILE_SIZE) * TILE_SIZE : nullptr;
            for (int x = 0; x < TILE_SIZE; ++x) {
                int column = tx * TILE_SIZE + x;
                std::uint32_t r = 255, g = 255, b = 255; // white paper
                if (backRow) {
                    // The back is laid over black, then white is added in the share it leaves
                    // uncovered, which amounts to laying it over white paper. At alpha 0, keep is
                    // 255 and the pixel ends up white.
                    r = g = b = 0;
                    Over(backRow[backColumn[static_cast<std::size_t>(column)]], r, g, b);
                    std::uint32_t keep = 255 - (backRow[backColumn[static_cast<std::size_t>(column)]] >> 24);
                    r += keep, g += keep, b += keep;
                }
                // A premultiplied pixel of 0 is fully transparent and Over would leave the color
                // as it is, so skipping it only saves time.
                if (painted && painted[x]) {
                    Over(painted[x], r, g, b);
                }
                if (outlineRow) {
                    std::uint32_t p;
                    // Copied as bytes because the row promises no alignment for a 32-bit read. On
                    // a little-endian machine red lands in the low byte, where Over looks for it.
                    std::memcpy(&p, outlineRow + column * 4, 4);
                    if (p) {
                        Over(p, r, g, b);
                    }
                }
                // A channel larger than its pixel's alpha could push the sum past 255, and the
                // cast alone would wrap it to a dark value.
                dst[column * 3] = static_cast<std::uint8_t>(std::min<std::uint32_t>(r, 255));
                dst[column * 3 + 1] = static_cast<std::uint8_t>(std::min<std::uint32_t>(g, 255));
                dst[column * 3 + 2] = static_cast<std::uint8_t>(std::min<std::uint32_t>(b, 255));
            }
        }
    }
    return out;
}

Image Shrink(const Image& picture, int size) {
    Image out(size, size, TextureFormat::RGB24);
    const int channels = BytesPerPixel(picture.format());
    for (int y = 0; y < size; ++y) {
        // Source rows run from y0 up to, but not including, y1. The max keeps at least one row, so
        // a picture smaller than the target repeats pixels instead of dividing by a count of zero.
        // From 2048 to 330, target row 1 averages rows 6 to 11.
        int y0 = y * picture.height() / size, y1 = std::max(y0 + 1, (y + 1) * picture.height() / size);
        for (int x = 0; x < size; ++x) {
            int x0 = x * picture.width() / size, x1 = std::max(x0 + 1, (x + 1) * picture.width() / size);
            std::uint32_t sum[3] = {0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const std::uint8_t* row = picture.Row(sy);
                for (int sx = x0; sx < x1; ++sx) {
                    for (int c = 0; c < 3; ++c) {
                        sum[c] += row[sx * channels + c];
                    }
                }
            }
            auto count = static_cast<std::uint32_t>((y1 - y0) * (x1 - x0));
            for (int c = 0; c < 3; ++c) {
                // Half the count is added to round to the nearest: a sum of 342 over 36 pixels
                // gives (342 + 18) / 36 = 10.
                out.Row(y)[x * 3 + c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
            }
        }
    }
    return out;
}

// Polls once a millisecond. The acquire load in IsDone pairs with the release store at the end of
// Process, so the job's results can be read once this returns.
void SaveJob::Wait() const {
    while (!IsDone()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

namespace {

using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// The worker writes it, readers on any thread look up.
struct UnsavedStore {
    std::mutex mutex;
    std::unordered_map<std::string, Bytes> bytes;
};

// Built on first use, which C++ does once even when the worker and a reader arrive together.
UnsavedStore& UnsavedPictures() {
    static UnsavedStore store;
    return store;
}

// Replaces what an earlier refused save left under this path. A reader still holding the old
// pointer keeps the old bytes. The key is the path's text, so a lookup must spell the path the
// same way.
void KeepUnsaved(const std::filesystem::path& path, std::vector<std::uint8_t> bytes) {
    std::lock_guard lock(UnsavedPictures().mutex);
    UnsavedPictures().bytes[path.string()] = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

// Needed after a successful write, or Unsaved would go on hiding the newer file behind old bytes.
void ForgetUnsaved(const std::filesystem::path& path) {
    std::lock_guard lock(UnsavedPictures().mutex);
    UnsavedPictures().bytes.erase(path.string());
}

// A test's unsaved pictures are not the next one's.
const int g_unsavedReset = Engine::AddResetHook([] {
    std::lock_guard lock(UnsavedPictures().mutex);
    UnsavedPictures().bytes.clear();
});

struct Pending {
    PictureSnapshot snapshot;
    std::filesystem::path picturePath;
    std::filesystem::path iconPath;
    std::string pageName;
    std::shared_ptr<SaveJob> job;
};

// Sets `error` only on failure; Process takes an empty text as success.
bool WriteWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    auto written = AtomicFile::Write(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (written.IsError()) {
        error = written.GetError().Message();
        return false;
    }
    return true;
}

// Saves one picture and its icon, off the frame.
void Process(Pending& pending) {
    using ClockType = std::chrono::steady_clock;
    SaveJob& job = *pending.job;
    auto seconds = [](ClockType::time_point from) {
        return std::chrono::duration<double>(ClockType::now() - from).count();
    };
    auto start = ClockType::now();
    Image picture = ComposePicture(pending.snapshot);
    Image icon = Shrink(picture, ICON_SIZE);
    pending.snapshot = {}; // the tiles go back to the painter as soon as possible
    job._composeSeconds = seconds(start);
    start = ClockType::now();
    auto pictureBytes = ImageCodec::EncodeJpeg(picture, SAVED_JPEG_QUALITY);
    auto iconBytes = ImageCodec::EncodeJpeg(icon, SAVED_JPEG_QUALITY);
    job._encodeSeconds = seconds(start);
    start = ClockType::now();
    std::string error;
    if (pictureBytes.IsError() || iconBytes.IsError()) {
        // Either encoding failing stops both writes, so the picture and icon on disk still belong
        // together.
        error = "encoding failed: " + (pictureBytes.IsError() ? pictureBytes : iconBytes).GetError().Message();
    } else if (!WriteWholeFile(pending.picturePath, pictureBytes.Value(), error)) {
        // The icon is left alone too, so it keeps matching the picture on disk; both stay in memory.
        KeepUnsaved(pending.picturePath, std::move(pictureBytes).ReleaseValue());
        KeepUnsaved(pending.iconPath, std::move(iconBytes).ReleaseValue());
    } else {
        // The picture is on disk now, so its older unsaved copy goes even if the icon fails next.
        // Writing the icon second also gives it the later time, which SavedIcon::OutOfStep relies
        // on.
        ForgetUnsaved(pending.picturePath);
        if (WriteWholeFile(pending.iconPath, iconBytes.Value(), error)) {
            ForgetUnsaved(pending.iconPath);
        } else {
            KeepUnsaved(pending.iconPath, std::move(iconBytes).ReleaseValue());
        }
    }
    job._writeSeconds = seconds(start);
    job._ok = error.empty();
    job._error = error;
    if (!job._ok) {
        Log::Error("Could not save the picture of page \"" + pending.pageName + "\": " + error);
    }
    // Must come last: the release store makes the fields above visible to a thread that sees the
    // job done.
    job._done.store(true, std::memory_order_release);
}

struct PageSaves {
    // Saves queued and not yet reported back by Finished.
    int pending = 0;
    SaveState state = SaveState::None;
};

// Main thread only.
std::unordered_map<std::string, PageSaves>& States() {
    static std::unordered_map<std::string, PageSaves> states;
    return states;
}

void SetState(const std::string& id, SaveState state) {
    // Stored before the event fires, so a handler that calls StateOf gets the new state. The event
    // fires even when the state stays the same, as when a second save is queued behind a first.
    States()[id].state = state;
    PictureSaver::OnStateChanged.Invoke(id, state);
}

void Queued(const std::string& id) {
    ++States()[id].pending;
    SetState(id, SaveState::Pending);
}

// Posted to the main thread by the worker.
void Finished(const std::string& id, bool ok) {
    PageSaves& saves = States()[id];
    saves.pending = std::max(0, saves.pending - 1);
    // Only the last outstanding save settles the state. With two queued, the first to finish
    // leaves Pending in place, and the result of the second alone is shown.
    if (saves.pending == 0) {
        SetState(id, ok ? SaveState::Saved : SaveState::Failed);
    }
}

// One worker for all pages, so two saves of the same page cannot overtake each other and leave the
// older picture on disk.
SerialWorker& SaveWorker() {
    static SerialWorker worker;
    return worker;
}

} // namespace

std::shared_ptr<SaveJob> PictureSaver::Save(PictureSnapshot snapshot, std::filesystem::path picturePath,
                                            std::filesystem::path iconPath, std::string pageName) {
    auto job = std::make_shared<SaveJob>();
    if (picturePath.empty() || iconPath.empty()) {
        job->_error = "no place to save page \"" + pageName + "\"";
        Log::Error("Could not save the picture of page \"" + pageName + "\": it has no valid unique id");
        // Nothing is queued on this path, so the job is finished here; otherwise Wait would not
        // return.
        job->_done = true;
        SetState(pageName, SaveState::Failed);
        return job;
    }
    // Shared, since a job must be copyable; Process lets go of the snapshot's tiles as soon as it can.
    auto pending = std::make_shared<Pending>(
        Pending{std::move(snapshot), std::move(picturePath), std::move(iconPath), std::move(pageName), job});
    // The name doubles as the key of the page's state, so StateOf finds this save only if the
    // caller passed the unique id as the name. It is read from `pending` because the parameter has
    // been moved from.
    const std::string id = pending->pageName;
    Queued(id);
    SaveWorker().Post([pending, id] {
        Process(*pending);
        bool ok = pending->job->Succeeded();
        // The states belong to the main thread, so the worker only posts the outcome. The job can
        // thus be done a little before the page's state changes.
        MainThread::Post([id, ok] { Finished(id, ok); });
    });
    return job;
}

SaveState PictureSaver::StateOf(const std::string& uniqueId) {
    // Looks up without inserting, so asking about a page leaves no entry behind.
    auto found = States().find(uniqueId);
    return found == States().end() ? SaveState::None : found->second.state;
}

std::shared_ptr<const std::vector<std::uint8_t>> SavedPictures::Unsaved(const std::filesystem::path& path) {
    std::lock_guard lock(UnsavedPictures().mutex);
    auto found = UnsavedPictures().bytes.find(path.string());
    // The shared pointer keeps the bytes alive after the lock is released, even if a later save
    // forgets them.
    return found == UnsavedPictures().bytes.end() ? nullptr : found->second;
}

void PictureSaver::WaitIdle() {
    // Waits for the worker only; the Finished calls it posted must still run before StateOf shows
    // the results.
    SaveWorker().WaitIdle();
}

} // namespace Platform::Paint
