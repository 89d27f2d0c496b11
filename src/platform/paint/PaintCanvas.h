#pragma once
// PaintCanvas: the pixels of the painted layer and what changes them: dabs of strokes, bucket fills, clear
// and undo. No engine objects; the canvas controller puts it on screen and the benchmarks use it bare.
//
// Positions are canvas units centred on the origin: column = floor(x) + size / 2, row = floor(y) + size / 2
// (row 0 at the bottom).

#include "platform/core/Vector2.h"
#include "platform/paint/Brush.h"
#include "platform/paint/DabMask.h"
#include "platform/paint/PaintLayer.h"
#include "platform/paint/PaintSource.h"
#include "platform/paint/RegionMap.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace Platform::Paint {

class PaintCanvas {
public:
    static constexpr int DEFAULT_TOLERANCE = 40;

    explicit PaintCanvas(int size = 2048);

    int size() const { return _layer.size(); }
    PaintLayer& layer() { return _layer; }
    const PaintLayer& layer() const { return _layer; }
    // Column and row of a canvas position; nullopt outside the canvas.
    std::optional<std::pair<int, int>> PixelOf(Vector2 position) const;
    Vector2 PositionOf(float column, float row) const;

    // --- strokes: one undo step each
    void BeginStroke();
    void EndStroke();
    // One dab centred at `position` (canvas units), `diameter` pixels across.
    void StampDab(Vector2 position, float diameter, float opacity, Color color, const BrushShape& shape,
                  const PaintSource& source);

    // --- fills
    void SetRegionMap(std::shared_ptr<const RegionMap> regions) { _regions = std::move(regions); }
    const std::shared_ptr<const RegionMap>& regionMap() const { return _regions; }
    // Fills the region under `position` (or, without a region map, the area of similar color on the painted
    // layer). False when the position is off the canvas.
    bool Fill(Vector2 position, const PaintSource& source, int tolerance = DEFAULT_TOLERANCE);
    bool FillRegion(std::uint32_t label, const PaintSource& source);
    bool FillSimilar(int column, int row, const PaintSource& source, int tolerance);

    // Both may come in the middle of a stroke (a button pressed with another finger): the stroke goes on
    // from the new picture as a new undo step.
    // `undoable`: the clear is one undo step; otherwise the history goes with the picture.
    void Clear(bool undoable = false);
    bool Undo();

private:
    std::array<std::uint8_t, TILE_PIXELS>& Coverage(int tileIndex);

    PaintLayer _layer;
    std::shared_ptr<const RegionMap> _regions;
    DabMaskCache _masks;
    // Per tile, the highest coverage the open stroke has put there.
    std::vector<std::unique_ptr<std::array<std::uint8_t, TILE_PIXELS>>> _coverage;
    std::vector<int> _coverageUsed;
    std::vector<std::unique_ptr<std::array<std::uint8_t, TILE_PIXELS>>> _coveragePool;
    bool _inStroke = false;
};

// The paper grain, a tiling 128 x 128 field of 0..255 (darker where the paper has pits).
std::uint8_t PaperGrain(int column, int row);

} // namespace Platform::Paint
