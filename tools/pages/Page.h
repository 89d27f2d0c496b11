#pragma once
// One page source in, its assets and checks out.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace PagesTool {

inline constexpr int CANVAS = 2048;
inline constexpr int ICON = 330;
inline constexpr int TILE = 256; // contact sheet tiles, CANVAS / 8

struct Category {
    std::string folder; // under tools/pages/src and assets/pages
    std::string name;   // the menu category's name
    int type;           // its number in the menu
    std::string kind;   // the page kind its sources must have
};

const std::vector<Category>& Categories();

struct PageResult {
    std::string source;   // relative to the repository root
    std::string category; // folder
    std::string uniqueId;
    std::string name;
    std::vector<std::string> errors;
    std::vector<std::string> notes;
    nlohmann::json config;
    std::vector<std::string> outputs;                   // relative to assets/pages
    std::vector<std::uint8_t> outlineTile, previewTile; // TILE × TILE RGB, for the contact sheet
};

// Reads the source, checks it and, when `outDir` is not empty and the page is sound, writes its assets.
PageResult BuildPage(const std::filesystem::path& svg, const std::filesystem::path& root, const Category& category,
                     const std::filesystem::path& outDir);

} // namespace PagesTool
