#pragma once
// The command line of crayon-garden.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace App {

struct Options {
    bool headless = false;
    bool fullscreen = false;
    int width = 1920;
    int height = 1080;
    double seconds = 0;                              // headless run length; 0 = the default session
    int frames = 0;                                  // ends the run after this many frames; 0 = no limit of frames
    std::optional<std::filesystem::path> screenshot; // the last frame is written here as PNG
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assetsDir;
    std::optional<std::filesystem::path> settings;
    std::optional<std::string> page;             // a page of assets/pages/ opened after the splash
    bool session = false;                        // plays the scripted session through every screen
    bool monkey = false;                         // random touches for `seconds` of game time (default 600)
    std::optional<std::filesystem::path> out;    // where a session or monkey run writes what it saw
    std::optional<std::uint64_t> seed;           // one seed for every random source made without one
    std::optional<std::filesystem::path> replay; // a monkey's input log to play again
    std::optional<std::string> readOnlyAfter;    // a session's data folder turns read-only after this step
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error; // empty when the command line is valid
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

} // namespace App
