#pragma once
// PaintLayer: the painted layer as 64 x 64 tiles of premultiplied RGBA (one uint32 per pixel, bytes r, g, b, a).
// Pixels are addressed by column and row with row 0 at the bottom (canvas y up). A missing tile is transparent.
//
// Tiles are shared and copied on write, which makes three things cheap:
//  - undo: a step keeps the tiles as they were before it first touched them (only the changed tiles);
//  - saving: a snapshot is a copy of the tile pointers, taken on the frame and read on a worker;
//  - stroke compositing: a stroke blends against the tiles of its start, so dabs never build up.
//
// Index: tiles · steps and undo · dirty tiles.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace Platform::Paint {

constexpr int TILE_SIZE = 64;
constexpr int TILE_PIXELS = TILE_SIZE * TILE_SIZE;

struct Tile {
    std::array<std::uint32_t, TILE_PIXELS> pixels; // row 0 at the bottom
    // One solid tile stands for many places (SetSolid); the history does not count it.
    bool sharedSolid = false;
};
using TilePtr = std::shared_ptr<Tile>;
using TileSnapshot = std::vector<std::shared_ptr<const Tile>>;

constexpr std::uint32_t PackRgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return std::uint32_t{r} | (std::uint32_t{g} << 8) | (std::uint32_t{b} << 16) | (std::uint32_t{a} << 24);
}

class PaintLayer {
public:
    // Forty strokes of a child's size fit easily; the cap keeps a page that is scribbled over again and again
    // to the memory of a small phone. It is above a whole 2048 canvas (16.8 MB), so clearing a fully painted
    // page can still be undone.
    static constexpr std::size_t DEFAULT_HISTORY_BYTES = std::size_t{20} * 1024 * 1024;
    static constexpr int DEFAULT_MAX_STEPS = 40;

    // `size` pixels square, a multiple of TILE_SIZE.
    explicit PaintLayer(int size);

    int size() const { return _size; }
    int tilesPerRow() const { return _tilesPerRow; }
    int tileCount() const { return _tilesPerRow * _tilesPerRow; }
    static int TileIndexOf(int column, int row, int tilesPerRow) {
        return (row / TILE_SIZE) * tilesPerRow + column / TILE_SIZE;
    }

    // --- tiles
    // nullptr for a transparent tile.
    const Tile* Read(int index) const { return _tiles[static_cast<std::size_t>(index)].get(); }
    std::uint32_t Pixel(int column, int row) const;
    // The tile made private to this layer (copied when shared, zeroed when missing), recorded in the open
    // step and marked dirty. `overwriteAll` skips the copy when the caller writes every pixel.
    Tile& Writable(int index, bool overwriteAll = false);
    // The tile as it was when the open step began (the current one when no step is open).
    const Tile* StepOriginal(int index) const;
    // Makes a tile one solid color by sharing a cached tile of that color (whole-tile fills cost no pixels,
    // and neither does their undo). Recorded and marked dirty like Writable.
    void SetSolid(int index, std::uint32_t color);
    // Copies of the tile pointers, for a worker to read.
    TileSnapshot Snapshot() const;
    // Replaces every tile (restoring a saved picture); forgets the history.
    void Replace(std::vector<TilePtr> tiles);
    // Everything transparent; forgets the history.
    void Clear();
    // Everything transparent as one undo step: one Undo brings the picture back (free coloring).
    void ClearAsStep();

    // --- steps and undo
    void BeginStep();
    void EndStep();
    bool StepOpen() const { return _stepOpen; }
    // Puts back the tiles of the last step; false when there is none.
    bool Undo();
    int StepCount() const { return static_cast<int>(_steps.size()); }
    // Bytes of tiles held only for undo.
    std::size_t HistoryBytes() const { return _historyBytes; }
    void SetHistoryLimits(std::size_t maxBytes, int maxSteps);

    // --- dirty tiles (changed since the last TakeDirty)
    std::vector<int> TakeDirty();
    bool HasDirty() const { return !_dirtyList.empty(); }

private:
    struct Step {
        std::vector<std::pair<int, TilePtr>> tiles; // index, tile before the step (nullptr: transparent)
        std::size_t bytes = 0;
    };
    void MarkDirty(int index);
    void Record(int index);
    void Trim();

    int _size;
    int _tilesPerRow;
    std::vector<TilePtr> _tiles;
    std::deque<Step> _steps;
    Step _open;
    std::vector<int> _openSlot; // per tile: its entry in the open step, -1 when not recorded
    bool _stepOpen = false;
    std::size_t _historyBytes = 0;
    std::size_t _maxHistoryBytes = DEFAULT_HISTORY_BYTES;
    int _maxSteps = DEFAULT_MAX_STEPS;
    std::vector<std::uint8_t> _dirty;
    std::vector<int> _dirtyList;
    std::vector<std::pair<std::uint32_t, TilePtr>> _solidTiles; // recently used colors
};

} // namespace Platform::Paint
