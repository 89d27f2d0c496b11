// Loads the input as a Prefs record file: decoding, keeping a damaged file aside, a save after it.

#include "persistence/Prefs.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include <fstream>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto folder = [] {
        auto dir = std::filesystem::temp_directory_path() / ("cg-prefs-fuzz-" + std::to_string(::getpid()));
        Platform::Paths::SetPersistentDataOverride(dir);
        Platform::Log::SetStderrEnabled(false);
        return dir;
    }();
    auto path = folder / "prefs-Fuzz.txt";
    std::filesystem::remove(path);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    auto record = Persistence::Prefs::Load("Fuzz");
    (void)record.Get<int>("Session", 0);
    record.Set("Session", 1);
    record.Save();
    Persistence::Prefs::Flush();
    return 0;
}
