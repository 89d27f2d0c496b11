#pragma once
// `--monkey`: random fingers, keys, text and window shapes on the headless app, at the fixed step, as fast
// as it runs, for `--seconds` of game time (default 600). It fails on any error line, or when for 30 s of
// game time no action changed the screen and no screen changed; a crash fails it by ending the process.
// It writes into `build/monkey/<seed>/` (or `--out`): `input.log` (every action, for `--replay`), a picture
// every 10 s with `contact.png`, `last.png` and `summary.txt`.

#include "app/CommandLine.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace App {

struct MonkeyOptions {
    std::uint64_t seed = 0;
    double seconds = 600;
    std::filesystem::path out;
    std::optional<std::filesystem::path> replay;
};

struct MonkeyResult {
    bool passed = false;
    std::string failure; // why it failed
    long long actions = 0;
    int restarts = 0;                   // the app quit (back on the main menu) and started again
    int gatePasses = 0;                 // the parental zone was entered
    std::map<std::string, int> screens; // times each screen was shown
    long long memoryAfterMinuteMb = 0;  // peak resident memory so far
    long long memoryAtEndMb = 0;
    long long residentAfterMinuteMb = 0; // resident memory then
    long long residentAtEndMb = 0;
    // Resident memory just after the first and the last restart (everything of the old run released), which
    // tells memory the process keeps across runs from what a run holds while it plays.
    long long residentAfterFirstRestartMb = 0;
    long long residentAfterLastRestartMb = 0;
};

// The folder of a run: `--out`, else build/monkey/<seed>.
std::filesystem::path MonkeyOut(const Options& options, std::uint64_t seed);
// The run's seed: `--seed`, else one drawn now.
std::uint64_t MonkeySeed(const Options& options);

// Runs on an open headless display with the app's services started; the scenes are its own.
MonkeyResult RunMonkeyHeadless(const MonkeyOptions& options);

// The command: prepares the folders, runs, prints the seed and the result. Returns the exit code.
int RunMonkey(const Options& options);

} // namespace App
