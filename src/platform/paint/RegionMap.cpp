/*
 * Divides the canvas into numbered regions, so that a fill can look up a pixel's region instead of
 * searching for it. Build floods connected pixels of equal tone into areas, leaving out those
 * under the outline, and turns areas of sufficient size into regions. These then grow over the
 * pixels left, so each pixel ends up with a label. A last pass over the tiles collects pixel
 * counts, each region's tiles, and the tiles that hold a single label. The order matters: every
 * stage reads the one before, and large buffers are released in between.
 */
#include "platform/paint/RegionMap.h"

#include "platform/paint/PaintLayer.h"

#include <algorithm>

namespace Platform::Paint {

namespace {
// Marks a pixel with no area or label yet, and an area too small to be a region.
constexpr std::uint32_t UNSET = 0xFFFFFFFFu;

std::uint32_t ToneAt(const Image& regions, int column, int row, int size) {
    // Expects a picture of at least size by size with four bytes per pixel, top row first. The
    // fourth byte is ignored; bytes 10, 20, 30 give 10 + 20 * 256 + 30 * 65536 = 1971210.
    const std::uint8_t* p = regions.Row(size - 1 - row) + static_cast<std::size_t>(column) * 4;
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16;
}
} // namespace

std::shared_ptr<RegionMap> RegionMap::Build(const Image& regions, const Image& outline, int size) {
    auto map = std::make_shared<RegionMap>();
    map->_size = size;
    const auto count = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
    // An outline of another size or format is ignored, and then areas are parted by tone alone.
    bool hasOutline = outline.width() == size && outline.height() == size && outline.format() == TextureFormat::RGBA32;

    // Pixels under the outline are left for the nearest region.
    std::vector<std::uint8_t> blocked(count, 0);
    if (hasOutline) {
        for (int row = 0; row < size; ++row) {
            const std::uint8_t* source = outline.Row(size - 1 - row);
            std::uint8_t* out = blocked.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(size);
            for (int x = 0; x < size; ++x) {
                // Even a faint alpha blocks the pixel, so the soft edges of a line do not become
                // areas of their own.
                out[x] = source[x * 4 + 3] != 0;
            }
        }
    }

    // Tone areas, by a scanline flood of each unlabelled pixel.
    std::vector<std::uint32_t> tones(count);
    for (int row = 0; row < size; ++row) {
        for (int x = 0; x < size; ++x) {
            tones[static_cast<std::size_t>(row) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)] =
                ToneAt(regions, x, row, size);
        }
    }
    std::vector<std::uint32_t> areaOf(count, UNSET);
    std::vector<std::uint32_t> areaSize;
    std::vector<int> stack;
    std::vector<std::size_t> members;
    auto at = [size](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x);
    };
    for (int row = 0; row < size; ++row) {
        for (int x = 0; x < size; ++x) {
            std::size_t seed = at(x, row);
            if (blocked[seed] || areaOf[seed] != UNSET) {
                continue;
            }
            // The area's number is its index in areaSize, whose entry is pushed only once the
            // flood is done.
            auto area = static_cast<std::uint32_t>(areaSize.size());
            std::uint32_t tone = tones[seed];
            std::uint32_t pixels = 0;
            // Each entry is two ints, x then y, so y is popped first.
            stack.assign({x, row});
            while (!stack.empty()) {
                int y = stack.back();
                stack.pop_back();
                int sx = stack.back();
                stack.pop_back();
                std::size_t i = at(sx, y);
                // Another run may have covered this seed since it was pushed, so it is tested
                // again.
                if (blocked[i] || areaOf[i] != UNSET || tones[i] != tone) {
                    continue;
                }
                int left = sx;
                // The index is that of the pixel just left of the run: with sx 5 and left 3 it is
                // i - 3, column 2.
                while (left > 0 && !blocked[i - static_cast<std::size_t>(sx - left + 1)] &&
                       areaOf[i - static_cast<std::size_t>(sx - left + 1)] == UNSET &&
                       tones[i - static_cast<std::size_t>(sx - left + 1)] == tone) {
                    --left;
                }
                int right = sx;
                while (right + 1 < size && !blocked[at(right + 1, y)] && areaOf[at(right + 1, y)] == UNSET &&
                       tones[at(right + 1, y)] == tone) {
                    ++right;
                }
                for (int cx = left; cx <= right; ++cx) {
                    areaOf[at(cx, y)] = area;
                }
                pixels += static_cast<std::uint32_t>(right - left + 1);
                // Only the rows directly above and below are searched, so areas that touch just at
                // a corner stay separate.
                for (int ny : {y - 1, y + 1}) {
                    if (ny < 0 || ny >= size) {
                        continue;
                    }
                    bool inRun = false;
                    for (int cx = left; cx <= right; ++cx) {
                        std::size_t n = at(cx, ny);
                        bool open = !blocked[n] && areaOf[n] == UNSET && tones[n] == tone;
                        // One seed per open stretch is enough, since the run grows to both sides
                        // when popped. Open columns 2-4 and 7-8 push just 2 and 7.
                        if (open && !inRun) {
                            stack.push_back(cx);
                            stack.push_back(ny);
                        }
                        inRun = open;
                    }
                }
            }
            areaSize.push_back(pixels);
        }
    }

    // A page's canvas makes each of these buffers 4-16 MB: each goes as soon as it has served, so the peak of
    // opening a page stays near two of them.
    std::vector<std::uint8_t>().swap(blocked);
    std::vector<std::uint32_t>().swap(tones);
    map->_labels.assign(count, UNSET);
    auto& labels = map->_labels;

    // Areas big enough become regions; the rest, like the line pixels, go to the nearest region.
    std::vector<std::uint32_t> regionOfArea(areaSize.size(), UNSET);
    std::uint32_t regionCount = 0;
    for (std::size_t a = 0; a < areaSize.size(); ++a) {
        if (areaSize[a] >= MIN_REGION_PIXELS) {
            // Region numbers have no gaps: areas that are big, small, big get 0, UNSET, 1. They
            // index _regions later.
            regionOfArea[a] = regionCount++;
        }
    }
    std::vector<std::uint32_t> frontier; // pixel indices (a 4096² canvas still fits)
    frontier.reserve(count / 8);
    for (std::size_t i = 0; i < count; ++i) {
        // Pixels of small areas stay UNSET here, so the growth below absorbs them like line
        // pixels.
        if (areaOf[i] != UNSET && regionOfArea[areaOf[i]] != UNSET) {
            labels[i] = regionOfArea[areaOf[i]];
            frontier.push_back(static_cast<std::uint32_t>(i));
        }
    }
    std::vector<std::uint32_t>().swap(areaOf);
    // Without a region there is nothing to grow from, and UNSET labels would index far outside
    // _regions below. The whole canvas becomes region 0 instead.
    if (regionCount == 0) {
        std::fill(labels.begin(), labels.end(), 0);
        regionCount = 1;
    } else {
        // Breadth-first growth from every region at once: each pixel takes the region that reaches it first.
        std::vector<std::uint32_t> next;
        while (!frontier.empty()) {
            next.clear();
            for (std::size_t i : frontier) {
                auto x = static_cast<int>(i % static_cast<std::size_t>(size));
                auto y = static_cast<int>(i / static_cast<std::size_t>(size));
                std::uint32_t label = labels[i];
                auto grow = [&](std::size_t n) {
                    // The label is set when the pixel is queued, not when it is visited, so no
                    // pixel is queued twice. Distance counts in horizontal and vertical steps, and
                    // a tie goes to the region whose pixel comes earlier in the frontier.
                    if (labels[n] == UNSET) {
                        labels[n] = label;
                        next.push_back(static_cast<std::uint32_t>(n));
                    }
                };
                if (x > 0) {
                    grow(i - 1);
                }
                if (x + 1 < size) {
                    grow(i + 1);
                }
                if (y > 0) {
                    grow(i - static_cast<std::size_t>(size));
                }
                if (y + 1 < size) {
                    grow(i + static_cast<std::size_t>(size));
                }
            }
            frontier.swap(next);
        }
    }

    // Regions' tiles, and the tiles that lie wholly in one region.
    int tilesPerRow = size / TILE_SIZE;
    map->_regions.resize(regionCount);
    map->_tileLabels.assign(static_cast<std::size_t>(tilesPerRow * tilesPerRow), MIXED);
    std::vector<std::uint32_t> seen;
    for (int ty = 0; ty < tilesPerRow; ++ty) {
        for (int tx = 0; tx < tilesPerRow; ++tx) {
            seen.clear();
            for (int y = ty * TILE_SIZE; y < (ty + 1) * TILE_SIZE; ++y) {
                const std::uint32_t* rowLabels = map->LabelRow(y);
                for (int x = tx * TILE_SIZE; x < (tx + 1) * TILE_SIZE; ++x) {
                    std::uint32_t label = rowLabels[x];
                    map->_regions[label].pixelCount++;
                    // A linear search suits the few labels a tile usually holds, and it lists each
                    // label once, so a region gets a tile index only once and in ascending order.
                    if (std::find(seen.begin(), seen.end(), label) == seen.end()) {
                        seen.push_back(label);
                    }
                }
            }
            int tile = ty * tilesPerRow + tx;
            for (std::uint32_t label : seen) {
                map->_regions[label].tiles.push_back(tile);
            }
            // A tile with two or more labels keeps MIXED; for example, seen = {4} stores 4, while
            // {4, 7} stores nothing.
            if (seen.size() == 1) {
                map->_tileLabels[static_cast<std::size_t>(tile)] = seen[0];
            }
        }
    }
    return map;
}

std::size_t RegionMap::MemoryBytes() const {
    // Counts the elements in use, not the spare capacity of the vectors, so the result is a lower
    // estimate.
    std::size_t bytes = _labels.size() * sizeof(std::uint32_t) + _tileLabels.size() * sizeof(std::uint32_t);
    for (const auto& region : _regions) {
        bytes += sizeof(Region) + region.tiles.size() * sizeof(int);
    }
    return bytes;
}

} // namespace Platform::Paint
