#include "platform/ui/CoverageBlend.h"

#include <algorithm>

namespace Platform::UI {
namespace {

// One pixel: the color at alpha `a` over the pixel `p`, in straight alpha.
void Over(std::uint8_t* p, float a, Color color) {
    float da = p[3] / 255.0f;
    float oa = a + da * (1 - a);
    auto mix = [&](int i, float c) {
        float d = p[i] / 255.0f;
        float v = oa > 0 ? (c * a + d * da * (1 - a)) / oa : 0;
        p[i] = static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    mix(0, color.r);
    mix(1, color.g);
    mix(2, color.b);
    p[3] = static_cast<std::uint8_t>(std::clamp(oa, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

void BlendCoverage(Image& target, const std::uint32_t* coverage, int width, int height, int pitchWords, int left,
                   int top, Color color) {
    if (target.format() != TextureFormat::RGBA32) {
        return;
    }
    // The alpha of each coverage value, as the pixel formula computes it.
    float alpha[256];
    for (int k = 0; k < 256; ++k) {
        alpha[k] = static_cast<float>(k) / 255.0f * color.a;
    }
    // At alpha 1 the result does not depend on the pixel under it (its weight is exactly 0): the bytes of
    // that case, worked out once by the same formula.
    const bool solid = alpha[255] == 1.0f;
    std::uint8_t full[4] = {0, 0, 0, 0};
    Over(full, 1.0f, color);
    // Over a fully transparent pixel the result depends on the coverage only (the pixel's weight is exactly 0,
    // whatever its color bytes): most of a text's pixels, each value worked out once when first met.
    std::uint8_t overClear[256][4];
    bool known[256] = {};
    const int x0 = std::max(0, -left);
    const int x1 = std::min(width, target.width() - left);
    const int y0 = std::max(0, -top);
    const int y1 = std::min(height, target.height() - top);
    for (int y = y0; y < y1; ++y) {
        const std::uint32_t* src = coverage + static_cast<std::ptrdiff_t>(y) * pitchWords;
        std::uint8_t* dst = target.Row(top + y) + static_cast<std::ptrdiff_t>(left) * 4;
        for (int x = x0; x < x1; ++x) {
            unsigned k = (src[x] >> 24) & 0xFF;
            if (k == 0) {
                continue;
            }
            std::uint8_t* p = dst + static_cast<std::ptrdiff_t>(x) * 4;
            if (k == 255 && solid) {
                p[0] = full[0];
                p[1] = full[1];
                p[2] = full[2];
                p[3] = full[3];
                continue;
            }
            float a = alpha[k];
            if (a <= 0) {
                continue;
            }
            if (p[3] == 0) {
                if (!known[k]) {
                    std::fill_n(overClear[k], 4, std::uint8_t{0});
                    Over(overClear[k], a, color);
                    known[k] = true;
                }
                std::copy_n(overClear[k], 4, p);
                continue;
            }
            Over(p, a, color);
        }
    }
}

std::vector<std::uint32_t> DilateCoverage(const std::uint32_t* coverage, int width, int height, int pitchWords,
                                          int radius) {
    const int r = std::max(0, radius);
    const int outWidth = width + 2 * r;
    const int outHeight = height + 2 * r;
    // On bytes: the maximum of whole rows, which the compiler does many at a time.
    std::vector<std::uint8_t> plane(static_cast<std::size_t>(width) * static_cast<std::size_t>(std::max(0, height)));
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* src = coverage + static_cast<std::ptrdiff_t>(y) * pitchWords;
        std::uint8_t* row = plane.data() + static_cast<std::ptrdiff_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            row[x] = static_cast<std::uint8_t>(src[x] >> 24);
        }
    }
    std::vector<std::uint8_t> spread(static_cast<std::size_t>(outWidth) * static_cast<std::size_t>(outHeight));
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            if (dx * dx + dy * dy > r * r + r) {
                continue;
            }
            for (int y = 0; y < height; ++y) {
                const std::uint8_t* from = plane.data() + static_cast<std::ptrdiff_t>(y) * width;
                std::uint8_t* to = spread.data() + static_cast<std::ptrdiff_t>(y + dy + r) * outWidth + (dx + r);
                for (int x = 0; x < width; ++x) {
                    to[x] = std::max(to[x], from[x]);
                }
            }
        }
    }
    std::vector<std::uint32_t> words(spread.size());
    for (std::size_t i = 0; i < spread.size(); ++i) {
        words[i] = static_cast<std::uint32_t>(spread[i]) << 24;
    }
    return words;
}

} // namespace Platform::UI
