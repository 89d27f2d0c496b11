#pragma once
// ReadOnlyData: the data folder turns read-only in the middle of a run, as a full or failing card does on a
// phone. From Begin on every write under the folder fails with EROFS (through FileFaults, so the file code
// takes its own failure path); reads go on. It counts the refused writes per file for the run's report.

#include <filesystem>
#include <map>
#include <string>

namespace App {

class ReadOnlyData {
public:
    static void Begin(const std::filesystem::path& folder);
    static void End();
    static bool Active();
    // Files (relative to the folder) whose writes were refused, with how many times each.
    static std::map<std::string, int> Refused();
};

} // namespace App
