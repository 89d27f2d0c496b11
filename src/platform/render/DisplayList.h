#pragma once
// DisplayList: a frame written down instead of drawn. Two lists of the same target tell where the frame
// changed, so only those regions are drawn again: an idle screen costs no drawing, a breathing logo only
// its own box.
//
// A region is drawn again by replaying the whole list clipped to it. That gives the bytes of a whole
// frame because the rasterizer samples a pixel the same way whatever the clip, and because a list
// starts with a fill of the whole target.

#include "platform/render/Rasterizer.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Platform {

class Texture;

class DisplayList {
public:
    // Empties the list. Its memory is overwritten first (see DisplayList.cpp): a list that band workers
    // read is best reset while they draw another, off the frame's path; an empty list resets for free.
    void Reset();
    bool Empty() const { return _commands.empty(); }
    std::size_t size() const { return _commands.size(); }

    void AddFill(RectInt clip, Color color);
    // `stamp` tells when the source's pixels last changed (Texture::DrawStamp). With the source's
    // `texture` a new stamp redraws only the part of the quad that shows the changed texels
    // (Texture::ChangedSince); it is asked only while this list is the newer of two compared.
    void AddQuad(RectInt clip, const BatchQuad& quad, std::uint64_t stamp, const Texture* texture = nullptr);

    // Draws the list inside `region` (target pixels, row 0 at the top). `meanwhile` runs on the calling
    // thread while band workers draw (see Rasterizer::DrawCommands).
    void Draw(Image& target, RectInt region, const std::function<void()>& meanwhile = {}) const;
    // The same, with the pixels of the first `first` commands copied from `under` (a whole target on
    // which they are drawn) instead of drawn again.
    void Draw(Image& target, RectInt region, std::size_t first, const Image& under,
              const std::function<void()>& meanwhile = {}) const;

    // Whether one of the commands from `from` up to `to` draws a quad.
    bool DrawsQuad(std::size_t from, std::size_t to) const;
    // The first `count` commands.
    DisplayList Prefix(std::size_t count) const;
    // How many commands at the start of both lists are the same.
    static std::size_t CommonStart(const DisplayList& a, const DisplayList& b);

    // Where `after` differs from `before`, as a few rectangles inside `whole`. Commands are paired from
    // both ends, and in the middle too when as many are left on both sides: a pair that differs adds both
    // boxes, a quad whose texture changed only the part showing the changed texels. Where the lists
    // cannot be paired, every box between counts. Pixels outside the rectangles see the same commands
    // with the same texels in the same order, so they keep their bytes.
    static std::vector<RectInt> Changes(const DisplayList& before, const DisplayList& after, RectInt whole);
    // The same into `out`, whose memory is reused: a frame allocates nothing for it once it has grown.
    static void Changes(const DisplayList& before, const DisplayList& after, RectInt whole, std::vector<RectInt>& out);

private:
    std::vector<DrawCommand> _commands;
    std::vector<std::uint64_t> _stamps;
    std::vector<RectInt> _bounds;
    std::vector<const Texture*> _textures; // of the quads, when known; never read once the frame is drawn
    // The last answer of Rasterizer::ClearRim, for the quads that follow with the same source pixels and
    // region (a particle system's share one).
    struct RimAnswer {
        const Image* source = nullptr;
        std::uint64_t stamp = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        bool clear = false;
    };
    RimAnswer _rim;

    bool Same(const DisplayList& other, std::size_t mine, std::size_t theirs) const;
    // Command `mine` against command `theirs` of the earlier list `other` in its place: the pixels it
    // draws differently (empty when none), or nullopt when it is another command.
    std::optional<RectInt> Against(const DisplayList& other, std::size_t mine, std::size_t theirs) const;
};

} // namespace Platform
