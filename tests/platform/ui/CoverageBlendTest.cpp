// Glyph coverage stamped over a text's picture: the bytes of the plain per-pixel float formula, for every
// coverage value over transparent, half transparent and opaque pixels, in opaque and see-through colors,
// with the stamp partly off the picture.

#include "platform/ui/CoverageBlend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Platform;
using Platform::UI::BlendCoverage;

namespace {

// The formula, written out pixel by pixel with every bound checked.
void Reference(Image& target, const std::vector<std::uint32_t>& coverage, int w, int h, int left, int top,
               Color color) {
    for (int y = 0; y < h; ++y) {
        int row = top + y;
        if (row < 0 || row >= target.height()) {
            continue;
        }
        for (int x = 0; x < w; ++x) {
            int col = left + x;
            if (col < 0 || col >= target.width()) {
                continue;
            }
            float a =
                static_cast<float>((coverage[static_cast<std::size_t>(y * w + x)] >> 24) & 0xFF) / 255.0f * color.a;
            if (a <= 0) {
                continue;
            }
            std::uint8_t* p = target.Row(row) + col * 4;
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
    }
}

} // namespace

TEST(CoverageBlend, GivesTheBytesOfThePerPixelFormula) {
    // 16 x 16 coverage words: every value 0..255 once, in ARGB with junk in the color bytes.
    const int w = 16;
    const int h = 16;
    std::vector<std::uint32_t> coverage(static_cast<std::size_t>(w * h));
    for (int i = 0; i < w * h; ++i) {
        coverage[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>((i * 97) % 256) << 24 | 0x00A5B6C7u;
    }
    const Color colors[] = {
        {1, 1, 1, 1}, {0.2f, 0.25f, 0.4f, 1}, {1, 0.5f, 0, 0.6f}, {0.9f, 0.1f, 0.3f, 0.02f}, {0, 0, 0, 1},
    };
    const struct {
        const char* name;
        int left;
        int top;
    } places[] = {{"inside", 4, 3}, {"off the top left", -5, -7}, {"off the bottom right", 15, 12}};
    for (const Color& color : colors) {
        for (const auto& place : places) {
            // Under the stamp: transparent, half transparent and opaque pixels, in rows of each.
            Image target(24, 20);
            for (int y = 0; y < target.height(); ++y) {
                for (int x = 0; x < target.width(); ++x) {
                    auto alpha = static_cast<std::uint8_t>(y % 3 == 0 ? 0 : y % 3 == 1 ? 90 + x : 255);
                    target.SetPixel(x, y,
                                    {static_cast<std::uint8_t>(x * 10), static_cast<std::uint8_t>(y * 12), 77, alpha});
                }
            }
            Image expected = target;
            Reference(expected, coverage, w, h, place.left, place.top, color);
            // Twice, so the second stamp lands on pixels the first one made.
            Reference(expected, coverage, w, h, place.left + 1, place.top, color);
            BlendCoverage(target, coverage.data(), w, h, w, place.left, place.top, color);
            BlendCoverage(target, coverage.data(), w, h, w, place.left + 1, place.top, color);
            int wrong = 0;
            for (int y = 0; y < target.height(); ++y) {
                for (int x = 0; x < target.width(); ++x) {
                    wrong += target.GetPixel(x, y) != expected.GetPixel(x, y);
                }
            }
            EXPECT_EQ(wrong, 0) << place.name << " in color " << color.r << "," << color.g << "," << color.b << ","
                                << color.a;
        }
    }
}

// An outline's coverage: each pixel the largest coverage within the ring's distance, against a search of every
// source pixel, for several radii over a scattered pattern stored with padded rows.
TEST(CoverageBlend, DilationTakesTheLargestCoverageWithinTheRing) {
    const int w = 9;
    const int h = 7;
    const int pitch = 11;
    std::vector<std::uint32_t> coverage(static_cast<std::size_t>(pitch * h), 0x00FFFFFFu);
    for (int i = 0; i < w * h; i += 5) {
        coverage[static_cast<std::size_t>(i / w * pitch + i % w)] = static_cast<std::uint32_t>((i * 37) % 256) << 24;
    }
    for (int r : {0, 1, 2, 4}) {
        auto spread = UI::DilateCoverage(coverage.data(), w, h, pitch, r);
        const int ow = w + 2 * r;
        const int oh = h + 2 * r;
        ASSERT_EQ(spread.size(), static_cast<std::size_t>(ow * oh)) << r;
        for (int y = 0; y < oh; ++y) {
            for (int x = 0; x < ow; ++x) {
                std::uint32_t expected = 0;
                for (int sy = 0; sy < h; ++sy) {
                    for (int sx = 0; sx < w; ++sx) {
                        int dx = x - r - sx;
                        int dy = y - r - sy;
                        if (dx * dx + dy * dy <= r * r + r) {
                            expected = std::max(expected, coverage[static_cast<std::size_t>(sy * pitch + sx)] >> 24);
                        }
                    }
                }
                ASSERT_EQ(spread[static_cast<std::size_t>(y * ow + x)], expected << 24) << r << " at " << x << "," << y;
            }
        }
    }
}
