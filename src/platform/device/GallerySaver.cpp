/*
 * Writes encoded pictures into an album folder without blocking the caller. Each save gets a
 * background job that obtains the bytes, writes them to a temporary file and links that file to
 * the first free name. The outcome, good or bad, is posted to the main thread, where it is logged
 * and handed to the caller's callback. A reset hook waits for saves that are still running.
 */
#include "platform/device/GallerySaver.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Paths.h"
#include "platform/device/BackgroundJobs.h"
#include "platform/io/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace Platform {
namespace {

BackgroundJobs& Jobs() {
    static BackgroundJobs jobs;
    return jobs;
}

const bool g_resetHook = [] {
    Engine::AddResetHook([] { GallerySaver::WaitForPending(); });
    return true;
}();

// Both names must be a single path component, so the picture stays inside the pictures folder. A
// zero byte would cut the path short at the system calls.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// For "photo.jpg", n = 0 gives "photo.jpg" and n = 2 gives "photo (2).jpg".
std::filesystem::path Numbered(const std::filesystem::path& folder, const std::string& fileName, int n) {
    if (n == 0) {
        return folder / fileName;
    }
    std::filesystem::path name(fileName);
    return folder / (name.stem().string() + " (" + std::to_string(n) + ")" + name.extension().string());
}

} // namespace

GallerySaveResult GallerySaver::SaveNow(const std::vector<std::uint8_t>& bytes, const std::string& album,
                                        const std::string& fileName) {
    GallerySaveResult result;
    if (!IsPlainName(album) || !IsPlainName(fileName)) {
        result.error = "Album and file name must be plain names: '" + album + "', '" + fileName + "'";
        return result;
    }
    auto folder = Paths::PicturesPath() / album;
    static std::atomic<int> counter{0};
    // Process id and counter keep simultaneous saves of the same name apart. The file lies in the
    // target folder because a hard link cannot cross file systems.
    auto temp = folder / ("." + fileName + ".part" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (auto written = AtomicFile::Write(temp, view); written.IsError()) {
        result.error = written.GetError().Message();
        return result;
    }
    // link() fails when the name is taken, so a picture saved meanwhile is never replaced.
    for (int n = 0; n < 10000; ++n) {
        auto target = Numbered(folder, fileName, n);
        if (::link(temp.c_str(), target.c_str()) == 0) {
            ::unlink(temp.c_str());
            result.ok = true;
            result.path = target;
            return result;
        }
        // A taken name moves on to the next number; any other error would meet every name alike,
        // so the search ends.
        if (errno != EEXIST) {
            result.error = "Cannot save " + target.string() + ": " + std::strerror(errno);
            break;
        }
    }
    // No error so far means that all 10000 names, 0 to 9999, were taken.
    if (result.error.empty()) {
        result.error = "No free name for " + fileName + " in " + folder.string();
    }
    ::unlink(temp.c_str());
    return result;
}

void GallerySaver::SaveImageToGallery(std::vector<std::uint8_t> bytes, const std::string& album,
                                      const std::string& fileName, Done done) {
    // The shared pointer lets the function object be copied without copying the picture. The bytes
    // are moved out, so the function yields them only once.
    auto shared = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
    SaveImageToGallery([shared]() -> ErrorOr<std::vector<std::uint8_t>> { return std::move(*shared); }, album, fileName,
                       std::move(done));
}

void GallerySaver::SaveImageToGallery(Encoded encoded, const std::string& album, const std::string& fileName,
                                      Done done) {
    (void)g_resetHook;
    Jobs().Run([encoded = std::move(encoded), album, fileName, done = std::move(done)] {
        GallerySaveResult result;
        auto bytes = encoded ? encoded() : Error("no picture to save");
        if (bytes.IsError()) {
            result.error = "the picture could not be encoded: " + bytes.GetError().Message();
        } else {
            result = SaveNow(bytes.Value(), album, fileName);
        }
        MainThread::Post([result, done] {
            if (result.ok) {
                Log::Info("Picture saved to " + result.path.string());
            } else {
                Log::Error("Picture not saved: " + result.error);
            }
            if (done) {
                done(result);
            }
        });
    });
}

// Returns when the jobs have ended. Their results are only posted by then, so a callback may still
// be due on the main thread.
void GallerySaver::WaitForPending() {
    Jobs().WaitAll();
}

} // namespace Platform
