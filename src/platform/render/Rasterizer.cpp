#include "platform/render/Rasterizer.h"

#include <algorithm>

#include "platform/core/WorkerPool.h"
#include "platform/render/Texture.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The inner row loop is the hottest code of a frame: where the processor has AVX2, a copy built for it is
// chosen once at load (see InnerRow). The same operations in fewer instructions, so the same bytes. The copies
// are made by hand: clang does not take target_clones on templates.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define CG_AVX2_ROWS 1
#else
#define CG_AVX2_ROWS 0
#endif

namespace Platform {
namespace {

static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian words");
static_assert(sizeof(Color32) == 4);

constexpr std::uint32_t MASK = 0x00FF00FFu;

inline std::uint32_t Load(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline void Store(std::uint8_t* p, std::uint32_t v) {
    std::memcpy(p, &v, 4);
}

// floor() and ceil() as ints without a library call, for values held to +-1e8 first (NaN to the low end),
// which every int holds exactly.
inline float Held(float v) {
    return v > -1e8f ? (v < 1e8f ? v : 1e8f) : -1e8f;
}
inline int FloorInt(float v) {
    v = Held(v);
    int i = static_cast<int>(v);
    return static_cast<float>(i) > v ? i - 1 : i;
}
inline int CeilInt(float v) {
    v = Held(v);
    int i = static_cast<int>(v);
    return static_cast<float>(i) < v ? i + 1 : i;
}

// Two 8-bit channels at once: x * f / 255, rounded, for f in 0..255.
inline std::uint32_t Scale2(std::uint32_t pair, std::uint32_t f) {
    std::uint32_t t = pair * f + 0x00800080u;
    return ((t + ((t >> 8) & MASK)) >> 8) & MASK;
}

inline std::uint32_t Lerp2(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    return ((a * (256 - f) + b * f) >> 8) & MASK;
}

inline std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    return Lerp2(a & MASK, b & MASK, f) | (Lerp2((a >> 8) & MASK, (b >> 8) & MASK, f) << 8);
}

inline std::uint8_t Mul255(unsigned a, unsigned b) {
    unsigned t = a * b + 128;
    return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
}

struct Tint {
    bool white = true;
    unsigned c[4] = {255, 255, 255, 255}; // premultiplied
};

inline std::uint32_t ApplyTint(std::uint32_t p, const Tint& tint) {
    if (tint.white) {
        return p;
    }
    return std::uint32_t(Mul255(p & 0xFF, tint.c[0])) | (std::uint32_t(Mul255((p >> 8) & 0xFF, tint.c[1])) << 8) |
           (std::uint32_t(Mul255((p >> 16) & 0xFF, tint.c[2])) << 16) |
           (std::uint32_t(Mul255(p >> 24, tint.c[3])) << 24);
}

inline std::uint32_t BlendOver(std::uint32_t src, std::uint32_t dst) {
    std::uint32_t sa = src >> 24;
    if (sa == 255) {
        return src;
    }
    std::uint32_t inv = 255 - sa;
    return src + (Scale2(dst & MASK, inv) | (Scale2((dst >> 8) & MASK, inv) << 8));
}

// Saturating add of the four bytes, two at a time in 16-bit lanes: a carry into bit 8 of a lane fills it.
inline std::uint32_t BlendAdd(std::uint32_t src, std::uint32_t dst) {
    std::uint32_t even = (src & MASK) + (dst & MASK);
    std::uint32_t odd = ((src >> 8) & MASK) + ((dst >> 8) & MASK);
    even = (even | (((even >> 8) & 0x00010001u) * 0xFFu)) & MASK;
    odd = (odd | (((odd >> 8) & 0x00010001u) * 0xFFu)) & MASK;
    return even | (odd << 8);
}

struct Span {
    float lo = -1e30f;
    float hi = 1e30f;
    // Narrows to where a + k * x lies in [0, 1).
    void Limit(float a, float k) {
        if (std::abs(k) < 1e-12f) {
            if (a < 0 || a >= 1) {
                hi = lo;
            }
            return;
        }
        float x0 = (0 - a) / k;
        float x1 = (1 - a) / k;
        if (x0 > x1) {
            std::swap(x0, x1);
        }
        lo = std::max(lo, x0);
        hi = std::min(hi, x1);
    }
};

struct Sampler {
    const std::uint8_t* data;
    int stride;
    // Texel bounds of the quad's region, in 16.16 fixed point for bilinear, whole texels for point.
    int minX, maxX, minY, maxY;
    // The region's outermost texels are all transparent (see Rasterizer::ClearRim).
    bool clearRim = false;
};

inline void Blend(std::uint8_t* out, std::uint32_t p, BlendMode blend, const Tint& tint) {
    if (p == 0) {
        return; // premultiplied transparent: nothing to add in either blend
    }
    p = ApplyTint(p, tint);
    Store(out, blend == BlendMode::Normal ? BlendOver(p, Load(out)) : BlendAdd(p, Load(out)));
}

// Whether a bilinear sample at (x, y) (the pixel's u, v less half a texel) has all four texels inside the
// region, so that it needs neither clamp nor edge test.
inline bool Inner(const Sampler& s, std::int32_t x, std::int32_t y) {
    return static_cast<std::uint32_t>(x) - static_cast<std::uint32_t>(s.minX) <
               static_cast<std::uint32_t>(s.maxX - s.minX) &&
           static_cast<std::uint32_t>(y) - static_cast<std::uint32_t>(s.minY) <
               static_cast<std::uint32_t>(s.maxY - s.minY);
}

// The inner pixels of a row, as [first, last). A row crosses the region once, so they are one run, found
// from both ends: only a pixel or two at each end of a row reach the region's edge.
inline std::pair<int, int> InnerPixels(const Sampler& s, std::int32_t u, std::int32_t v, std::int32_t du,
                                       std::int32_t dv, int count) {
    auto inner = [&](int i) { return Inner(s, u + i * du - 0x8000, v + i * dv - 0x8000); };
    int first = 0;
    while (first < count && !inner(first)) {
        ++first;
    }
    int last = count;
    while (last > first && !inner(last - 1)) {
        --last;
    }
    return {first, last};
}

// `count` bilinear pixels, all inner (see InnerPixels), so read without clamps. The texels a b over c d are
// blended down the columns first, then across, with the arithmetic of the clamped path channel by channel,
// so both give the same bytes.
template <BlendMode BLEND, bool TINTED>
[[gnu::always_inline]] inline void DrawInnerRowBody(std::uint8_t* out, int count, std::int32_t u, std::int32_t v,
                                                    std::int32_t du, std::int32_t dv, const Sampler& s,
                                                    const Tint& tint) {
    std::int32_t x = u - 0x8000;
    std::int32_t y = v - 0x8000;
    // Locals, not the sampler's fields: the stores below could alias them, so they would be read again.
    const std::uint8_t* const data = s.data;
    const std::ptrdiff_t stride = s.stride;
    auto texels = [data, stride](std::int32_t fx, std::int32_t fy) {
        return data + static_cast<std::ptrdiff_t>(fy >> 16) * stride + static_cast<std::ptrdiff_t>(fx >> 16) * 4;
    };
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    const __m128i tint16 =
        _mm_setr_epi16(static_cast<short>(tint.c[0]), static_cast<short>(tint.c[1]), static_cast<short>(tint.c[2]),
                       static_cast<short>(tint.c[3]), static_cast<short>(tint.c[0]), static_cast<short>(tint.c[1]),
                       static_cast<short>(tint.c[2]), static_cast<short>(tint.c[3]));
    // Each 16-bit lane: (a * 256 + (b - a) * f) >> 8, which is (a * (256 - f) + b * f) >> 8 as Lerp has it;
    // the sum wraps on the way but ends in 0..65280, so the wrapped result is exact. `f` holds a weight in
    // each lane.
    auto lerp = [](__m128i a, __m128i b, __m128i f) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_slli_epi16(a, 8), _mm_mullo_epi16(_mm_sub_epi16(b, a), f)), 8);
    };
    auto tinted = [&](__m128i p16) {
        if constexpr (TINTED) {
            __m128i t = _mm_add_epi16(_mm_mullo_epi16(p16, tint16), half);
            return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
        }
        return p16;
    };
    // The texel columns of one sample blended down: its left texel | its right texel, widened.
    auto columns = [&](std::int32_t fx, std::int32_t fy, __m128i weight) {
        const std::uint8_t* p = texels(fx, fy);
        __m128i ab = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
        __m128i cd = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + stride)), zero);
        return lerp(ab, cd, weight);
    };
    int i = 0;
    if constexpr (BLEND == BlendMode::Additive) {
        // Four pixels at a time: their weights are worked out together, pairs share the blend across, the
        // tint and the add, lane for lane as one at a time. Adding nothing is harmless, and cheaper than a
        // test for transparent texels that the rim of a sprite keeps mispredicting.
        // Four inner pixels in a row keep their steps within the region's size, so nothing here wraps.
        const bool four = count >= 4;
        __m128i xs = four ? _mm_setr_epi32(x, x + du, x + 2 * du, x + 3 * du) : zero;
        __m128i ys = four ? _mm_setr_epi32(y, y + dv, y + 2 * dv, y + 3 * dv) : zero;
        const __m128i stepX = _mm_set1_epi32(four ? 4 * du : 0);
        const __m128i stepY = _mm_set1_epi32(four ? 4 * dv : 0);
        const __m128i low = _mm_set1_epi32(0xFF);
        for (; i + 3 < count; i += 4, out += 16) {
            __m128i weights = _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(xs, 8), low),
                                              _mm_and_si128(_mm_srli_epi32(ys, 8), low)); // fx0..fx3 fy0..fy3
            __m128i across = _mm_unpacklo_epi16(weights, weights);                        // fx0 fx0 fx1 fx1 ..
            __m128i down = _mm_unpackhi_epi16(weights, weights);                          // fy0 fy0 fy1 fy1 ..
            __m128i down01 = _mm_unpacklo_epi32(down, down);
            __m128i down23 = _mm_unpackhi_epi32(down, down);
            __m128i c0 = columns(x, y, _mm_unpacklo_epi64(down01, down01));
            __m128i c1 = columns(x + du, y + dv, _mm_unpackhi_epi64(down01, down01));
            __m128i c2 = columns(x + 2 * du, y + 2 * dv, _mm_unpacklo_epi64(down23, down23));
            __m128i c3 = columns(x + 3 * du, y + 3 * dv, _mm_unpackhi_epi64(down23, down23));
            __m128i p01 = tinted(
                lerp(_mm_unpacklo_epi64(c0, c1), _mm_unpackhi_epi64(c0, c1), _mm_unpacklo_epi32(across, across)));
            __m128i p23 = tinted(
                lerp(_mm_unpacklo_epi64(c2, c3), _mm_unpackhi_epi64(c2, c3), _mm_unpackhi_epi32(across, across)));
            __m128i* target = reinterpret_cast<__m128i*>(out);
            _mm_storeu_si128(target, _mm_adds_epu8(_mm_packus_epi16(p01, p23), _mm_loadu_si128(target)));
            x += 4 * du;
            y += 4 * dv;
            xs = _mm_add_epi32(xs, stepX);
            ys = _mm_add_epi32(ys, stepY);
        }
    }
    for (; i < count; ++i, out += 4, x += du, y += dv) {
        const std::uint8_t* p = texels(x, y);
        if constexpr (BLEND != BlendMode::Additive) {
            __m128i ab = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
            __m128i cd = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + stride));
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(ab, cd), zero)) == 0xFFFF) {
                continue; // a transparent part of the source: nothing to draw
            }
        }
        auto fx = static_cast<short>((static_cast<std::uint32_t>(x) >> 8) & 0xFF);
        auto fy = static_cast<short>((static_cast<std::uint32_t>(y) >> 8) & 0xFF);
        __m128i c = columns(x, y, _mm_set1_epi16(fy));
        __m128i p16 = tinted(lerp(c, _mm_srli_si128(c, 8), _mm_set1_epi16(fx))); // low half
        __m128i pixel = _mm_packus_epi16(p16, p16);
        if constexpr (BLEND == BlendMode::Additive) {
            __m128i sum = _mm_adds_epu8(pixel, _mm_cvtsi32_si128(static_cast<int>(Load(out))));
            Store(out, static_cast<std::uint32_t>(_mm_cvtsi128_si32(sum)));
        } else {
            auto src = static_cast<std::uint32_t>(_mm_cvtsi128_si32(pixel));
            if (src != 0) {
                Store(out, BlendOver(src, Load(out)));
            }
        }
    }
#else
    for (int i = 0; i < count; ++i, out += 4, x += du, y += dv) {
        const std::uint8_t* p = texels(x, y);
        std::uint32_t a = Load(p);
        std::uint32_t b = Load(p + 4);
        std::uint32_t c = Load(p + stride);
        std::uint32_t d = Load(p + stride + 4);
        if ((a | b | c | d) == 0) {
            continue; // a transparent part of the source: nothing to draw
        }
        std::uint32_t fx = (static_cast<std::uint32_t>(x) >> 8) & 0xFF;
        std::uint32_t fy = (static_cast<std::uint32_t>(y) >> 8) & 0xFF;
        std::uint32_t src = Lerp(Lerp(a, c, fy), Lerp(b, d, fy), fx);
        if (src == 0) {
            continue;
        }
        if constexpr (TINTED) {
            src = ApplyTint(src, tint);
        }
        Store(out, BLEND == BlendMode::Normal ? BlendOver(src, Load(out)) : BlendAdd(src, Load(out)));
    }
#endif
}

using InnerRowFunction = void (*)(std::uint8_t*, int, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                  const Sampler&, const Tint&);

template <BlendMode BLEND, bool TINTED>
void DrawInnerRowBase(std::uint8_t* out, int count, std::int32_t u, std::int32_t v, std::int32_t du, std::int32_t dv,
                      const Sampler& s, const Tint& tint) {
    DrawInnerRowBody<BLEND, TINTED>(out, count, u, v, du, dv, s, tint);
}

#if CG_AVX2_ROWS
template <BlendMode BLEND, bool TINTED>
[[gnu::target("avx2")]] void DrawInnerRowAvx2(std::uint8_t* out, int count, std::int32_t u, std::int32_t v,
                                              std::int32_t du, std::int32_t dv, const Sampler& s, const Tint& tint) {
    DrawInnerRowBody<BLEND, TINTED>(out, count, u, v, du, dv, s, tint);
}

bool ProcessorHasAvx2() {
    __builtin_cpu_init(); // runs before the runtime's own constructor may have
    return __builtin_cpu_supports("avx2");
}

// Read before this is set (a draw from another file's static constructor), it is false: the base copy.
const bool g_avx2Rows = ProcessorHasAvx2();
#endif

template <BlendMode BLEND> InnerRowFunction InnerRow(bool tinted) {
#if CG_AVX2_ROWS
    if (g_avx2Rows) {
        return tinted ? DrawInnerRowAvx2<BLEND, true> : DrawInnerRowAvx2<BLEND, false>;
    }
#endif
    return tinted ? DrawInnerRowBase<BLEND, true> : DrawInnerRowBase<BLEND, false>;
}

template <bool BILINEAR, BlendMode BLEND>
void DrawClampedRow(std::uint8_t* out, int count, std::int32_t u, std::int32_t v, std::int32_t du, std::int32_t dv,
                    const Sampler& s, const Tint& tint) {
    for (int i = 0; i < count; ++i, out += 4, u += du, v += dv) {
        std::uint32_t p;
        if constexpr (BILINEAR) {
            std::int32_t x = std::clamp(u - 0x8000, s.minX, s.maxX);
            std::int32_t y = std::clamp(v - 0x8000, s.minY, s.maxY);
            int ix = x >> 16;
            int iy = y >> 16;
            int ix1 = ix + ((ix << 16) < s.maxX ? 1 : 0);
            int iy1 = iy + ((iy << 16) < s.maxY ? 1 : 0);
            std::uint32_t fx = (static_cast<std::uint32_t>(x) >> 8) & 0xFF;
            std::uint32_t fy = (static_cast<std::uint32_t>(y) >> 8) & 0xFF;
            const std::uint8_t* r0 = s.data + static_cast<std::ptrdiff_t>(iy) * s.stride;
            const std::uint8_t* r1 = s.data + static_cast<std::ptrdiff_t>(iy1) * s.stride;
            std::ptrdiff_t left = static_cast<std::ptrdiff_t>(ix) * 4;
            std::ptrdiff_t right = static_cast<std::ptrdiff_t>(ix1) * 4;
            std::uint32_t a = Load(r0 + left);
            std::uint32_t b = Load(r0 + right);
            std::uint32_t c = Load(r1 + left);
            std::uint32_t d = Load(r1 + right);
            if (BLEND != BlendMode::Replace && (a | b | c | d) == 0) {
                continue; // the rim of a soft sprite: nothing to draw
            }
            p = Lerp(Lerp(a, c, fy), Lerp(b, d, fy), fx);
        } else {
            int ix = std::clamp(u >> 16, s.minX, s.maxX);
            int iy = std::clamp(v >> 16, s.minY, s.maxY);
            p = Load(s.data + static_cast<std::ptrdiff_t>(iy) * s.stride + ix * 4);
        }
        if constexpr (BLEND == BlendMode::Replace) {
            Store(out, ApplyTint(p, tint));
            continue;
        }
        if (p == 0) {
            continue; // premultiplied transparent: nothing to add in either blend
        }
        p = ApplyTint(p, tint);
        if constexpr (BLEND == BlendMode::Normal) {
            Store(out, BlendOver(p, Load(out)));
        } else {
            Store(out, BlendAdd(p, Load(out)));
        }
    }
}

template <bool BILINEAR, BlendMode BLEND>
void DrawRow(std::uint8_t* out, int count, std::int32_t u, std::int32_t v, std::int32_t du, std::int32_t dv,
             const Sampler& s, const Tint& tint) {
    if constexpr (BILINEAR && BLEND != BlendMode::Replace) {
        // Only the ends of a row reach the region's edge: the middle goes without clamps.
        auto [first, last] = InnerPixels(s, u, v, du, dv, count);
        if (s.clearRim) {
            // The ends add nothing (see Rasterizer::ClearRim).
            if (first < last) {
                auto inner = InnerRow<BLEND>(!tint.white);
                inner(out + static_cast<std::ptrdiff_t>(first) * 4, last - first, u + first * du, v + first * dv, du,
                      dv, s, tint);
            }
            return;
        }
        if (first == last) {
            DrawClampedRow<true, BLEND>(out, count, u, v, du, dv, s, tint);
            return;
        }
        if (first > 0) {
            DrawClampedRow<true, BLEND>(out, first, u, v, du, dv, s, tint);
        }
        auto inner = InnerRow<BLEND>(!tint.white);
        inner(out + static_cast<std::ptrdiff_t>(first) * 4, last - first, u + first * du, v + first * dv, du, dv, s,
              tint);
        if (last < count) {
            DrawClampedRow<true, BLEND>(out + static_cast<std::ptrdiff_t>(last) * 4, count - last, u + last * du,
                                        v + last * dv, du, dv, s, tint);
        }
        return;
    }
    DrawClampedRow<BILINEAR, BLEND>(out, count, u, v, du, dv, s, tint);
}

struct RowDraw {
    std::uint8_t* out;
    int count;
    std::int32_t u;
    std::int32_t v;
};

#if defined(__SSE2__)
inline std::int32_t Fixed(float v);

// ceil() of each lane as an int. Lanes past an int come out at or just above INT_MIN, as the scalar cast
// gives on x86, and are cut to the image the same way.
inline __m128i CeilLanes(__m128 x) {
    __m128i t = _mm_cvttps_epi32(x);
    return _mm_sub_epi32(t, _mm_castps_si128(_mm_cmplt_ps(_mm_cvtepi32_ps(t), x)));
}

// Fixed() of each lane: x - trunc(x) is exact, so the half is compared exactly. `far` marks the lanes past
// an int, which Fixed() has to do instead.
inline __m128i FixedLanes(__m128 v, int& far) {
    __m128 x = _mm_mul_ps(v, _mm_set1_ps(65536.0f));
    __m128i t = _mm_cvttps_epi32(x);
    __m128 fraction = _mm_sub_ps(x, _mm_cvtepi32_ps(t));
    __m128i up = _mm_castps_si128(_mm_cmpge_ps(fraction, _mm_set1_ps(0.5f)));
    __m128i down = _mm_castps_si128(_mm_cmple_ps(fraction, _mm_set1_ps(-0.5f)));
    __m128 size = _mm_andnot_ps(_mm_set1_ps(-0.0f), x);
    far = _mm_movemask_ps(_mm_cmpnlt_ps(size, _mm_set1_ps(2147483648.0f)));
    return _mm_add_epi32(_mm_sub_epi32(t, up), down);
}

// The rows [y0, y1) of a quad, four at a time with the scalar formulas' exact operations (so the same
// bytes): where each row enters and leaves the quad, and its texel position at the first pixel in `clip`.
// A row's sampling starts where it enters the image, whatever the clip: a pixel redrawn through a smaller
// clip gets the same bytes as in a whole frame. Returns how many rows were written to `rows`.
int SetUpRows(const QuadDraw& q, float det, float ks, float kt, std::int32_t stepU, std::int32_t stepV, RectInt clip,
              Image& target, int y0, int y1, RowDraw* rows) {
    // An edge parallel to the rows sets no limit: its side of the quad keeps the whole row or none of it.
    const bool flatS = std::abs(ks) < 1e-12f;
    const bool flatT = std::abs(kt) < 1e-12f;
    const __m128 vDet = _mm_set1_ps(det);
    const __m128 vKs = _mm_set1_ps(ks);
    const __m128 vKt = _mm_set1_ps(kt);
    const __m128 one = _mm_set1_ps(1);
    const __m128 half = _mm_set1_ps(0.5f);
    const float du = q.u1 - q.u0;
    const float dv = q.v1 - q.v0;
    const float sBase = -q.origin.x * q.axisV.y;
    const float tBase = q.axisU.y * q.origin.x;
    int ready = 0;
    for (int y = y0; y < y1; y += 4) {
        __m128 py = _mm_sub_ps(_mm_add_ps(_mm_cvtepi32_ps(_mm_setr_epi32(y, y + 1, y + 2, y + 3)), half),
                               _mm_set1_ps(q.origin.y));
        __m128 s0 = _mm_div_ps(_mm_sub_ps(_mm_set1_ps(sBase), _mm_mul_ps(py, _mm_set1_ps(q.axisV.x))), vDet);
        __m128 t0 = _mm_div_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(q.axisU.x), py), _mm_set1_ps(tBase)), vDet);
        __m128 lo = _mm_set1_ps(-1e30f);
        __m128 hi = _mm_set1_ps(1e30f);
        int outside = 0;
        if (flatS) {
            outside |= _mm_movemask_ps(_mm_or_ps(_mm_cmplt_ps(s0, _mm_setzero_ps()), _mm_cmpge_ps(s0, one)));
        } else {
            __m128 a = _mm_div_ps(_mm_sub_ps(_mm_setzero_ps(), s0), vKs);
            __m128 b = _mm_div_ps(_mm_sub_ps(one, s0), vKs);
            lo = _mm_min_ps(a, b);
            hi = _mm_max_ps(a, b);
        }
        if (flatT) {
            outside |= _mm_movemask_ps(_mm_or_ps(_mm_cmplt_ps(t0, _mm_setzero_ps()), _mm_cmpge_ps(t0, one)));
        } else {
            __m128 a = _mm_div_ps(_mm_sub_ps(_mm_setzero_ps(), t0), vKt);
            __m128 b = _mm_div_ps(_mm_sub_ps(one, t0), vKt);
            lo = _mm_max_ps(lo, _mm_min_ps(a, b));
            hi = _mm_min_ps(hi, _mm_max_ps(a, b));
        }
        __m128i start = CeilLanes(_mm_sub_ps(_mm_max_ps(lo, _mm_set1_ps(-1e8f)), half));
        __m128i end = CeilLanes(_mm_sub_ps(_mm_min_ps(hi, _mm_set1_ps(1e8f)), half));
        // Below zero the row starts at the image's edge.
        start = _mm_andnot_si128(_mm_cmplt_epi32(start, _mm_setzero_si128()), start);
        __m128 px = _mm_add_ps(_mm_cvtepi32_ps(start), half);
        __m128 u = _mm_add_ps(_mm_set1_ps(q.u0), _mm_mul_ps(_mm_add_ps(s0, _mm_mul_ps(vKs, px)), _mm_set1_ps(du)));
        __m128 v = _mm_add_ps(_mm_set1_ps(q.v0), _mm_mul_ps(_mm_add_ps(t0, _mm_mul_ps(vKt, px)), _mm_set1_ps(dv)));
        int farU = 0;
        int farV = 0;
        alignas(16) std::int32_t starts[4];
        alignas(16) std::int32_t ends[4];
        alignas(16) std::int32_t fixedU[4];
        alignas(16) std::int32_t fixedV[4];
        alignas(16) float floatU[4];
        alignas(16) float floatV[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(starts), start);
        _mm_store_si128(reinterpret_cast<__m128i*>(ends), end);
        _mm_store_si128(reinterpret_cast<__m128i*>(fixedU), FixedLanes(u, farU));
        _mm_store_si128(reinterpret_cast<__m128i*>(fixedV), FixedLanes(v, farV));
        _mm_store_ps(floatU, u);
        _mm_store_ps(floatV, v);
        int lanes = std::min(4, y1 - y);
        for (int i = 0; i < lanes; ++i) {
            int x0 = std::max(clip.x, starts[i]);
            int x1 = std::min(clip.xMax(), ends[i]);
            if ((outside >> i) & 1 || x1 <= x0) {
                continue;
            }
            std::int32_t fu = (farU >> i) & 1 ? Fixed(floatU[i]) : fixedU[i];
            std::int32_t fv = (farV >> i) & 1 ? Fixed(floatV[i]) : fixedV[i];
            std::int64_t skip = x0 - starts[i];
            rows[ready++] = {target.Row(y + i) + static_cast<std::ptrdiff_t>(x0) * 4, x1 - x0,
                             static_cast<std::int32_t>(fu + skip * stepU),
                             static_cast<std::int32_t>(fv + skip * stepV)};
        }
    }
    return ready;
}
#endif

using RowFunction = void (*)(std::uint8_t*, int, std::int32_t, std::int32_t, std::int32_t, std::int32_t, const Sampler&,
                             const Tint&);

template <bool BILINEAR> RowFunction PickRow(BlendMode blend) {
    switch (blend) {
    case BlendMode::Normal:
        return DrawRow<BILINEAR, BlendMode::Normal>;
    case BlendMode::Additive:
        return DrawRow<BILINEAR, BlendMode::Additive>;
    case BlendMode::Replace:
        return DrawRow<BILINEAR, BlendMode::Replace>;
    }
    return DrawRow<BILINEAR, BlendMode::Normal>;
}

// std::lround(v * 65536) (half away from zero) without the library call: the half is added exactly in double.
inline std::int32_t Fixed(float v) {
    double x = static_cast<double>(v * 65536.0f);
    if (!(std::abs(x) < 0x1p62)) {
        return 0; // what lround gives out of range
    }
    return static_cast<std::int32_t>(static_cast<std::int64_t>(x + (x < 0 ? -0.5 : 0.5)));
}

constexpr int BAND_ROWS = 32;

// A quad that maps each pixel onto one whole texel (not turned, not scaled, on whole pixels, within a
// thousandth of a pixel): every filter samples that texel, so rows are read straight from the source.
// Backgrounds at their own size are drawn this way. Chosen by the quad alone, so a pixel gets the same
// bytes through any clip.
bool DrawUnit(Image& target, RectInt clip, const Image& source, const QuadDraw& q, const Tint& tint) {
    constexpr float SLACK = 1e-3f;
    auto near = [](float a, float b) { return std::abs(a - b) <= SLACK; };
    auto whole = [&](float v) { return std::abs(v) < 1e7f && near(v, std::round(v)); };
    if (!near(q.axisU.y, 0) || !near(q.axisV.x, 0) || !near(q.axisU.x, q.u1 - q.u0) || !near(q.axisV.y, q.v1 - q.v0) ||
        !whole(q.origin.x) || !whole(q.origin.y) || !whole(q.u0) || !whole(q.v0) || !whole(q.u1) || !whole(q.v1)) {
        return false;
    }
    auto ox = static_cast<int>(std::round(q.origin.x));
    auto oy = static_cast<int>(std::round(q.origin.y));
    auto u0 = static_cast<int>(std::round(q.u0));
    auto v0 = static_cast<int>(std::round(q.v0));
    auto du = static_cast<int>(std::round(q.u1)) - u0;
    auto dv = static_cast<int>(std::round(q.v1)) - v0;
    if (du == 0 || dv == 0 || std::min(u0, u0 + du) < 0 || std::max(u0, u0 + du) > source.width() ||
        std::min(v0, v0 + dv) < 0 || std::max(v0, v0 + dv) > source.height()) {
        return false;
    }
    // Pixel x shows texel u0 + (x - ox), whichever way the quad runs; the same for rows.
    RectInt quad{std::min(ox, ox + du), std::min(oy, oy + dv), std::abs(du), std::abs(dv)};
    RectInt area = RectInt::Intersect(clip, quad);
    int texX = u0 + area.x - ox;
    int texY = v0 + area.y - oy;
    for (int row = 0; row < area.height; ++row) {
        const std::uint8_t* in = source.Row(texY + row) + static_cast<std::ptrdiff_t>(texX) * 4;
        std::uint8_t* out = target.Row(area.y + row) + static_cast<std::ptrdiff_t>(area.x) * 4;
        if (q.blend == BlendMode::Replace && tint.white) {
            std::memcpy(out, in, static_cast<std::size_t>(area.width) * 4);
            continue;
        }
        bool over = q.blend == BlendMode::Normal && tint.white;
        for (int i = 0; i < area.width;) {
            if (over) {
                // Runs of opaque texels are copied whole.
                int run = i;
                while (run < area.width && in[run * 4 + 3] == 255) {
                    ++run;
                }
                if (run > i) {
                    std::memcpy(out + i * 4, in + i * 4, static_cast<std::size_t>(run - i) * 4);
                    i = run;
                    continue;
                }
            }
            std::uint32_t p = Load(in + i * 4);
            if (q.blend == BlendMode::Replace) {
                Store(out + i * 4, ApplyTint(p, tint));
            } else {
                Blend(out + i * 4, p, q.blend, tint);
            }
            ++i;
        }
    }
    return true;
}

// Writes `fill` over `count` pixels, leaving alone the 64-byte runs that hold it already: a frame's region
// is mostly the background it had, and a line that is only read need not go back to memory.
void FillRow(std::uint8_t* out, int count, std::uint32_t fill) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i value = _mm_set1_epi32(static_cast<int>(fill));
    for (; i + 16 <= count; i += 16) {
        auto* p = reinterpret_cast<__m128i*>(out + static_cast<std::ptrdiff_t>(i) * 4);
        __m128i same = _mm_and_si128(
            _mm_and_si128(_mm_cmpeq_epi32(_mm_loadu_si128(p), value), _mm_cmpeq_epi32(_mm_loadu_si128(p + 1), value)),
            _mm_and_si128(_mm_cmpeq_epi32(_mm_loadu_si128(p + 2), value),
                          _mm_cmpeq_epi32(_mm_loadu_si128(p + 3), value)));
        if (_mm_movemask_epi8(same) != 0xFFFF) {
            _mm_storeu_si128(p, value);
            _mm_storeu_si128(p + 1, value);
            _mm_storeu_si128(p + 2, value);
            _mm_storeu_si128(p + 3, value);
        }
    }
#endif
    for (; i < count; ++i) {
        Store(out + static_cast<std::ptrdiff_t>(i) * 4, fill);
    }
}

// The quad's region of the source, clamped to the source: the texels [minX, maxX] x [minY, maxY].
struct TexelBounds {
    int minX, maxX, minY, maxY;
};

TexelBounds TexelRegion(const Image& source, const QuadDraw& q) {
    int minX = std::clamp(FloorInt(std::min(q.u0, q.u1)), 0, source.width() - 1);
    int maxX = std::clamp(CeilInt(std::max(q.u0, q.u1)) - 1, minX, source.width() - 1);
    int minY = std::clamp(FloorInt(std::min(q.v0, q.v1)), 0, source.height() - 1);
    int maxY = std::clamp(CeilInt(std::max(q.v0, q.v1)) - 1, minY, source.height() - 1);
    return {minX, maxX, minY, maxY};
}

// Whether every texel of the region is the same (the UI's plain white texture): point sampling then gives
// that texel wherever it lands. Only small regions are looked at; a picture is never uniform in practice.
bool UniformRegion(const Image& source, const TexelBounds& region) {
    constexpr int MAX_TEXELS = 64;
    auto [x0, x1, y0, y1] = region;
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > MAX_TEXELS) {
        return false;
    }
    const std::uint32_t first = Load(source.Row(y0) + static_cast<std::ptrdiff_t>(x0) * 4);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (Load(source.Row(y) + static_cast<std::ptrdiff_t>(x) * 4) != first) {
                return false;
            }
        }
    }
    return true;
}

// A point-sampled row of a uniform region: the same bytes as DrawClampedRow<false>, one colour for all.
template <BlendMode BLEND>
void DrawSolidRow(std::uint8_t* out, int count, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                  const Sampler& s, const Tint& tint) {
    std::uint32_t p = Load(s.data + static_cast<std::ptrdiff_t>(s.minY) * s.stride + s.minX * 4);
    if (BLEND != BlendMode::Replace && p == 0) {
        return; // premultiplied transparent: nothing to add in either blend
    }
    p = ApplyTint(p, tint);
    if (BLEND == BlendMode::Replace || (BLEND == BlendMode::Normal && (p >> 24) == 255)) {
        FillRow(out, count, p);
        return;
    }
    for (int i = 0; i < count; ++i, out += 4) {
        if constexpr (BLEND == BlendMode::Normal) {
            Store(out, BlendOver(p, Load(out)));
        } else {
            Store(out, BlendAdd(p, Load(out)));
        }
    }
}

RowFunction PickSolidRow(BlendMode blend) {
    switch (blend) {
    case BlendMode::Additive:
        return DrawSolidRow<BlendMode::Additive>;
    case BlendMode::Replace:
        return DrawSolidRow<BlendMode::Replace>;
    default:
        return DrawSolidRow<BlendMode::Normal>;
    }
}

// Whether no bit of `count` texels from `p` is set.
bool ClearRun(const std::uint8_t* p, int count) {
    std::uint32_t any = 0;
    for (int i = 0; i < count; ++i) {
        any |= Load(p + static_cast<std::ptrdiff_t>(i) * 4);
    }
    return any == 0;
}

} // namespace

bool Rasterizer::ClearRim(const Image& source, const QuadDraw& quad) {
    if (source.Empty() || source.format() != TextureFormat::RGBA32) {
        return false;
    }
    auto [x0, x1, y0, y1] = TexelRegion(source, quad);
    const int width = x1 - x0 + 1;
    if (!ClearRun(source.Row(y0) + static_cast<std::ptrdiff_t>(x0) * 4, width) ||
        !ClearRun(source.Row(y1) + static_cast<std::ptrdiff_t>(x0) * 4, width)) {
        return false;
    }
    for (int y = y0 + 1; y < y1; ++y) {
        const std::uint8_t* row = source.Row(y);
        if ((Load(row + static_cast<std::ptrdiff_t>(x0) * 4) | Load(row + static_cast<std::ptrdiff_t>(x1) * 4)) != 0) {
            return false;
        }
    }
    return true;
}

void Rasterizer::DrawBatch(Image& target, RectInt clip, const Color* clear, const std::vector<BatchQuad>& quads) {
    clip = RectInt::Intersect(clip, {0, 0, target.width(), target.height()});
    if (clip.Empty()) {
        return;
    }
    std::vector<DrawCommand> commands;
    commands.reserve(quads.size() + 1);
    if (clear) {
        commands.push_back({clip, nullptr, FilterMode::Point, {}, *clear});
    }
    for (const auto& q : quads) {
        commands.push_back({clip, q.source, q.filter, q.quad, {}});
    }
    std::vector<RectInt> bounds;
    bounds.reserve(commands.size());
    for (const auto& command : commands) {
        bounds.push_back(Bounds(command));
    }
    DrawCommands(target, clip, commands, bounds);
}

RectInt Rasterizer::Bounds(const DrawCommand& command) {
    if (!command.source) {
        return command.clip;
    }
    const QuadDraw& q = command.quad;
    Vector2 corners[4] = {q.origin, q.origin + q.axisU, q.origin + q.axisV, q.origin + q.axisU + q.axisV};
    float minX = corners[0].x;
    float maxX = minX;
    float minY = corners[0].y;
    float maxY = minY;
    for (auto& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    // A pixel is drawn when its centre is inside; one pixel of margin keeps rounding on the safe side.
    auto low = [](float v) { return FloorInt(v) - 1; };
    auto high = [](float v) { return CeilInt(v) + 1; };
    RectInt box{low(minX), low(minY), 0, 0};
    box.width = high(maxX) - box.x;
    box.height = high(maxY) - box.y;
    return RectInt::Intersect(box, command.clip);
}

namespace {

// The per-band lists of DrawCommands, kept between calls so a frame that draws changed regions allocates
// nothing once they have grown.
struct BandLists {
    std::vector<std::size_t> start;
    std::vector<std::size_t> work;
    std::vector<std::uint32_t> listStart;
    std::vector<std::uint32_t> lists;
    std::vector<std::uint32_t> filled;
    std::vector<int> order;
    bool busy = false;
};

// This thread's lists, or fresh ones while they are in use (a `meanwhile` that draws too).
class BandListsLease {
public:
    BandListsLease() {
        thread_local BandLists kept;
        if (!kept.busy) {
            _lists = &kept;
            kept.busy = true;
        } else {
            _own = std::make_unique<BandLists>();
            _lists = _own.get();
        }
    }
    ~BandListsLease() {
        if (!_own) {
            _lists->busy = false;
        }
    }
    BandListsLease(const BandListsLease&) = delete;
    BandListsLease& operator=(const BandListsLease&) = delete;
    BandLists& operator*() const { return *_lists; }

private:
    BandLists* _lists = nullptr;
    std::unique_ptr<BandLists> _own;
};

} // namespace

void Rasterizer::DrawCommands(Image& target, RectInt region, const std::vector<DrawCommand>& commands,
                              const std::vector<RectInt>& bounds, std::size_t first, const Image* under,
                              const std::function<void()>& meanwhile) {
    region = RectInt::Intersect(region, {0, 0, target.width(), target.height()});
    if (region.Empty()) {
        if (meanwhile) {
            meanwhile();
        }
        return;
    }
    if (under && (under->width() != target.width() || under->height() != target.height() ||
                  under->format() != target.format())) {
        under = nullptr;
        first = 0;
    }
    if (!under) {
        first = 0;
    }
    // Each band gets the commands that reach it, in order, starting at the last fill that covers it whole:
    // a fill replaces what lies under it, so that is never seen. The lists are laid end to end: first where
    // each band starts, then how many reach it, then the lists themselves.
    int bands = (region.height + BAND_ROWS - 1) / BAND_ROWS;
    auto bandsOf = [&](RectInt part) {
        return std::pair{(part.y - region.y) / BAND_ROWS, (part.yMax() - 1 - region.y) / BAND_ROWS};
    };
    auto rowsOf = [&](int band) {
        int y0 = region.y + band * BAND_ROWS;
        return std::pair{y0, std::min(y0 + BAND_ROWS, region.yMax())};
    };
    const BandListsLease lease;
    BandLists& scratch = *lease;
    std::vector<std::size_t>& start = scratch.start;
    start.assign(static_cast<std::size_t>(bands), first);
    std::size_t area = under ? static_cast<std::size_t>(region.width) * static_cast<std::size_t>(region.height) : 0;
    for (std::size_t i = first; i < commands.size(); ++i) {
        RectInt part = RectInt::Intersect(bounds[i], region);
        if (part.Empty()) {
            continue;
        }
        area += static_cast<std::size_t>(part.width) * static_cast<std::size_t>(part.height);
        if (part.x != region.x || part.width != region.width || commands[i].source) {
            continue; // only a fill across the whole region hides what lies under it
        }
        auto [b0, b1] = bandsOf(part);
        for (int band = b0; band <= b1; ++band) {
            auto [y0, y1] = rowsOf(band);
            if (part.y <= y0 && part.yMax() >= y1) {
                start[static_cast<std::size_t>(band)] = i;
            }
        }
    }
    // Pixels each band is expected to touch, so that the heaviest are started first and the threads end
    // together instead of one thread finishing the last heavy band alone.
    std::vector<std::size_t>& work = scratch.work;
    std::vector<std::uint32_t>& listStart = scratch.listStart;
    work.assign(static_cast<std::size_t>(bands), 0);
    listStart.assign(static_cast<std::size_t>(bands) + 1, 0);
    auto eachReach = [&](auto&& visit) {
        for (std::size_t i = first; i < commands.size(); ++i) {
            RectInt part = RectInt::Intersect(bounds[i], region);
            if (part.Empty()) {
                continue;
            }
            auto [b0, b1] = bandsOf(part);
            for (int band = b0; band <= b1; ++band) {
                if (i >= start[static_cast<std::size_t>(band)]) {
                    visit(i, band, part);
                }
            }
        }
    };
    eachReach([&](std::size_t, int band, RectInt part) {
        auto [y0, y1] = rowsOf(band);
        ++listStart[static_cast<std::size_t>(band) + 1];
        work[static_cast<std::size_t>(band)] +=
            static_cast<std::size_t>(part.width) *
            static_cast<std::size_t>(std::min(y1, part.yMax()) - std::max(y0, part.y));
    });
    for (std::size_t band = 0; band < static_cast<std::size_t>(bands); ++band) {
        listStart[band + 1] += listStart[band];
    }
    std::vector<std::uint32_t>& lists = scratch.lists;
    lists.resize(listStart.back());
    {
        std::vector<std::uint32_t>& filled = scratch.filled;
        filled.assign(listStart.begin(), listStart.end() - 1);
        eachReach([&](std::size_t i, int band, RectInt) {
            lists[filled[static_cast<std::size_t>(band)]++] = static_cast<std::uint32_t>(i);
        });
    }
    auto band = [&](int index) {
        int y0 = region.y + index * BAND_ROWS;
        RectInt rows{region.x, y0, region.width, std::min(BAND_ROWS, region.yMax() - y0)};
        const std::span<const std::uint32_t> list(lists.data() + listStart[static_cast<std::size_t>(index)],
                                                  lists.data() + listStart[static_cast<std::size_t>(index) + 1]);
        // A fill that covers the band hides what lies under it, the copied pixels too.
        bool covered =
            !list.empty() && !commands[list.front()].source && RectInt::Intersect(bounds[list.front()], rows) == rows;
        if (under && !covered) {
            for (int row = rows.y; row < rows.yMax(); ++row) {
                std::memcpy(target.Row(row) + static_cast<std::ptrdiff_t>(rows.x) * 4,
                            under->Row(row) + static_cast<std::ptrdiff_t>(rows.x) * 4,
                            static_cast<std::size_t>(rows.width) * 4);
            }
        }
        for (std::uint32_t i : list) {
            const DrawCommand& c = commands[i];
            if (c.source) {
                Draw(target, RectInt::Intersect(c.clip, rows), *c.source, c.filter, c.quad);
            } else {
                Clear(target, RectInt::Intersect(bounds[i], rows), c.fill);
            }
        }
    };
    // A small region costs less than starting the workers. (With one band, or none to share it with, the
    // pool runs the bands on this thread itself.)
    if (area < 200'000) {
        if (meanwhile) {
            meanwhile();
        }
        for (int i = 0; i < bands; ++i) {
            band(i);
        }
        return;
    }
    std::vector<int>& order = scratch.order;
    order.resize(static_cast<std::size_t>(bands));
    for (int i = 0; i < bands; ++i) {
        order[static_cast<std::size_t>(i)] = i;
    }
    // Ties in band order, as a stable sort would leave them (std::stable_sort allocates a buffer).
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        std::size_t wa = work[static_cast<std::size_t>(a)];
        std::size_t wb = work[static_cast<std::size_t>(b)];
        return wa != wb ? wa > wb : a < b;
    });
    std::function<void(int)> job = [&](int k) { band(order[static_cast<std::size_t>(k)]); };
    WorkerPool::Shared().Run(bands, job, meanwhile);
}

void Rasterizer::Clear(Image& target, RectInt clip, Color color) {
    clip = RectInt::Intersect(clip, {0, 0, target.width(), target.height()});
    if (clip.Empty() || target.format() != TextureFormat::RGBA32) {
        return;
    }
    Color32 c = Color32::From(color);
    std::uint8_t premultiplied[4];
    PremultiplyRow(&c.r, premultiplied, 1);
    std::uint32_t fill = Load(premultiplied);
    for (int row = clip.y; row < clip.yMax(); ++row) {
        FillRow(target.Row(row) + clip.x * 4, clip.width, fill);
    }
}

void Rasterizer::Draw(Image& target, RectInt clip, const Image& source, FilterMode filter, const QuadDraw& q) {
    clip = RectInt::Intersect(clip, {0, 0, target.width(), target.height()});
    if (clip.Empty() || source.Empty() || target.format() != TextureFormat::RGBA32 ||
        source.format() != TextureFormat::RGBA32) {
        return;
    }
    float det = q.axisU.x * q.axisV.y - q.axisU.y * q.axisV.x;
    if (std::abs(det) < 1e-6f || q.tint.a <= 0) {
        return;
    }
    // The quad's region of the source, clamped to the source.
    auto [texMinX, texMaxX, texMinY, texMaxY] = TexelRegion(source, q);
    bool bilinear = filter == FilterMode::Bilinear;
    Sampler sampler{source.data(), source.stride(), texMinX, texMaxX, texMinY, texMaxY};
    if (bilinear) {
        sampler.minX <<= 16;
        sampler.maxX <<= 16;
        sampler.minY <<= 16;
        sampler.maxY <<= 16;
        sampler.clearRim = q.clearRim && q.blend != BlendMode::Replace;
    }
    Tint tint;
    Color32 t = Color32::From(q.tint);
    if (!(t == Color32{255, 255, 255, 255})) {
        tint.white = false;
        tint.c[0] = Mul255(t.r, t.a);
        tint.c[1] = Mul255(t.g, t.a);
        tint.c[2] = Mul255(t.b, t.a);
        tint.c[3] = t.a;
    }
    if (DrawUnit(target, clip, source, q, tint)) {
        return;
    }
    RowFunction row = bilinear ? PickRow<true>(q.blend) : PickRow<false>(q.blend);
    if (!bilinear && UniformRegion(source, {texMinX, texMaxX, texMinY, texMaxY})) {
        row = PickSolidRow(q.blend); // a plain colour: covers, fades and blockers over the whole screen
    }

    // Bounding rows of the parallelogram.
    Vector2 corners[4] = {q.origin, q.origin + q.axisU, q.origin + q.axisV, q.origin + q.axisU + q.axisV};
    float minY = corners[0].y;
    float maxY = corners[0].y;
    for (auto& c : corners) {
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    int rowStart = std::max(clip.y, CeilInt(minY - 0.5f));
    int rowEnd = std::min(clip.yMax(), CeilInt(maxY - 0.5f));

    // s and t (0..1 across the quad) are linear in the pixel centre: s = s0 + ks * x on a row.
    float ks = q.axisV.y / det;
    float kt = -q.axisU.y / det;
    float du = q.u1 - q.u0;
    float dv = q.v1 - q.v0;
    std::int32_t stepU = Fixed(ks * du);
    std::int32_t stepV = Fixed(kt * dv);
    // Rows are set up a batch at a time, apart from their drawing, so that one row's setup overlaps the next.
    constexpr int BATCH = 32;
    RowDraw rows[BATCH];
    for (int batchStart = rowStart; batchStart < rowEnd; batchStart += BATCH) {
        int batchEnd = std::min(rowEnd, batchStart + BATCH);
        int ready = 0;
#if defined(__SSE2__)
        ready = SetUpRows(q, det, ks, kt, stepU, stepV, clip, target, batchStart, batchEnd, rows);
#else
        for (int y = batchStart; y < batchEnd; ++y) {
            float py = static_cast<float>(y) + 0.5f - q.origin.y;
            float s0 = (-q.origin.x * q.axisV.y - py * q.axisV.x) / det;
            float t0 = (q.axisU.x * py + q.axisU.y * q.origin.x) / det;
            Span span;
            span.Limit(s0, ks);
            span.Limit(t0, kt);
            // The row's sampling starts where the row enters the image, whatever the clip: a pixel redrawn
            // through a smaller clip gets the same bytes as in a whole frame.
            int start = std::max(0, static_cast<int>(std::ceil(std::max(span.lo, -1e8f) - 0.5f)));
            int x0 = std::max(clip.x, start);
            int x1 = std::min(clip.xMax(), static_cast<int>(std::ceil(std::min(span.hi, 1e8f) - 0.5f)));
            if (x1 <= x0) {
                continue;
            }
            float px = static_cast<float>(start) + 0.5f;
            float s = s0 + ks * px;
            float tt = t0 + kt * px;
            std::int64_t skip = x0 - start;
            auto u = static_cast<std::int32_t>(Fixed(q.u0 + s * du) + skip * stepU);
            auto v = static_cast<std::int32_t>(Fixed(q.v0 + tt * dv) + skip * stepV);
            rows[ready++] = {target.Row(y) + x0 * 4, x1 - x0, u, v};
        }
#endif
        for (int i = 0; i < ready; ++i) {
            row(rows[i].out, rows[i].count, rows[i].u, rows[i].v, stepU, stepV, sampler, tint);
        }
    }
}

} // namespace Platform
