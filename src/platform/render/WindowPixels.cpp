/*
 * Moves a rectangle of the frame into a window buffer row by row. The SDL format is first turned
 * into a byte order, and that order then selects a plain row copy or one that exchanges red and
 * blue. A format with no matching order copies nothing, so the caller has to test for None and
 * convert another way.
 */
#include "platform/render/WindowPixels.h"

#include <SDL.h>

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Platform {
namespace {

static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian words");

// r, g, b, a bytes to b, g, r, a.
void SwapRedBlue(const std::uint8_t* in, std::uint8_t* out, int pixels) {
    int i = 0;
#if defined(__SSE2__)
    // Green and alpha stay where they are under this mask; only red and blue move, by 16 bits
    // each.
    const __m128i keep = _mm_set1_epi32(static_cast<int>(0xFF00FF00u));
    const __m128i low = _mm_set1_epi32(0xFF);
    for (; i + 4 <= pixels; i += 4) {
        __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i * 4));
        __m128i red = _mm_slli_epi32(_mm_and_si128(p, low), 16);
        __m128i blue = _mm_and_si128(_mm_srli_epi32(p, 16), low);
        __m128i swapped = _mm_or_si128(_mm_and_si128(p, keep), _mm_or_si128(red, blue));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i * 4), swapped);
    }
#endif
    // Takes what the blocks of four leave, such as the last 2 of 10 pixels, or the whole row
    // without SSE2.
    for (; i < pixels; ++i) {
        std::uint32_t p;
        std::memcpy(&p, in + i * 4, 4);
        // Bytes 11 22 33 44 (hex) load as 0x44332211 and become 0x44112233, stored as 33 22 11 44.
        p = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
        std::memcpy(out + i * 4, &p, 4);
    }
}

} // namespace

WindowPixelOrder WindowPixelOrderOf(std::uint32_t sdlFormat) {
    // SDL names these packed formats from the high byte down, so on a little-endian machine
    // ABGR8888 lies in memory as r, g, b, a.
    switch (sdlFormat) {
    case SDL_PIXELFORMAT_ABGR8888:
    case SDL_PIXELFORMAT_XBGR8888:
        return WindowPixelOrder::Rgba;
    case SDL_PIXELFORMAT_ARGB8888:
    case SDL_PIXELFORMAT_XRGB8888:
        return WindowPixelOrder::Bgra;
    default:
        return WindowPixelOrder::None;
    }
}

void CopyToWindow(const Image& frame, RectInt region, std::uint8_t* pixels, int pitch, WindowPixelOrder order) {
    // Clips to the frame only; the window buffer must be large enough for the clipped region.
    region = RectInt::Intersect(region, {0, 0, frame.width(), frame.height()});
    if (region.Empty() || order == WindowPixelOrder::None || frame.format() != TextureFormat::RGBA32) {
        return;
    }
    for (int row = region.y; row < region.yMax(); ++row) {
        const std::uint8_t* in = frame.Row(row) + static_cast<std::ptrdiff_t>(region.x) * 4;
        // Window rows may be padded, so the row offset uses pitch, not width times 4.
        std::uint8_t* out =
            pixels + static_cast<std::ptrdiff_t>(row) * pitch + static_cast<std::ptrdiff_t>(region.x) * 4;
        if (order == WindowPixelOrder::Rgba) {
            std::memcpy(out, in, static_cast<std::size_t>(region.width) * 4);
        } else {
            SwapRedBlue(in, out, region.width);
        }
    }
}

} // namespace Platform
