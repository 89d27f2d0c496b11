#pragma once
// RegionMap: the regions of a page, computed once when the page opens, so that a bucket fill costs the
// size of the region and not of the canvas.
//
// Every pixel gets the label of a region. A region is a connected area of one flat tone in the region
// picture. Pixels under the outline (any outline alpha) and crumbs of odd tones (anti-aliasing in the region
// picture) belong to no tone area; they take the label of the nearest region, so a fill runs up to the
// middle of the line and leaves no white halo beside an anti-aliased outline.

#include "platform/render/Image.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Paint {

class RegionMap {
public:
    static constexpr std::uint32_t MIXED = 0xFFFFFFFFu;
    // Tone areas smaller than this are treated as edge crumbs.
    static constexpr int MIN_REGION_PIXELS = 12;

    struct Region {
        std::uint32_t pixelCount = 0;
        std::vector<int> tiles; // indices of the 64 x 64 tiles it touches
    };

    // `regions` and `outline` (may be empty) are straight RGBA, top row first, `size` x `size`.
    static std::shared_ptr<RegionMap> Build(const Image& regions, const Image& outline, int size);

    int size() const { return _size; }
    int regionCount() const { return static_cast<int>(_regions.size()); }
    // Row 0 at the bottom.
    std::uint32_t LabelAt(int column, int row) const {
        return _labels[static_cast<std::size_t>(row) * static_cast<std::size_t>(_size) +
                       static_cast<std::size_t>(column)];
    }
    const std::uint32_t* LabelRow(int row) const {
        return _labels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(_size);
    }
    const Region& region(std::uint32_t label) const { return _regions[label]; }
    // The label shared by every pixel of a tile, or MIXED.
    std::uint32_t TileLabel(int tileIndex) const { return _tileLabels[static_cast<std::size_t>(tileIndex)]; }
    std::size_t MemoryBytes() const;

private:
    int _size = 0;
    std::vector<std::uint32_t> _labels;
    std::vector<std::uint32_t> _tileLabels;
    std::vector<Region> _regions;
};

} // namespace Platform::Paint
