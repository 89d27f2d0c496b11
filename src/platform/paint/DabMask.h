#pragma once
// DabMask: the coverage of one round dab (0..255), with the rows' non-zero spans so the compositor skips the
// empty corners. Masks are cached by diameter (quarter pixels), hardness and quarter-pixel offset, so thin
// lines keep their sub-pixel position and stay smooth.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Platform::Paint {

struct DabMask {
    int size = 0;                       // square
    std::vector<std::uint8_t> coverage; // row 0 at the bottom
    std::vector<std::uint16_t> spanStart, spanEnd;
    float subX = 0, subY = 0; // the centre's offset inside its pixel, in quarters

    static DabMask Make(float diameter, float hardness, float subX, float subY);
};

class DabMaskCache {
public:
    // The mask for a dab whose centre lies `subX`, `subY` (0, 0.25, 0.5, 0.75) into its pixel.
    const DabMask& Get(float diameter, float hardness, int quarterX, int quarterY);

private:
    std::unordered_map<std::uint64_t, std::unique_ptr<DabMask>> _masks;
};

} // namespace Platform::Paint
