/*
 * Makes writes under one folder fail by setting a FileFaults hook that answers true for a path
 * inside it, with EROFS as the error. Begin fills the shared state before it sets the hook, which
 * reads that state under the same mutex and counts refusals per file. End takes the hook away and
 * clears the flag but keeps the counts, so Refused still answers until the next Begin.
 */
#include "app/ReadOnlyData.h"

#include "platform/core/Log.h"
#include "platform/io/FileFaults.h"

#include <cerrno>
#include <mutex>

namespace App {
namespace {

struct State {
    std::mutex mutex;
    std::filesystem::path folder;
    bool active = false;
    std::map<std::string, int> refused;
};

State& S() {
    static State state;
    return state;
}

std::filesystem::path Absolute(const std::filesystem::path& path) {
    std::error_code error;
    auto absolute = std::filesystem::absolute(path, error);
    return (error ? path : absolute).lexically_normal();
}

bool Under(const std::filesystem::path& path, const std::filesystem::path& folder) {
    auto relative = Absolute(path).lexically_relative(folder);
    // Whole path parts are compared: for the folder /a/data, /a/data2 gives "../data2" and is
    // outside, while the folder itself gives "." and is inside.
    return !relative.empty() && *relative.begin() != "..";
}

// The file a write was for: a temporary ".<name>.tmp<pid>-<n>" stands for <name>.
std::string FileOf(const std::filesystem::path& path, const std::filesystem::path& folder) {
    auto relative = Absolute(path).lexically_relative(folder);
    std::string name = relative.filename().string();
    // In ".save.json.tmp12-3" the last ".tmp" is at 10, so 9 characters from index 1 give
    // "save.json". A name without this shape is kept as it is.
    if (auto tmp = name.rfind(".tmp"); name.starts_with('.') && tmp != std::string::npos && tmp > 1) {
        name = name.substr(1, tmp - 1);
    }
    return (relative.parent_path() / name).string();
}

} // namespace

void ReadOnlyData::Begin(const std::filesystem::path& folder) {
    {
        std::lock_guard lock(S().mutex);
        S().folder = Absolute(folder);
        S().active = true;
        S().refused.clear();
    }
    // The hook runs on the file writers' threads as well.
    Platform::FileFaults::Set(
        [](Platform::FileOp op, const std::filesystem::path& path) {
            std::lock_guard lock(S().mutex);
            if (!S().active || !Under(path, S().folder)) {
                return false;
            }
            // A write is refused at its first step; the steps after it never come.
            if (op == Platform::FileOp::Open || op == Platform::FileOp::Rename) {
                ++S().refused[FileOf(path, S().folder)];
            }
            return true;
        },
        EROFS);
    Platform::Log::Info("The data folder " + folder.string() + " is read-only from now on");
}

void ReadOnlyData::End() {
    Platform::FileFaults::Clear();
    std::lock_guard lock(S().mutex);
    S().active = false;
}

bool ReadOnlyData::Active() {
    std::lock_guard lock(S().mutex);
    return S().active;
}

std::map<std::string, int> ReadOnlyData::Refused() {
    std::lock_guard lock(S().mutex);
    return S().refused;
}

} // namespace App
