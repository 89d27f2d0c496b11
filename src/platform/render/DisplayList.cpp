#include "platform/render/DisplayList.h"

#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace Platform {
namespace {

// Beyond this many separate regions the changed boxes are gathered on a grid of cells (a burst of
// particles over the page would otherwise be drawn as the box around all of them).
constexpr std::size_t MAX_REGIONS = 8;
constexpr int CELL = 64;
// Beyond this many regions of cells (or this share of the whole) one region costs less than the passes.
constexpr std::size_t MAX_CELL_REGIONS = 48;
constexpr double WHOLE_SHARE = 0.6;
// Regions closer than this are drawn as one: a band pass has a cost of its own.
constexpr int NEAR = 16;
// Past any target; keeps the casts to int defined.
constexpr float LIMIT = 1e8f;

bool SameQuad(const QuadDraw& a, const QuadDraw& b) {
    return a.origin == b.origin && a.axisU == b.axisU && a.axisV == b.axisV && a.u0 == b.u0 && a.v0 == b.v0 &&
           a.u1 == b.u1 && a.v1 == b.v1 && a.tint == b.tint && a.blend == b.blend;
}

long long Area(RectInt r) {
    return r.Empty() ? 0 : static_cast<long long>(r.width) * r.height;
}

bool Near(RectInt a, RectInt b) {
    RectInt grown{a.x - NEAR, a.y - NEAR, a.width + 2 * NEAR, a.height + 2 * NEAR};
    return !RectInt::Intersect(grown, b).Empty();
}

// Adds `box` to `regions`, joining every region it touches or nears.
void AddRegion(std::vector<RectInt>& regions, RectInt box) {
    bool joined = true;
    while (joined) {
        joined = false;
        for (std::size_t i = 0; i < regions.size(); ++i) {
            if (Near(regions[i], box)) {
                box = RectInt::Union(box, regions[i]);
                regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(i));
                joined = true;
                break;
            }
        }
    }
    regions.push_back(box);
}

// The target pixels that can show texels of `texels` (rows top first) through `quad`: the texels grown by
// one on each side (a bilinear sample reads its neighbours; the slack covers the rasterizer's rounding),
// mapped to the target, grown by a pixel. nullopt for a quad without extent in the source.
std::optional<RectInt> TargetBoxOf(const QuadDraw& quad, RectInt texels) {
    float du = quad.u1 - quad.u0;
    float dv = quad.v1 - quad.v0;
    if (std::abs(du) < 1e-6f || std::abs(dv) < 1e-6f) {
        return std::nullopt;
    }
    float s[2] = {(static_cast<float>(texels.x - 1) - quad.u0) / du,
                  (static_cast<float>(texels.xMax() + 1) - quad.u0) / du};
    float t[2] = {(static_cast<float>(texels.y - 1) - quad.v0) / dv,
                  (static_cast<float>(texels.yMax() + 1) - quad.v0) / dv};
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (float a : s) {
        for (float b : t) {
            Vector2 p = quad.origin + quad.axisU * a + quad.axisV * b;
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) {
        return std::nullopt;
    }
    auto low = [](float v) { return static_cast<int>(std::floor(std::clamp(v, -LIMIT, LIMIT))) - 1; };
    auto high = [](float v) { return static_cast<int>(std::ceil(std::clamp(v, -LIMIT, LIMIT))) + 1; };
    RectInt box{low(minX), low(minY), 0, 0};
    box.width = high(maxX) - box.x;
    box.height = high(maxY) - box.y;
    return box;
}

// The cells of `whole` that `boxes` touch, as rectangles in `out`: the runs of touched cells on each row of
// cells, a run joined to the one above it when both span the same columns.
void CellRegions(const std::vector<RectInt>& boxes, RectInt whole, std::vector<std::uint8_t>& touched,
                 std::vector<RectInt>& out) {
    const int columns = (whole.width + CELL - 1) / CELL;
    const int rows = (whole.height + CELL - 1) / CELL;
    touched.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0);
    for (const RectInt& box : boxes) {
        int c0 = (box.x - whole.x) / CELL, c1 = (box.xMax() - 1 - whole.x) / CELL;
        int r0 = (box.y - whole.y) / CELL, r1 = (box.yMax() - 1 - whole.y) / CELL;
        for (int r = r0; r <= r1; ++r) {
            std::fill_n(touched.begin() + static_cast<std::ptrdiff_t>(r) * columns + c0, c1 - c0 + 1, 1);
        }
    }
    out.clear(); // in cells until the end
    for (int r = 0; r < rows; ++r) {
        const std::uint8_t* row = touched.data() + static_cast<std::ptrdiff_t>(r) * columns;
        for (int c = 0; c < columns;) {
            if (!row[c]) {
                ++c;
                continue;
            }
            int from = c;
            while (c < columns && row[c]) {
                ++c;
            }
            auto same = std::find_if(out.begin(), out.end(), [&](const RectInt& run) {
                return run.x == from && run.width == c - from && run.yMax() == r;
            });
            if (same != out.end()) {
                ++same->height;
            } else {
                out.push_back({from, r, c - from, 1});
            }
        }
    }
    for (RectInt& run : out) {
        run = RectInt::Intersect({whole.x + run.x * CELL, whole.y + run.y * CELL, run.width * CELL, run.height * CELL},
                                 whole);
    }
}

// The band workers read the last frame's commands, so other cores hold copies of those cache lines and
// every store of the next recording would wait for them one by one. Overwriting the lines in one sweep
// first takes them back many at a time, for a fraction of that.
template <typename T> void ClaimAndClear(std::vector<T>& items) {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    std::size_t bytes = items.size() * sizeof(T);
    items.clear();
    if (bytes > 0) {
        std::memset(static_cast<void*>(items.data()), 0, bytes);
    }
}

} // namespace

void DisplayList::Reset() {
    ClaimAndClear(_commands);
    _stamps.clear();
    ClaimAndClear(_bounds);
    ClaimAndClear(_textures);
}

void DisplayList::AddFill(RectInt clip, Color color) {
    DrawCommand command;
    command.clip = clip;
    command.fill = color;
    _commands.push_back(command);
    _stamps.push_back(0);
    _bounds.push_back(clip);
    _textures.push_back(nullptr);
}

void DisplayList::AddQuad(RectInt clip, const BatchQuad& quad, std::uint64_t stamp, const Texture* texture) {
    DrawCommand command;
    command.clip = clip;
    command.source = quad.source;
    command.filter = quad.filter;
    command.quad = quad.quad;
    if (quad.source) {
        const QuadDraw& q = quad.quad;
        if (_rim.source != quad.source || _rim.stamp != stamp || _rim.u0 != q.u0 || _rim.v0 != q.v0 ||
            _rim.u1 != q.u1 || _rim.v1 != q.v1) {
            _rim = {quad.source, stamp, q.u0, q.v0, q.u1, q.v1, Rasterizer::ClearRim(*quad.source, q)};
        }
        command.quad.clearRim = _rim.clear;
    }
    _commands.push_back(command);
    _stamps.push_back(stamp);
    _bounds.push_back(Rasterizer::Bounds(command));
    _textures.push_back(texture);
}

void DisplayList::Draw(Image& target, RectInt region, const std::function<void()>& meanwhile) const {
    Rasterizer::DrawCommands(target, region, _commands, _bounds, 0, nullptr, meanwhile);
}

void DisplayList::Draw(Image& target, RectInt region, std::size_t first, const Image& under,
                       const std::function<void()>& meanwhile) const {
    Rasterizer::DrawCommands(target, region, _commands, _bounds, std::min(first, _commands.size()), &under, meanwhile);
}

bool DisplayList::DrawsQuad(std::size_t from, std::size_t to) const {
    to = std::min(to, _commands.size());
    from = std::min(from, to);
    return std::any_of(_commands.begin() + static_cast<std::ptrdiff_t>(from),
                       _commands.begin() + static_cast<std::ptrdiff_t>(to),
                       [](const DrawCommand& c) { return c.source != nullptr; });
}

DisplayList DisplayList::Prefix(std::size_t count) const {
    count = std::min(count, _commands.size());
    DisplayList out;
    auto n = static_cast<std::ptrdiff_t>(count);
    out._commands.assign(_commands.begin(), _commands.begin() + n);
    out._stamps.assign(_stamps.begin(), _stamps.begin() + n);
    out._bounds.assign(_bounds.begin(), _bounds.begin() + n);
    out._textures.assign(_textures.begin(), _textures.begin() + n);
    return out;
}

std::size_t DisplayList::CommonStart(const DisplayList& a, const DisplayList& b) {
    std::size_t start = 0;
    while (start < a.size() && start < b.size() && b.Same(a, start, start)) {
        ++start;
    }
    return start;
}

bool DisplayList::Same(const DisplayList& other, std::size_t mine, std::size_t theirs) const {
    const DrawCommand& a = _commands[mine];
    const DrawCommand& b = other._commands[theirs];
    if (a.clip != b.clip || a.source != b.source || _stamps[mine] != other._stamps[theirs]) {
        return false;
    }
    if (!a.source) {
        return a.fill == b.fill;
    }
    return a.filter == b.filter && SameQuad(a.quad, b.quad);
}

std::optional<RectInt> DisplayList::Against(const DisplayList& other, std::size_t mine, std::size_t theirs) const {
    if (Same(other, mine, theirs)) {
        return RectInt{};
    }
    const DrawCommand& a = _commands[mine];
    const DrawCommand& b = other._commands[theirs];
    const Texture* texture = _textures[mine];
    // The same quad of the same pixels, drawn the same way: only its changed texels matter.
    if (!texture || !a.source || a.clip != b.clip || a.source != b.source || a.filter != b.filter ||
        !SameQuad(a.quad, b.quad) || a.quad.clearRim != b.quad.clearRim) {
        return std::nullopt;
    }
    std::optional<RectInt> texels = texture->ChangedSince(other._stamps[theirs]);
    if (!texels) {
        return std::nullopt;
    }
    if (texels->Empty()) {
        return RectInt{};
    }
    std::optional<RectInt> box = TargetBoxOf(a.quad, *texels);
    return box ? RectInt::Intersect(*box, _bounds[mine]) : _bounds[mine];
}

std::vector<RectInt> DisplayList::Changes(const DisplayList& before, const DisplayList& after, RectInt whole) {
    std::vector<RectInt> out;
    Changes(before, after, whole, out);
    return out;
}

void DisplayList::Changes(const DisplayList& before, const DisplayList& after, RectInt whole,
                          std::vector<RectInt>& out) {
    // Kept between frames, so that finding the changes allocates nothing once they have grown.
    thread_local std::vector<RectInt> regions; // past MAX_REGIONS, every box as it came, for the grid
    thread_local std::vector<std::uint8_t> touched;
    regions.clear();
    out.clear();
    RectInt all{};
    bool many = false;
    auto add = [&](RectInt box) {
        box = RectInt::Intersect(box, whole);
        if (box.Empty()) {
            return;
        }
        all = RectInt::Union(all, box);
        if (many) {
            regions.push_back(box);
            return;
        }
        AddRegion(regions, box);
        many = regions.size() > MAX_REGIONS;
    };
    auto addAll = [&](const std::vector<RectInt>& bounds, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            add(bounds[i]);
        }
    };
    const std::size_t n = before.size();
    const std::size_t m = after.size();
    std::size_t start = 0;
    for (; start < n && start < m; ++start) {
        std::optional<RectInt> changed = after.Against(before, start, start);
        if (!changed) {
            break;
        }
        add(*changed);
    }
    std::size_t end = 0;
    for (; end < n - start && end < m - start; ++end) {
        std::optional<RectInt> changed = after.Against(before, m - 1 - end, n - 1 - end);
        if (!changed) {
            break;
        }
        add(*changed);
    }
    if (n - end - start == m - end - start) {
        // As many left on both sides: each stands in the other's place.
        for (std::size_t i = start; i < n - end; ++i) {
            if (std::optional<RectInt> changed = after.Against(before, i, i)) {
                add(*changed);
            } else {
                add(before._bounds[i]);
                add(after._bounds[i]);
            }
        }
    } else {
        addAll(before._bounds, start, n - end);
        addAll(after._bounds, start, m - end);
    }
    if (all.Empty()) {
        return;
    }
    if (many) {
        CellRegions(regions, whole, touched, out);
        if (out.size() > MAX_CELL_REGIONS) {
            out.assign(1, all);
            return;
        }
    } else {
        out.assign(regions.begin(), regions.end());
    }
    long long area = 0;
    for (const RectInt& r : out) {
        area += Area(r);
    }
    if (static_cast<double>(area) > WHOLE_SHARE * static_cast<double>(Area(whole))) {
        out.assign(1, all);
    }
}

} // namespace Platform
