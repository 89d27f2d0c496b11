/*
 * Keeps the picture as reference-counted tiles and swaps pointers instead of pixels where it can.
 * Writable, SetSolid and ClearAsStep call Record before they change a tile, which puts the old
 * pointer in the open step; EndStep moves that step to the history and Undo puts its pointers
 * back. The step's extra reference is what makes Writable copy a tile instead of changing the old
 * picture. Changes made while no step is open are not recorded, so Undo cannot bring them back.
 */
#include "platform/paint/PaintLayer.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace Platform::Paint {

// The size is rounded down to whole tiles, with one tile as the minimum: 2048 gives 32 tiles per
// row, 100 gives a size of 64. _size and _tilesPerRow must stay declared before the vectors, whose
// initializers call tileCount().
PaintLayer::PaintLayer(int size)
    : _size(std::max(TILE_SIZE, size / TILE_SIZE * TILE_SIZE)), _tilesPerRow(_size / TILE_SIZE),
      _tiles(static_cast<std::size_t>(tileCount())), _openSlot(static_cast<std::size_t>(tileCount()), -1),
      _dirty(static_cast<std::size_t>(tileCount())) {}

std::uint32_t PaintLayer::Pixel(int column, int row) const {
    if (column < 0 || row < 0 || column >= _size || row >= _size) {
        return 0;
    }
    const Tile* tile = Read(TileIndexOf(column, row, _tilesPerRow));
    return tile ? tile->pixels[static_cast<std::size_t>((row % TILE_SIZE) * TILE_SIZE + column % TILE_SIZE)] : 0;
}

void PaintLayer::Record(int index) {
    auto slot = static_cast<std::size_t>(index);
    TilePtr& tile = _tiles[slot];
    // Only the first touch in a step is kept; later ones would store a half-changed tile as the
    // original.
    if (_stepOpen && _openSlot[slot] < 0) {
        _openSlot[slot] = static_cast<int>(_open.tiles.size());
        // Missing and shared solid tiles add no bytes, so a step made only of them weighs nothing
        // against the byte limit.
        if (tile && !tile->sharedSolid) {
            _open.bytes += sizeof(Tile);
        }
        _open.tiles.emplace_back(index, tile);
    }
}

void PaintLayer::SetSolid(int index, std::uint32_t color) {
    constexpr std::size_t MAX_SOLID_COLORS = 32;
    Record(index);
    auto it = std::find_if(_solidTiles.begin(), _solidTiles.end(), [color](const auto& e) { return e.first == color; });
    if (it == _solidTiles.end()) {
        // The color added first leaves the cache. Layer and history tiles that use it stay alive
        // through their own pointers.
        if (_solidTiles.size() >= MAX_SOLID_COLORS) {
            _solidTiles.erase(_solidTiles.begin());
        }
        auto tile = std::make_shared_for_overwrite<Tile>();
        tile->pixels.fill(color);
        tile->sharedSolid = true;
        _solidTiles.emplace_back(color, std::move(tile));
        it = _solidTiles.end() - 1;
    }
    _tiles[static_cast<std::size_t>(index)] = it->second;
    MarkDirty(index);
}

Tile& PaintLayer::Writable(int index, bool overwriteAll) {
    auto slot = static_cast<std::size_t>(index);
    TilePtr& tile = _tiles[slot];
    // This has to come before the use_count test: recording adds a reference, so a tile's first
    // write in a step makes a copy.
    Record(index);
    // Shared with the history or a save snapshot: give this layer its own copy.
    if (!tile || tile.use_count() > 1) {
        auto fresh = std::make_shared_for_overwrite<Tile>();
        fresh->sharedSolid = false;
        if (overwriteAll) {
            // The caller writes every pixel.
        } else if (tile) {
            fresh->pixels = tile->pixels;
        } else {
            fresh->pixels.fill(0);
        }
        tile = std::move(fresh);
    }
    MarkDirty(index);
    return *tile;
}

const Tile* PaintLayer::StepOriginal(int index) const {
    auto slot = static_cast<std::size_t>(index);
    // The recorded pointer may be nullptr, which means the tile was transparent when the step
    // began.
    if (_stepOpen && _openSlot[slot] >= 0) {
        return _open.tiles[static_cast<std::size_t>(_openSlot[slot])].second.get();
    }
    return _tiles[slot].get();
}

TileSnapshot PaintLayer::Snapshot() const {
    return TileSnapshot(_tiles.begin(), _tiles.end());
}

void PaintLayer::Replace(std::vector<TilePtr> tiles) {
    // A short list is padded with nullptr, so Clear can pass an empty one to make everything
    // transparent.
    tiles.resize(_tiles.size());
    _tiles = std::move(tiles);
    _steps.clear();
    _open = {};
    _stepOpen = false;
    std::fill(_openSlot.begin(), _openSlot.end(), -1);
    _historyBytes = 0;
    for (int i = 0; i < tileCount(); ++i) {
        MarkDirty(i);
    }
}

void PaintLayer::Clear() {
    Replace({});
}

void PaintLayer::ClearAsStep() {
    BeginStep();
    for (int index = 0; index < tileCount(); ++index) {
        // Tiles that are already transparent are skipped, so clearing an empty layer leaves no
        // undo step.
        if (_tiles[static_cast<std::size_t>(index)]) {
            Record(index);
            _tiles[static_cast<std::size_t>(index)].reset();
            MarkDirty(index);
        }
    }
    EndStep();
}

void PaintLayer::BeginStep() {
    if (_stepOpen) {
        EndStep();
    }
    _stepOpen = true;
}

void PaintLayer::EndStep() {
    if (!_stepOpen) {
        return;
    }
    _stepOpen = false;
    // Only the slots this step used are reset, which spares a pass over the whole tile table at
    // the end of each stroke.
    for (const auto& entry : _open.tiles) {
        _openSlot[static_cast<std::size_t>(entry.first)] = -1;
    }
    // A step that touched nothing is dropped, so one Undo always matches a visible entry in the
    // history.
    if (!_open.tiles.empty()) {
        _historyBytes += _open.bytes;
        _steps.push_back(std::move(_open));
        Trim();
    }
    _open = {};
}

bool PaintLayer::Undo() {
    // Closing the open step first makes it the one taken back, provided it changed something and
    // survived Trim.
    if (_stepOpen) {
        EndStep();
    }
    if (_steps.empty()) {
        return false;
    }
    Step step = std::move(_steps.back());
    _steps.pop_back();
    _historyBytes -= step.bytes;
    for (auto& [index, tile] : step.tiles) {
        _tiles[static_cast<std::size_t>(index)] = std::move(tile);
        MarkDirty(index);
    }
    return true;
}

void PaintLayer::SetHistoryLimits(std::size_t maxBytes, int maxSteps) {
    _maxHistoryBytes = maxBytes;
    _maxSteps = std::max(1, maxSteps);
    Trim();
}

void PaintLayer::Trim() {
    // Oldest steps go first. A single step above the byte limit is dropped too, which can leave
    // the history empty.
    while (!_steps.empty() && (_historyBytes > _maxHistoryBytes || static_cast<int>(_steps.size()) > _maxSteps)) {
        _historyBytes -= _steps.front().bytes;
        _steps.pop_front();
    }
}

void PaintLayer::MarkDirty(int index) {
    auto slot = static_cast<std::size_t>(index);
    // The flag keeps an index from entering the list twice, however often its tile changes between
    // two TakeDirty calls.
    if (!_dirty[slot]) {
        _dirty[slot] = 1;
        _dirtyList.push_back(index);
    }
}

std::vector<int> PaintLayer::TakeDirty() {
    for (int index : _dirtyList) {
        _dirty[static_cast<std::size_t>(index)] = 0;
    }
    return std::exchange(_dirtyList, {});
}

} // namespace Platform::Paint
