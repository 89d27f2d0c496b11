// The frame copied into window buffers of the common 32-bit formats reads back, through the format's own
// description, as the frame's colors; only the copied region changes; other formats are left to SDL.

#include "platform/render/WindowPixels.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

using namespace Platform;

namespace {

// Opaque, with every channel different from the others and from pixel to pixel.
Image Frame(int w, int h) {
    Image frame(w, h, TextureFormat::RGBA32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            frame.SetPixel(x, y,
                           {static_cast<std::uint8_t>(x * 13 + y), static_cast<std::uint8_t>(200 - x * 3 - y * 7),
                            static_cast<std::uint8_t>(x * y + 31), 255});
        }
    }
    return frame;
}

Color32 SurfacePixel(const SDL_Surface& surface, int x, int y) {
    Uint32 pixel = 0;
    std::memcpy(&pixel, static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch + x * 4, 4);
    Color32 c{};
    SDL_GetRGB(pixel, surface.format, &c.r, &c.g, &c.b);
    c.a = 255;
    return c;
}

} // namespace

TEST(WindowPixels, CopiesTheFrameIntoCommonFormats) {
    const Image frame = Frame(23, 9);
    // An odd width and a start off the edge: both the four-pixel steps and the single pixels are seen.
    const RectInt region{2, 1, 19, 7};
    const struct {
        Uint32 format;
        WindowPixelOrder order;
    } cases[] = {
        {SDL_PIXELFORMAT_XRGB8888, WindowPixelOrder::Bgra},
        {SDL_PIXELFORMAT_ARGB8888, WindowPixelOrder::Bgra},
        {SDL_PIXELFORMAT_XBGR8888, WindowPixelOrder::Rgba},
        {SDL_PIXELFORMAT_ABGR8888, WindowPixelOrder::Rgba},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetPixelFormatName(c.format));
        ASSERT_EQ(WindowPixelOrderOf(c.format), c.order);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, frame.width(), frame.height(), 32, c.format);
        ASSERT_NE(surface, nullptr);
        const Uint32 marker = SDL_MapRGB(surface->format, 1, 2, 3);
        SDL_FillRect(surface, nullptr, marker);
        CopyToWindow(frame, region, static_cast<std::uint8_t*>(surface->pixels), surface->pitch, c.order);
        int wrong = 0;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                bool inside = x >= region.x && x < region.xMax() && y >= region.y && y < region.yMax();
                Color32 expected = inside ? frame.GetPixel(x, y) : Color32{1, 2, 3, 255};
                if (SurfacePixel(*surface, x, y) != expected) {
                    ++wrong;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
        if (SDL_ISPIXELFORMAT_ALPHA(c.format)) {
            Uint8 r, g, b, a;
            Uint32 pixel = 0;
            std::memcpy(&pixel, static_cast<const std::uint8_t*>(surface->pixels) + surface->pitch + 8, 4);
            SDL_GetRGBA(pixel, surface->format, &r, &g, &b, &a);
            EXPECT_EQ(a, 255) << "the window is opaque";
        }
        SDL_FreeSurface(surface);
    }
}

TEST(WindowPixels, LeavesOtherFormatsToTheGeneralCopy) {
    for (Uint32 format : {SDL_PIXELFORMAT_RGB565, SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_BGR24,
                          SDL_PIXELFORMAT_ARGB2101010, SDL_PIXELFORMAT_RGBA8888, SDL_PIXELFORMAT_BGRA8888}) {
        EXPECT_EQ(WindowPixelOrderOf(format), WindowPixelOrder::None) << SDL_GetPixelFormatName(format);
    }
}
