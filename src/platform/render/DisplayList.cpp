#include "platform/render/DisplayList.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace Platform {
namespace {

// Beyond this many separate regions (or this share of the whole) one region costs less than the passes.
constexpr std::size_t MAX_REGIONS = 8;
constexpr double WHOLE_SHARE = 0.6;
// Regions closer than this are drawn as one: a band pass has a cost of its own.
constexpr int NEAR = 16;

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
}

void DisplayList::AddFill(RectInt clip, Color color) {
    DrawCommand command;
    command.clip = clip;
    command.fill = color;
    _commands.push_back(command);
    _stamps.push_back(0);
    _bounds.push_back(clip);
}

void DisplayList::AddQuad(RectInt clip, const BatchQuad& quad, std::uint64_t stamp) {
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
}

void DisplayList::Draw(Image& target, RectInt region, const std::function<void()>& meanwhile) const {
    Rasterizer::DrawCommands(target, region, _commands, _bounds, 0, nullptr, meanwhile);
}

void DisplayList::Draw(Image& target, RectInt region, std::size_t first, const Image& under,
                       const std::function<void()>& meanwhile) const {
    Rasterizer::DrawCommands(target, region, _commands, _bounds, std::min(first, _commands.size()), &under, meanwhile);
}

bool DisplayList::DrawsQuad(std::size_t count) const {
    count = std::min(count, _commands.size());
    return std::any_of(_commands.begin(), _commands.begin() + static_cast<std::ptrdiff_t>(count),
                       [](const DrawCommand& c) { return c.source != nullptr; });
}

DisplayList DisplayList::Prefix(std::size_t count) const {
    count = std::min(count, _commands.size());
    DisplayList out;
    auto n = static_cast<std::ptrdiff_t>(count);
    out._commands.assign(_commands.begin(), _commands.begin() + n);
    out._stamps.assign(_stamps.begin(), _stamps.begin() + n);
    out._bounds.assign(_bounds.begin(), _bounds.begin() + n);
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

std::vector<RectInt> DisplayList::Changes(const DisplayList& before, const DisplayList& after, RectInt whole) {
    std::size_t n = before.size();
    std::size_t m = after.size();
    std::size_t start = CommonStart(before, after);
    std::size_t end = 0;
    while (end < n - start && end < m - start && after.Same(before, m - 1 - end, n - 1 - end)) {
        ++end;
    }
    std::vector<RectInt> regions;
    RectInt all{};
    bool many = false; // past MAX_REGIONS only the union is kept
    auto add = [&](const std::vector<RectInt>& bounds, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            RectInt box = RectInt::Intersect(bounds[i], whole);
            if (box.Empty()) {
                continue;
            }
            all = RectInt::Union(all, box);
            if (!many) {
                AddRegion(regions, box);
                many = regions.size() > MAX_REGIONS;
            }
        }
    };
    add(before._bounds, start, n - end);
    add(after._bounds, start, m - end);
    if (all.Empty()) {
        return {};
    }
    long long area = 0;
    for (const RectInt& r : regions) {
        area += Area(r);
    }
    if (many || static_cast<double>(area) > WHOLE_SHARE * static_cast<double>(Area(whole))) {
        return {all};
    }
    return regions;
}

} // namespace Platform
