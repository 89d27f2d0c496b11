#include "platform/render/Rasterizer.h"
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace Platform;

namespace {

constexpr float PI = 3.14159265f;

// Premultiplied noise with transparent patches, so blends, the transparent early-out and edges all show.
Image NoisySource(int width, int height, unsigned seed) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            auto alpha = static_cast<std::uint8_t>((seed >> 24) % 4 == 0 ? 0 : (seed >> 16) & 0xFF);
            auto channel = [&](int shift) {
                return static_cast<std::uint8_t>(alpha == 0 ? 0 : ((seed >> shift) & 0xFF) % (alpha + 1u));
            };
            image.SetPixel(x, y, {channel(0), channel(5), channel(10), alpha});
        }
    }
    return image;
}

QuadDraw Turned(Vector2 centre, float width, float height, float degrees, float u1, float v1, Color tint,
                BlendMode blend) {
    float c = std::cos(degrees * PI / 180);
    float s = std::sin(degrees * PI / 180);
    QuadDraw q;
    q.axisU = {c * width, s * width};
    q.axisV = {-s * height, c * height};
    q.origin = {centre.x - (q.axisU.x + q.axisV.x) / 2, centre.y - (q.axisU.y + q.axisV.y) / 2};
    q.u1 = u1;
    q.v1 = v1;
    q.tint = tint;
    q.blend = blend;
    return q;
}

struct Case {
    const char* name;
    FilterMode filter;
    QuadDraw quad;
};

std::vector<Case> Quads(float sourceSize) {
    const Color warm{1, 0.6f, 0.3f, 0.8f};
    return {
        {"turned additive", FilterMode::Bilinear,
         Turned({40, 30}, 23, 23, 33, sourceSize, sourceSize, warm, BlendMode::Additive)},
        {"turned, stretched, normal", FilterMode::Bilinear,
         Turned({20, 45}, 41, 9, -71, sourceSize, sourceSize, Color::White(), BlendMode::Normal)},
        {"level additive, shrunk", FilterMode::Bilinear,
         Turned({60, 20}, 5, 7, 0, sourceSize, sourceSize, Color::White(), BlendMode::Additive)},
        {"a quarter turn, mirrored source", FilterMode::Bilinear,
         [&] {
             QuadDraw q = Turned({55, 50}, 30, 18, 90, 0, sourceSize, warm, BlendMode::Normal);
             q.u0 = sourceSize;
             return q;
         }()},
        {"past the frame's corner", FilterMode::Bilinear,
         Turned({2, 3}, 30, 30, 200, sourceSize, sourceSize, warm, BlendMode::Additive)},
        {"point sampled, turned", FilterMode::Point,
         Turned({35, 35}, 50, 30, 17, sourceSize, sourceSize, Color::White(), BlendMode::Normal)},
        {"turned replace", FilterMode::Bilinear,
         Turned({70, 55}, 19, 25, 141, sourceSize, sourceSize, warm, BlendMode::Replace)},
    };
}

// Draws every case through `clips` (or the whole frame) onto the same background.
Image DrawThrough(const Image& source, const std::vector<Case>& cases, const std::vector<RectInt>& clips) {
    Image frame = NoisySource(80, 64, 99);
    for (const auto& c : cases) {
        for (const auto& clip : clips) {
            Rasterizer::Draw(frame, clip, source, c.filter, c.quad);
        }
    }
    return frame;
}

std::vector<RectInt> Tiles(int width, int height, int tileWidth, int tileHeight) {
    std::vector<RectInt> tiles;
    for (int y = 0; y < height; y += tileHeight) {
        for (int x = 0; x < width; x += tileWidth) {
            tiles.push_back({x, y, tileWidth, tileHeight});
        }
    }
    return tiles;
}

} // namespace

// A band or a redrawn rectangle must not show seams: its pixels get the bytes of the whole frame.
TEST(Rasterizer, ClippedDrawsGiveTheBytesOfTheWholeFrame) {
    const Image source = NoisySource(32, 32, 7);
    const auto cases = Quads(32);
    for (const auto& c : cases) {
        const Image whole = DrawThrough(source, {c}, {{0, 0, 80, 64}});
        struct Clips {
            const char* name;
            std::vector<RectInt> clips;
        };
        const Clips tilings[] = {
            {"single columns", Tiles(80, 64, 1, 64)},
            {"columns of 7", Tiles(80, 64, 7, 64)},
            {"rows of 3", Tiles(80, 64, 80, 3)},
            {"13 x 11 tiles", Tiles(80, 64, 13, 11)},
        };
        for (const auto& tiling : tilings) {
            const Image clipped = DrawThrough(source, {c}, tiling.clips);
            EXPECT_EQ(std::memcmp(whole.data(), clipped.data(), whole.byteSize()), 0) << c.name << ", " << tiling.name;
        }
        // Inside a lone rectangle the whole frame's bytes; outside it the background untouched.
        const RectInt part{23, 17, 29, 21};
        const Image lone = DrawThrough(source, {c}, {part});
        const Image background = NoisySource(80, 64, 99);
        int wrong = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 80; ++x) {
                bool inside = x >= part.x && x < part.xMax() && y >= part.y && y < part.yMax();
                wrong += lone.GetPixel(x, y) == (inside ? whole : background).GetPixel(x, y) ? 0 : 1;
            }
        }
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

// Bilinear sampling of a turned, magnified gradient reads the gradient back at every pixel centre, held at
// the outermost texel centres near the edges, in each blend and with a tint.
TEST(Rasterizer, TurnedBilinearQuadsSampleTheSourceAtPixelCentres) {
    constexpr int SIZE = 24;
    Image gradient(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            gradient.SetPixel(x, y, {static_cast<std::uint8_t>(8 * x), static_cast<std::uint8_t>(8 * y), 100, 255});
        }
    }
    struct Blend {
        const char* name;
        BlendMode blend;
        Color tint;
    };
    const Blend blends[] = {
        {"normal", BlendMode::Normal, Color::White()},
        {"additive", BlendMode::Additive, Color::White()},
        {"additive, tinted", BlendMode::Additive, Color{0.5f, 1, 0.25f, 1}},
    };
    for (const auto& b : blends) {
        for (float degrees : {0.0f, 29.0f, 133.0f, 270.0f}) {
            Image frame(160, 160);
            QuadDraw q = Turned({80, 80}, SIZE * 5.5f, SIZE * 4.5f, degrees, SIZE, SIZE, b.tint, b.blend);
            Rasterizer::Draw(frame, {0, 0, 160, 160}, gradient, FilterMode::Bilinear, q);
            double det = double(q.axisU.x) * q.axisV.y - double(q.axisU.y) * q.axisV.x;
            int checked = 0;
            for (int y = 0; y < 160; ++y) {
                for (int x = 0; x < 160; ++x) {
                    double px = x + 0.5 - q.origin.x;
                    double py = y + 0.5 - q.origin.y;
                    double s = (px * q.axisV.y - py * q.axisV.x) / det;
                    double t = (q.axisU.x * py - q.axisU.y * px) / det;
                    if (s < 0.01 || s > 0.99 || t < 0.01 || t > 0.99) {
                        continue; // off the quad, or too near its edge to say whether it is covered
                    }
                    auto expected = [&](double texel, float tint) {
                        return 8 * std::clamp(texel - 0.5, 0.0, SIZE - 1.0) * tint;
                    };
                    Color32 got = frame.GetPixel(x, y);
                    double r = expected(s * SIZE, b.tint.r);
                    double g = expected(t * SIZE, b.tint.g);
                    ASSERT_LE(std::abs(got.r - r), 2.0) << b.name << " " << degrees << " at " << x << "," << y;
                    ASSERT_LE(std::abs(got.g - g), 2.0) << b.name << " " << degrees << " at " << x << "," << y;
                    ASSERT_LE(std::abs(got.b - 100 * b.tint.b), 1.0) << b.name << " " << degrees;
                    ASSERT_EQ(got.a, 255) << b.name << " " << degrees;
                    ++checked;
                }
            }
            EXPECT_GT(checked, 5000) << b.name << " " << degrees;
        }
    }
}

// A clear leaves pixels that hold its colour alone; one pixel off by one in a run of such must still be
// caught, and nothing outside the clip may change.
TEST(Rasterizer, ClearSetsEveryPixelOfItsClipOverAnyBackground) {
    const Color fill{0.25f, 0.5f, 1, 1};
    Image filled(1, 1);
    Rasterizer::Clear(filled, {0, 0, 1, 1}, fill);
    const Color32 want = filled.GetPixel(0, 0);
    // Stripes of the colour already there, 40 pixels wide, with one pixel in each a shade off.
    Image background = NoisySource(150, 12, 5);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 150; ++x) {
            if ((x / 40) % 2 == 0) {
                Color32 c = want;
                c.g = static_cast<std::uint8_t>(c.g + (x % 40 == 7 + y ? 1 : 0));
                background.SetPixel(x, y, c);
            }
        }
    }
    const RectInt clips[] = {{0, 0, 150, 12}, {3, 1, 17, 5}, {1, 2, 129, 9}, {37, 0, 64, 12}, {149, 11, 1, 1}};
    for (const RectInt& clip : clips) {
        Image frame = background;
        Rasterizer::Clear(frame, clip, fill);
        int wrong = 0;
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 150; ++x) {
                bool inside = x >= clip.x && x < clip.xMax() && y >= clip.y && y < clip.yMax();
                wrong += frame.GetPixel(x, y) == (inside ? want : background.GetPixel(x, y)) ? 0 : 1;
            }
        }
        EXPECT_EQ(wrong, 0) << clip.x << "," << clip.y << " " << clip.width << "x" << clip.height;
    }
}

// A quad whose source region has a clear rim skips the pixels whose samples reach that rim: the frame must
// not change by a byte, whole source or part of one. One texel set anywhere on the rim needs them again.
TEST(Rasterizer, QuadsOverAClearRimSkipOnlyPixelsThatAddNothing) {
    struct Region {
        const char* name;
        int first, last; // texels [first, last] on both axes
    };
    const Region regions[] = {{"whole source", 0, 31}, {"part of the source", 8, 23}};
    for (const Region& region : regions) {
        Image source = NoisySource(32, 32, 7);
        for (int i = region.first; i <= region.last; ++i) {
            for (auto [x, y] : {std::pair{i, region.first}, {i, region.last}, {region.first, i}, {region.last, i}}) {
                source.SetPixel(x, y, {});
            }
        }
        auto cases = Quads(32);
        for (auto& c : cases) {
            c.quad.u0 = c.quad.u0 == 0 ? static_cast<float>(region.first) : static_cast<float>(region.last + 1);
            c.quad.v0 = c.quad.v0 == 0 ? static_cast<float>(region.first) : static_cast<float>(region.last + 1);
            c.quad.u1 = c.quad.u1 == 0 ? static_cast<float>(region.first) : static_cast<float>(region.last + 1);
            c.quad.v1 = c.quad.v1 == 0 ? static_cast<float>(region.first) : static_cast<float>(region.last + 1);
            ASSERT_TRUE(Rasterizer::ClearRim(source, c.quad)) << region.name << ", " << c.name;
            Case skipping = c;
            skipping.quad.clearRim = true;
            const Image drawn = DrawThrough(source, {c}, {{0, 0, 80, 64}});
            const Image skipped = DrawThrough(source, {skipping}, {{0, 0, 80, 64}});
            EXPECT_EQ(std::memcmp(drawn.data(), skipped.data(), drawn.byteSize()), 0) << region.name << ", " << c.name;
        }
        for (auto [x, y] : {std::pair{region.first + 5, region.first},
                            {region.last, region.first + 9},
                            {region.first + 3, region.last},
                            {region.first, region.last - 1}}) {
            Image marked = source;
            marked.SetPixel(x, y, {0, 0, 0, 1});
            EXPECT_FALSE(Rasterizer::ClearRim(marked, cases[0].quad)) << region.name << " at " << x << "," << y;
        }
    }
}

// A plain colour (a small texture of one texel value, as the UI's white) skips the sampling; its bytes
// must be those of the same colour sampled from a texture too large to be taken for plain.
TEST(Rasterizer, APlainColourDrawsTheBytesOfTheSampledColour) {
    const Color32 colours[] = {{255, 255, 255, 255}, {120, 40, 10, 160}, {0, 0, 0, 0}, {250, 250, 250, 255}};
    const Color tints[] = {Color::White(), {1, 1, 1, 0.35f}, {0.2f, 0.9f, 0.5f, 0.7f}};
    for (auto colour : colours) {
        Image small(4, 4);
        Image large(16, 16);
        small.Fill(colour);
        large.Fill(colour);
        for (auto tint : tints) {
            for (auto blend : {BlendMode::Normal, BlendMode::Additive, BlendMode::Replace}) {
                for (float degrees : {0.0f, 23.0f}) {
                    SCOPED_TRACE(testing::Message() << int(colour.a) << " tint " << tint.a << " blend " << int(blend)
                                                    << " turned " << degrees);
                    Image plain = NoisySource(80, 64, 5);
                    Image sampled = plain;
                    Rasterizer::Draw(plain, {0, 0, 80, 64}, small, FilterMode::Point,
                                     Turned({41.3f, 30.6f}, 57.5f, 33.2f, degrees, 4, 4, tint, blend));
                    Rasterizer::Draw(sampled, {0, 0, 80, 64}, large, FilterMode::Point,
                                     Turned({41.3f, 30.6f}, 57.5f, 33.2f, degrees, 16, 16, tint, blend));
                    EXPECT_EQ(std::memcmp(plain.data(), sampled.data(), plain.byteSize()), 0);
                }
            }
        }
    }
}
