/*
 * Builds round brush dabs as 8-bit coverage squares and keeps them for reuse. Get rounds the
 * request to steps, packs the steps into a key, and calls Make only when no mask is stored under
 * it. Make computes each pixel from its distance to the centre and records per row where coverage
 * is non-zero.
 */
#include "platform/paint/DabMask.h"

#include <algorithm>
#include <cmath>

namespace Platform::Paint {

namespace {
constexpr std::size_t MAX_CACHED_MASKS = 512;

float Smoothstep(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}
} // namespace

// The mask's centre is at (size / 2 + subX, size / 2 + subY) in mask pixels, pixel centres at i + 0.5.
DabMask DabMask::Make(float diameter, float hardness, float subX, float subY) {
    DabMask mask;
    float radius = std::max(0.5f, diameter * 0.5f);
    // The extra pixel on each side leaves room for the half-pixel rim and a centre shift of up to
    // 0.75. Diameter 5 gives radius 2.5 and size 8.
    mask.size = static_cast<int>(std::ceil(radius)) * 2 + 2;
    mask.subX = subX;
    mask.subY = subY;
    mask.coverage.assign(static_cast<std::size_t>(mask.size * mask.size), 0);
    mask.spanStart.assign(static_cast<std::size_t>(mask.size), 0);
    mask.spanEnd.assign(static_cast<std::size_t>(mask.size), 0);
    float cx = static_cast<float>(mask.size / 2) + subX;
    float cy = static_cast<float>(mask.size / 2) + subY;
    float h = std::clamp(hardness, 0.0f, 1.0f);
    for (int y = 0; y < mask.size; ++y) {
        int first = mask.size;
        int last = 0;
        for (int x = 0; x < mask.size; ++x) {
            float dx = static_cast<float>(x) + 0.5f - cx;
            float dy = static_cast<float>(y) + 0.5f - cy;
            float distance = std::sqrt(dx * dx + dy * dy);
            // Anti-aliased rim: the share of the pixel inside the circle, roughly.
            float edge = std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
            float t = distance / radius;
            // Full inside the hardness share of the radius, then a smooth fade to the rim; testing
            // h >= 1 first avoids dividing by zero. Radius 10, hardness 0.5, distance 7.5: t is
            // 0.75, falloff 0.5, byte 128.
            float falloff = h >= 1 || t <= h ? 1.0f : 1.0f - Smoothstep((t - h) / (1 - h));
            float value = edge * falloff;
            auto byte = static_cast<std::uint8_t>(std::lround(value * 255));
            mask.coverage[static_cast<std::size_t>(y * mask.size + x)] = byte;
            if (byte) {
                first = std::min(first, x);
                last = x + 1;
            }
        }
        // The span is half-open, and a row without coverage gets 0, 0.
        mask.spanStart[static_cast<std::size_t>(y)] = static_cast<std::uint16_t>(first < last ? first : 0);
        mask.spanEnd[static_cast<std::size_t>(y)] = static_cast<std::uint16_t>(first < last ? last : 0);
    }
    return mask;
}

const DabMask& DabMaskCache::Get(float diameter, float hardness, int quarterX, int quarterY) {
    // Rounded before keying, so 5.1 and 5 share the mask made for 5.
    auto quarterDiameter = static_cast<std::uint64_t>(std::lround(std::clamp(diameter, 1.0f, 4096.0f) * 4));
    auto hardnessStep = static_cast<std::uint64_t>(std::lround(std::clamp(hardness, 0.0f, 1.0f) * 100));
    std::uint64_t key = quarterDiameter << 16 | hardnessStep << 4 | static_cast<std::uint64_t>(quarterX & 3) << 2 |
                        static_cast<std::uint64_t>(quarterY & 3);
    auto it = _masks.find(key);
    if (it != _masks.end()) {
        return *it->second;
    }
    // Clearing ends every reference handed out earlier, so a caller must finish with a mask before
    // the next Get.
    if (_masks.size() >= MAX_CACHED_MASKS) {
        _masks.clear();
    }
    auto mask = std::make_unique<DabMask>(
        DabMask::Make(static_cast<float>(quarterDiameter) / 4, static_cast<float>(hardnessStep) / 100,
                      static_cast<float>(quarterX) / 4, static_cast<float>(quarterY) / 4));
    return *_masks.emplace(key, std::move(mask)).first->second;
}

} // namespace Platform::Paint
