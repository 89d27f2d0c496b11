/*
 * Paints dabs and fills into a tiled layer of premultiplied 32-bit pixels with alpha in the top
 * byte. BeginStroke opens a step on the layer, StampDab blends brush masks into the tiles they
 * touch, and EndStroke closes the step and recycles the coverage buffers. Within a stroke, dabs
 * raise a per-tile coverage map and are blended from the pixels the stroke started with; build-up
 * brushes and dabs outside a stroke blend directly on the current pixels. Fills use the region map
 * when it fits the canvas and otherwise flood over similar colors, joining a step that is already
 * open or making their own.
 */
#include "platform/paint/PaintCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Platform::Paint {

namespace {

// Must stay a power of two, because PaperGrain wraps coordinates with a bit mask. The noise
// periods, a quarter and a half of it, must also be whole numbers for the pattern to tile.
constexpr int GRAIN_SIZE = 128;

// x * y / 255, rounded, for bytes.
inline std::uint32_t Mul255(std::uint32_t x, std::uint32_t y) {
    // Adding t >> 8 turns the division by 256 into a rounded division by 255. For 200 * 100, t is
    // 20128, and (20128 + 78) >> 8 gives 78, where the exact value is 78.43. 255 * 255 gives
    // exactly 255.
    std::uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// `source` (premultiplied) at coverage `m` (0..255) over `under` (premultiplied).
inline std::uint32_t Over(std::uint32_t under, std::uint32_t source, std::uint32_t m) {
    std::uint32_t sa = Mul255(source >> 24, m);
    std::uint32_t keep = 255 - sa;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        std::uint32_t s = Mul255((source >> shift) & 255, m);
        std::uint32_t u = Mul255((under >> shift) & 255, keep);
        // With truly premultiplied colors the sum cannot pass 255; the min matters for a source
        // whose channel exceeds its alpha, which would otherwise carry into the next channel.
        out |= std::min<std::uint32_t>(255, s + u) << shift;
    }
    return out;
}

// Solid source fast path: the source's channels already times m.
inline std::uint32_t OverScaled(std::uint32_t under, std::uint32_t scaled, std::uint32_t keep) {
    // Handles two channels per multiplication, each in its own 16-bit lane. The largest lane value
    // is 255 * 255 + 128 + 254 = 65407, so nothing spills into the neighbouring lane.
    std::uint32_t rb = (under & 0x00FF00FFu) * keep + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    std::uint32_t ga = ((under >> 8) & 0x00FF00FFu) * keep + 0x00800080u;
    // Not shifted back down: the results already sit in bits 8-15 and 24-31, where these two
    // channels belong.
    ga = (ga + ((ga >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    // A plain add without a clamp, so `scaled` must be premultiplied and `keep` must be 255 minus
    // its alpha; otherwise a channel could carry into the next.
    return (rb | ga) + scaled;
}

// Multiplies all four channels by m / 255 with the same lane arithmetic as OverScaled. Scaling
// alpha together with the colors keeps the pixel premultiplied, which is why erasing can use it
// directly.
inline std::uint32_t ScaleAll(std::uint32_t color, std::uint32_t m) {
    std::uint32_t rb = (color & 0x00FF00FFu) * m + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    std::uint32_t ga = ((color >> 8) & 0x00FF00FFu) * m + 0x00800080u;
    ga = (ga + ((ga >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ga;
}

// A square of grain values computed once in the constructor and then only read by PaperGrain.
struct GrainTable {
    std::array<std::uint8_t, GRAIN_SIZE * GRAIN_SIZE> values{};
    GrainTable() {
        // Value noise of two octaves over a tiling lattice: soft pits like drawing paper.
        std::uint32_t seed = 0x9E3779B9u;
        auto hash = [&](int x, int y, int period) {
            // Wrapping the lattice coordinates makes the pattern repeat without a seam: with
            // period 32, the neighbour at 32 hashes like the one at 0. Adding the period before
            // the second % also brings negative coordinates into range.
            std::uint32_t h = static_cast<std::uint32_t>((x % period + period) % period) * 73856093u ^
                              static_cast<std::uint32_t>((y % period + period) % period) * 19349663u ^ seed;
            h ^= h >> 13;
            h *= 0x5bd1e995u;
            h ^= h >> 15;
            return static_cast<float>(h & 1023) / 1023.0f;
        };
        auto noise = [&](float x, float y, int period) {
            int x0 = static_cast<int>(std::floor(x));
            int y0 = static_cast<int>(std::floor(y));
            float fx = x - static_cast<float>(x0);
            float fy = y - static_cast<float>(y0);
            // Smoothstep has zero slope at both ends, so the lattice lines do not show as creases.
            // A fraction of 0.25 becomes about 0.156, and 0.5 stays 0.5.
            fx = fx * fx * (3 - 2 * fx);
            fy = fy * fy * (3 - 2 * fy);
            float a = hash(x0, y0, period), b = hash(x0 + 1, y0, period);
            float c = hash(x0, y0 + 1, period), d = hash(x0 + 1, y0 + 1, period);
            return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
        };
        for (int y = 0; y < GRAIN_SIZE; ++y) {
            for (int x = 0; x < GRAIN_SIZE; ++x) {
                float v = 0.55f * noise(static_cast<float>(x) / 4, static_cast<float>(y) / 4, GRAIN_SIZE / 4) +
                          0.45f * noise(static_cast<float>(x) / 2, static_cast<float>(y) / 2, GRAIN_SIZE / 2);
                // Stretches the contrast before clamping: noise below about 0.13 becomes 0 and
                // noise above 0.8 becomes 255, while 0.5 gives 140.
                values[static_cast<std::size_t>(y * GRAIN_SIZE + x)] =
                    static_cast<std::uint8_t>(std::clamp(v * 1.5f - 0.2f, 0.0f, 1.0f) * 255);
            }
        }
    }
};

// Mul255 kept within 16 bits: the largest intermediate is 65153 + 254 = 65407, so the narrowing
// casts lose nothing.
inline std::uint16_t Mul255Short(std::uint16_t x, std::uint16_t y) {
    auto t = static_cast<std::uint16_t>(x * y + 128);
    return static_cast<std::uint16_t>((t + (t >> 8)) >> 8);
}

// out = color at coverage cover[i] over under, for n pixels of premultiplied bytes. Written byte by byte
// in 16-bit arithmetic so that the compiler turns it into vector code even without 32-bit vector multiplies.
void BlendSolidSpan(std::uint32_t* out, const std::uint32_t* under, const std::uint8_t* cover, int n,
                    const std::uint8_t* color4) {
    // The buffers hold one tile row, so n must not exceed TILE_SIZE. color4 must likewise hold the
    // color repeated for at least n pixels.
    alignas(16) std::uint8_t cover4[TILE_SIZE * 4];
    alignas(16) std::uint8_t keep4[TILE_SIZE * 4];
    // Byte 3 is the alpha only where the lowest byte comes first in memory.
    const std::uint16_t alpha = color4[3];
    auto* coverSpread = reinterpret_cast<std::uint32_t*>(cover4);
    auto* keepSpread = reinterpret_cast<std::uint32_t*>(keep4);
    for (int i = 0; i < n; ++i) {
        std::uint32_t v = cover[i];
        std::uint32_t k = 255u - Mul255Short(alpha, static_cast<std::uint16_t>(v));
        // Repeats the byte in all four channels, so 0x40 becomes 0x40404040 and the loop below can
        // treat every byte alike.
        v |= v << 8;
        k |= k << 8;
        coverSpread[i] = v | v << 16;
        keepSpread[i] = k | k << 16;
    }
    const auto* u = reinterpret_cast<const std::uint8_t*>(under);
    auto* o = reinterpret_cast<std::uint8_t*>(out);
    for (int j = 0; j < n * 4; ++j) {
        // The sum stays within a byte because the color is premultiplied: its share is at most 255
        // - keep and the share from below at most keep.
        o[j] = static_cast<std::uint8_t>(Mul255Short(color4[j], cover4[j]) + Mul255Short(u[j], keep4[j]));
    }
}

// One shared transparent tile, used as the starting picture when a stroke touches a tile that has
// no original.
const Tile& ZeroTile() {
    static const Tile zero = [] {
        Tile tile;
        tile.pixels.fill(0);
        return tile;
    }();
    return zero;
}

} // namespace

std::uint8_t PaperGrain(int column, int row) {
    static const GrainTable table;
    // The mask wraps coordinates in both directions: column 130 reads column 2, and -1 reads 127.
    return table.values[static_cast<std::size_t>((row & (GRAIN_SIZE - 1)) * GRAIN_SIZE + (column & (GRAIN_SIZE - 1)))];
}

// Makes one empty coverage slot per tile. The initialiser reads _layer, so _layer must be declared
// before _coverage in the class.
PaintCanvas::PaintCanvas(int size) : _layer(size), _coverage(static_cast<std::size_t>(_layer.tileCount())) {}

std::optional<std::pair<int, int>> PaintCanvas::PixelOf(Vector2 position) const {
    float half = static_cast<float>(size()) / 2;
    // Tested before the casts, since converting NaN or infinity to int is undefined.
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        return std::nullopt;
    }
    // Positions count from the canvas centre: at size 2048, x = -1024 is column 0 and x = 1024 is
    // already outside. floor matters just below zero, where a plain cast would turn -0.5 into
    // column 0.
    auto column = static_cast<int>(std::floor(position.x + half));
    auto row = static_cast<int>(std::floor(position.y + half));
    if (column < 0 || row < 0 || column >= size() || row >= size()) {
        return std::nullopt;
    }
    return std::pair{column, row};
}

// The inverse shift of PixelOf. A whole column and row give the pixel's corner; add 0.5 to each
// for its centre.
Vector2 PaintCanvas::PositionOf(float column, float row) const {
    float half = static_cast<float>(size()) / 2;
    return {column - half, row - half};
}

void PaintCanvas::BeginStroke() {
    // A stroke left open is finished first, so the new one starts without old coverage and with
    // its own step.
    if (_inStroke) {
        EndStroke();
    }
    _inStroke = true;
    _layer.BeginStep();
}

void PaintCanvas::EndStroke() {
    for (int index : _coverageUsed) {
        // Moving the buffer out leaves the slot null, which tells Coverage to supply a zeroed one
        // in the next stroke. The buffers go to a pool instead of being freed, so later strokes
        // need fewer allocations.
        _coveragePool.push_back(std::move(_coverage[static_cast<std::size_t>(index)]));
    }
    _coverageUsed.clear();
    _inStroke = false;
    _layer.EndStep();
}

void PaintCanvas::Clear(bool undoable) {
    bool stroking = _inStroke;
    // A running stroke is ended and begun again around the clear. Otherwise its coverage and its
    // starting pixels would outlive the clear, and the next dab could bring old paint back.
    if (stroking) {
        EndStroke();
    }
    if (undoable) {
        _layer.ClearAsStep();
    } else {
        _layer.Clear();
    }
    if (stroking) {
        BeginStroke();
    }
}

bool PaintCanvas::Undo() {
    bool stroking = _inStroke;
    // As in Clear, the stroke's step is closed before the layer is changed, and a fresh stroke
    // opens afterwards so that the pointer can go on painting.
    if (stroking) {
        EndStroke();
    }
    bool undone = _layer.Undo();
    if (stroking) {
        BeginStroke();
    }
    return undone;
}

// Gives the tile's coverage for the current stroke, creating it on the first touch. The reference
// holds until EndStroke moves the buffer to the pool.
std::array<std::uint8_t, TILE_PIXELS>& PaintCanvas::Coverage(int tileIndex) {
    auto& slot = _coverage[static_cast<std::size_t>(tileIndex)];
    if (!slot) {
        if (_coveragePool.empty()) {
            slot = std::make_unique<std::array<std::uint8_t, TILE_PIXELS>>();
        } else {
            slot = std::move(_coveragePool.back());
            _coveragePool.pop_back();
        }
        // A pooled buffer still holds the coverage of an earlier stroke. Recording the index only
        // here lists each tile once, so EndStroke never moves a slot twice.
        slot->fill(0);
        _coverageUsed.push_back(tileIndex);
    }
    return *slot;
}

// Clips the brush mask to the canvas, then works tile by tile and row by row. Within a tile it
// either blends straight onto the pixels or goes through the stroke's coverage map.
void PaintCanvas::StampDab(Vector2 position, float diameter, float opacity, Color color, const BrushShape& shape,
                           const PaintSource& source) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(diameter) || diameter <= 0) {
        return;
    }
    // Below a pixel a dab keeps its place but fades with its area, so thin lines thin out instead of vanishing.
    if (diameter < 1) {
        opacity *= diameter;
        diameter = 1;
    }
    // The scale runs to 256, not 255, so that full opacity keeps a full mask: 255 * 256 >> 8 is
    // 255, while 255 * 255 >> 8 would be 254.
    auto opacity256 = static_cast<std::uint32_t>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 256));
    if (opacity256 == 0) {
        return;
    }
    float half = static_cast<float>(size()) / 2;
    float px = position.x + half;
    float py = position.y + half;
    // Snaps the centre to quarter pixels, so one diameter and hardness need at most 4 x 4 masks.
    // 10.37 becomes 10.25, which is cell 10 with offset 1; 10.9 becomes 11.0, which is cell 11
    // with offset 0.
    float quarterX = std::round(px * 4) / 4;
    float quarterY = std::round(py * 4) / 4;
    int cellX = static_cast<int>(std::floor(quarterX));
    int cellY = static_cast<int>(std::floor(quarterY));
    const DabMask& mask =
        _masks.Get(diameter, shape.hardness, static_cast<int>((quarterX - static_cast<float>(cellX)) * 4),
                   static_cast<int>((quarterY - static_cast<float>(cellY)) * 4));
    // Mask pixel (i, j) lies at canvas pixel (originX + i, originY + j).
    int originX = cellX - mask.size / 2;
    int originY = cellY - mask.size / 2;
    int x0 = std::max(0, originX), y0 = std::max(0, originY);
    int x1 = std::min(size(), originX + mask.size), y1 = std::min(size(), originY + mask.size);
    if (x0 >= x1 || y0 >= y1) {
        return;
    }

    bool erase = shape.blend == BlendKind::Erase;
    bool buildUp = shape.blend == BlendKind::BuildUp;
    PaintSource solid = source;
    // Unless the brush uses a texture and the source really is one, the `color` argument decides,
    // even over a solid source's own color. The erase branches below read no color at all.
    if (!shape.usesTexture || source.IsSolid()) {
        solid = erase ? PaintSource::Transparent() : PaintSource::Solid(color);
    }
    bool isSolid = solid.kind == PaintSource::Kind::Solid;
    auto grain256 = static_cast<std::uint32_t>(std::lround(std::clamp(shape.grain, 0.0f, 1.0f) * 256));
    int tilesPerRow = _layer.tilesPerRow();
    alignas(16) std::uint8_t color4[TILE_SIZE * 4];
    // Repeats the color across a whole tile row, the layout BlendSolidSpan expects.
    for (int i = 0; i < TILE_SIZE; ++i) {
        std::memcpy(color4 + i * 4, &solid.color, 4);
    }

    for (int ty = y0 / TILE_SIZE; ty <= (y1 - 1) / TILE_SIZE; ++ty) {
        for (int tx = x0 / TILE_SIZE; tx <= (x1 - 1) / TILE_SIZE; ++tx) {
            int tileIndex = ty * tilesPerRow + tx;
            int bx0 = std::max(x0, tx * TILE_SIZE), bx1 = std::min(x1, (tx + 1) * TILE_SIZE);
            int by0 = std::max(y0, ty * TILE_SIZE), by1 = std::min(y1, (ty + 1) * TILE_SIZE);
            const Tile* original = buildUp ? nullptr : _layer.StepOriginal(tileIndex);
            Tile& tile = _layer.Writable(tileIndex);
            if (!buildUp && !_inStroke) {
                original = nullptr; // a lone dab outside a stroke blends on what is there
            }
            // This pointer selects the path for the rows below: null means blending on the current
            // pixels, non-null means the stroke's highest-coverage rule.
            std::uint8_t* coverage = (!buildUp && _inStroke) ? Coverage(tileIndex).data() : nullptr;
            if (coverage && !original) {
                original = &ZeroTile();
            }
            for (int y = by0; y < by1; ++y) {
                int maskRow = y - originY;
                // Each mask row stores the range of columns worth visiting; it is clipped again to
                // the part inside this tile.
                int spanStart = originX + mask.spanStart[static_cast<std::size_t>(maskRow)];
                int spanEnd = originX + mask.spanEnd[static_cast<std::size_t>(maskRow)];
                int sx0 = std::max(bx0, spanStart), sx1 = std::min(bx1, spanEnd);
                if (sx0 >= sx1) {
                    continue;
                }
                // The offset of -originX lets the mask be indexed by canvas column: with originX
                // 100, x = 103 reads mask column 3. tileRow shifts the tile pointers in the same
                // way, so every loop below shares one x.
                const std::uint8_t* maskPixels =
                    mask.coverage.data() + static_cast<std::size_t>(maskRow * mask.size - originX);
                int tileRow = (y - ty * TILE_SIZE) * TILE_SIZE - tx * TILE_SIZE;
                std::uint32_t* out = tile.pixels.data() + tileRow;
                if (!coverage) {
                    // Build-up: every dab blends on what is there.
                    for (int x = sx0; x < sx1; ++x) {
                        std::uint32_t m = (maskPixels[x] * opacity256) >> 8;
                        if (grain256) {
                            // Grain weakens the dab where the paper value is low. At full strength
                            // the factor is the paper value itself; at half strength (128) a value
                            // of 55 gives 255 - (200 * 128 >> 8) = 155.
                            m = Mul255(m, 255 - (((255 - PaperGrain(x, y)) * grain256) >> 8));
                        }
                        if (m == 0) {
                            continue;
                        }
                        if (erase) {
                            out[x] = ScaleAll(out[x], 255 - m);
                        } else if (isSolid) {
                            std::uint32_t scaled = ScaleAll(solid.color, m);
                            out[x] = OverScaled(out[x], scaled, 255 - (scaled >> 24));
                        } else {
                            out[x] = Over(out[x], solid.At(x, y), m);
                        }
                    }
                    continue;
                }
                // A stroke keeps each pixel's highest coverage and blends once from the stroke's start, so
                // overlapping dabs never darken. The first pass (branch-free, vectorised) raises the coverage;
                // the span is blended again only when something rose.
                std::uint8_t* cover = coverage + tileRow;
                const std::uint32_t* under = original->pixels.data() + tileRow;
                std::uint8_t rose[TILE_SIZE];
                // Shifted so that it too is indexed by canvas column. An entry is nonzero exactly
                // where the coverage rose, since high ^ old is 0 when they are equal.
                std::uint8_t* raised = rose - sx0;
                if (grain256) {
                    for (int x = sx0; x < sx1; ++x) {
                        std::uint32_t m = (maskPixels[x] * opacity256) >> 8;
                        m = Mul255(m, 255 - (((255 - PaperGrain(x, y)) * grain256) >> 8));
                        std::uint32_t old = cover[x];
                        std::uint32_t high = m > old ? m : old;
                        raised[x] = static_cast<std::uint8_t>(high ^ old);
                        cover[x] = static_cast<std::uint8_t>(high);
                    }
                } else {
                    // The largest product is 255 * 256 = 65280, which still fits in 16 bits.
                    const auto opacity16 = static_cast<std::uint16_t>(opacity256);
                    for (int x = sx0; x < sx1; ++x) {
                        // 16-bit products: SSE2 has them as vector instructions.
                        auto m = static_cast<std::uint8_t>(static_cast<std::uint16_t>(maskPixels[x] * opacity16) >> 8);
                        std::uint8_t old = cover[x];
                        std::uint8_t high = m > old ? m : old;
                        raised[x] = static_cast<std::uint8_t>(high ^ old);
                        cover[x] = high;
                    }
                }
                // Blend again only the pixels between the first and the last that rose.
                while (sx0 < sx1 && !raised[sx0]) {
                    ++sx0;
                }
                while (sx1 > sx0 && !raised[sx1 - 1]) {
                    --sx1;
                }
                if (sx0 >= sx1) {
                    continue;
                }
                // Blending from `under` makes the result depend only on the highest coverage: two
                // dabs at 128 leave 128, not the darker sum of both. Pixels inside the span that
                // did not rise are therefore simply rewritten with the same value while the paint
                // stays the same.
                if (erase) {
                    for (int x = sx0; x < sx1; ++x) {
                        out[x] = ScaleAll(under[x], 255u - cover[x]);
                    }
                } else if (isSolid) {
                    BlendSolidSpan(out + sx0, under + sx0, cover + sx0, sx1 - sx0, color4);
                } else {
                    for (int x = sx0; x < sx1; ++x) {
                        out[x] = Over(under[x], solid.At(x, y), cover[x]);
                    }
                }
            }
        }
    }
}

bool PaintCanvas::Fill(Vector2 position, const PaintSource& source, int tolerance) {
    auto pixel = PixelOf(position);
    if (!pixel) {
        return false;
    }
    // A region map of another size could not be indexed by canvas pixel, so it is passed over for
    // the flood fill. The tolerance plays no part when regions are used.
    if (_regions && _regions->size() == size()) {
        return FillRegion(_regions->LabelAt(pixel->first, pixel->second), source);
    }
    return FillSimilar(pixel->first, pixel->second, source, tolerance);
}

bool PaintCanvas::FillRegion(std::uint32_t label, const PaintSource& source) {
    if (!_regions || label >= static_cast<std::uint32_t>(_regions->regionCount())) {
        return false;
    }
    // Inside an open step, such as a running stroke, the fill becomes part of that step; otherwise
    // it forms one of its own, closed at the end.
    bool ownStep = !_layer.StepOpen();
    if (ownStep) {
        _layer.BeginStep();
    }
    int tilesPerRow = _layer.tilesPerRow();
    bool solid = source.kind == PaintSource::Kind::Solid;
    for (int tileIndex : _regions->region(label).tiles) {
        int tx = tileIndex % tilesPerRow, ty = tileIndex / tilesPerRow;
        // When one label covers the whole tile and the paint is solid, the tile is set in a single
        // call without visiting its pixels.
        bool whole = _regions->TileLabel(tileIndex) == label;
        if (whole && solid) {
            _layer.SetSolid(tileIndex, source.color);
            continue;
        }
        // `whole` means every pixel gets overwritten, so the old content is not needed. That is
        // why the blend below starts from 0 instead of out[x] in that case.
        Tile& tile = _layer.Writable(tileIndex, whole);
        for (int y = 0; y < TILE_SIZE; ++y) {
            int row = ty * TILE_SIZE + y;
            const std::uint32_t* labels = _regions->LabelRow(row) + tx * TILE_SIZE;
            std::uint32_t* out = tile.pixels.data() + y * TILE_SIZE;
            if (solid) {
                for (int x = 0; x < TILE_SIZE; ++x) {
                    out[x] = labels[x] == label ? source.color : out[x];
                }
            } else {
                for (int x = 0; x < TILE_SIZE; ++x) {
                    if (labels[x] == label) {
                        out[x] = Over(whole ? 0u : out[x], source.At(tx * TILE_SIZE + x, row), 255);
                    }
                }
            }
        }
    }
    if (ownStep) {
        _layer.EndStep();
    }
    return true;
}

// A scanline flood fill: it marks the connected area in a byte map, then paints the marked pixels
// and a soft rim tile by tile.
bool PaintCanvas::FillSimilar(int column, int row, const PaintSource& source, int tolerance) {
    if (column < 0 || row < 0 || column >= size() || row >= size()) {
        return false;
    }
    bool ownStep = !_layer.StepOpen();
    if (ownStep) {
        _layer.BeginStep();
    }
    const int n = size();
    std::uint32_t seed = _layer.Pixel(column, row);
    auto similar = [&](std::uint32_t c) {
        for (int shift = 0; shift < 32; shift += 8) {
            int d = static_cast<int>((c >> shift) & 255) - static_cast<int>((seed >> shift) & 255);
            // Each channel, alpha included, is compared with the start pixel and not with its
            // neighbour, so a gradient cannot lead the fill ever further away. With a start value
            // of 100 and tolerance 10, 90 to 110 match.
            if (std::abs(d) > tolerance) {
                return false;
            }
        }
        return true;
    };
    // Decide the area first on the unchanged layer, then paint it, so a fill with a similar color still ends.
    std::vector<std::uint8_t> inside(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0);
    auto at = [n](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(n) + static_cast<std::size_t>(x);
    };
    std::vector<std::pair<int, int>> stack{{column, row}};
    while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        // A pixel may have been covered by another run after it was pushed, so it is tested again
        // when popped.
        if (inside[at(x, y)] || !similar(_layer.Pixel(x, y))) {
            continue;
        }
        int left = x, right = x;
        while (left > 0 && !inside[at(left - 1, y)] && similar(_layer.Pixel(left - 1, y))) {
            --left;
        }
        while (right + 1 < n && !inside[at(right + 1, y)] && similar(_layer.Pixel(right + 1, y))) {
            ++right;
        }
        std::memset(&inside[at(left, y)], 1, static_cast<std::size_t>(right - left + 1));
        // Only the rows directly above and below are searched, within the run's own columns, so
        // the fill does not slip through diagonal gaps.
        for (int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= n) {
                continue;
            }
            bool inRun = false;
            for (int cx = left; cx <= right; ++cx) {
                bool open = !inside[at(cx, ny)] && similar(_layer.Pixel(cx, ny));
                // Pushes one start point per open stretch, not one per pixel: open, open, closed,
                // open gives two entries. This keeps the stack small.
                if (open && !inRun) {
                    stack.emplace_back(cx, ny);
                }
                inRun = open;
            }
        }
    }
    // The area grown by one pixel takes the paint at half strength: it covers the soft rim of strokes.
    int tilesPerRow = _layer.tilesPerRow();
    for (int ty = 0; ty < tilesPerRow; ++ty) {
        for (int tx = 0; tx < tilesPerRow; ++tx) {
            bool any = false;
            // Looks one pixel past the tile's borders, because a tile with no marked pixel of its
            // own may still receive the rim. Tiles with neither are never made writable.
            for (int y = std::max(0, ty * TILE_SIZE - 1); y < std::min(n, (ty + 1) * TILE_SIZE + 1) && !any; ++y) {
                for (int x = std::max(0, tx * TILE_SIZE - 1); x < std::min(n, (tx + 1) * TILE_SIZE + 1); ++x) {
                    if (inside[at(x, y)]) {
                        any = true;
                        break;
                    }
                }
            }
            if (!any) {
                continue;
            }
            Tile& tile = _layer.Writable(ty * tilesPerRow + tx);
            for (int y = 0; y < TILE_SIZE; ++y) {
                int cy = ty * TILE_SIZE + y;
                for (int x = 0; x < TILE_SIZE; ++x) {
                    int cx = tx * TILE_SIZE + x;
                    std::uint32_t& out = tile.pixels[static_cast<std::size_t>(y * TILE_SIZE + x)];
                    if (inside[at(cx, cy)]) {
                        out = Over(out, source.At(cx, cy), 255);
                        continue;
                    }
                    // Tests the marks and not the painted pixels, so the order of painting has no
                    // effect, and a pixel with several marked neighbours still gets the
                    // half-strength paint once.
                    bool edge = (cx > 0 && inside[at(cx - 1, cy)]) || (cx + 1 < n && inside[at(cx + 1, cy)]) ||
                                (cy > 0 && inside[at(cx, cy - 1)]) || (cy + 1 < n && inside[at(cx, cy + 1)]);
                    if (edge) {
                        out = Over(out, source.At(cx, cy), 128);
                    }
                }
            }
        }
    }
    if (ownStep) {
        _layer.EndStep();
    }
    return true;
}

} // namespace Platform::Paint
