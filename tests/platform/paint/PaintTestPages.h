#pragma once
// Small test pages: a ring outline (anti-aliased) around a disc, the region picture split at the ring's
// middle or with the ring drawn into it as a dark line, written as PNG files with their JSON.

#include "platform/core/Paths.h"
#include "platform/paint/PaintLayer.h"
#include "platform/render/Image.h"
#include "platform/render/ImageCodec.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace PaintTest {

using namespace Platform;

constexpr int PAGE = 256;
constexpr float RING_RADIUS = 70;
constexpr float RING_HALF_WIDTH = 3;
constexpr std::uint8_t INSIDE_TONE = 100;
constexpr std::uint8_t OUTSIDE_TONE = 200;

inline float DistanceFromCentre(int column, int row, int size = PAGE) {
    float dx = static_cast<float>(column) + 0.5f - static_cast<float>(size) / 2;
    float dy = static_cast<float>(row) + 0.5f - static_cast<float>(size) / 2;
    return std::sqrt(dx * dx + dy * dy);
}

// Black ring, alpha from the distance to the ring's middle (anti-aliased on both sides). Top row first.
inline Image RingOutline(int size = PAGE) {
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float d = std::fabs(DistanceFromCentre(x, size - 1 - y, size) - RING_RADIUS);
            float a = std::clamp(RING_HALF_WIDTH + 0.5f - d, 0.0f, 1.0f);
            image.SetPixel(x, y, {0, 0, 0, static_cast<std::uint8_t>(std::lround(a * 255))});
        }
    }
    return image;
}

// Regions meet under the middle of the ring; `withLine` draws the ring's core as a black line too.
inline Image RingRegions(bool withLine, int size = PAGE) {
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float d = DistanceFromCentre(x, size - 1 - y, size);
            std::uint8_t tone = d < RING_RADIUS ? INSIDE_TONE : OUTSIDE_TONE;
            if (withLine && std::fabs(d - RING_RADIUS) < RING_HALF_WIDTH - 0.5f) {
                tone = 0;
            }
            image.SetPixel(x, y, {tone, tone, tone, 255});
        }
    }
    return image;
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WritePng(const std::filesystem::path& path, const Image& image) {
    WriteBytes(path, ImageCodec::EncodePng(image).Value());
}

// A coloring page folder under the test's data folder; returns the folder.
inline std::filesystem::path WriteRingPage(const std::string& id, bool withLine = false, int size = PAGE) {
    auto folder = Paths::PersistentDataPath() / "test-pages" / id;
    WritePng(folder / "outline.png", RingOutline(size));
    WritePng(folder / "regions.png", RingRegions(withLine, size));
    std::ofstream(folder / "page.json") << R"({"kind": "coloring", "uniqueId": ")" << id << R"(", "name": "Ring",
        "canvas": [)" << size << ", " << size
                                        << R"(], "outline": "outline.png", "regions": "regions.png",
        "skills": ["Drawing"]})";
    return folder;
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::uint8_t Alpha(std::uint32_t pixel) {
    return static_cast<std::uint8_t>(pixel >> 24);
}
inline std::uint8_t Red(std::uint32_t pixel) {
    return static_cast<std::uint8_t>(pixel & 255);
}

} // namespace PaintTest
