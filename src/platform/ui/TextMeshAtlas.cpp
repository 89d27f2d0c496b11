#include "platform/ui/TextMeshAtlas.h"

#include "platform/render/Texture.h"
#include "platform/ui/TextShaper.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace Platform::UI::TextMeshAtlas {

namespace {

// A transparent gap around each glyph, so that filtering a turned glyph never reaches its neighbour.
constexpr int PADDING = 1;
constexpr int PAGE_SIZE = 256;

struct FontAtlas {
    std::vector<std::unique_ptr<Texture2D>> pages;
    int x = 0; // where the next glyph goes on the last page's current row (y up)
    int y = 0;
    int rowHeight = 0;
    std::map<char32_t, Glyph> glyphs;
};

Texture2D& NewPage(FontAtlas& atlas, int minSide) {
    int side = PAGE_SIZE;
    while (side < minSide) {
        side *= 2;
    }
    atlas.pages.push_back(std::make_unique<Texture2D>(side, side));
    atlas.x = atlas.y = atlas.rowHeight = 0;
    return *atlas.pages.back();
}

// Room for a w by h block on the last page (a new row or a new page when it does not fit).
Texture2D& Place(FontAtlas& atlas, int w, int h, int& x, int& y) {
    if (atlas.pages.empty()) {
        NewPage(atlas, std::max(w, h));
    }
    Texture2D* page = atlas.pages.back().get();
    if (atlas.x + w > page->width()) {
        atlas.y += atlas.rowHeight;
        atlas.x = 0;
        atlas.rowHeight = 0;
    }
    if (atlas.y + h > page->height() || w > page->width()) {
        page = &NewPage(atlas, std::max(w, h));
    }
    x = atlas.x;
    y = atlas.y;
    atlas.x += w;
    atlas.rowHeight = std::max(atlas.rowHeight, h);
    return *page;
}

} // namespace

const Glyph& Find(const void* font, char32_t code) {
    static std::map<const void*, FontAtlas> atlases;
    FontAtlas& atlas = atlases[font];
    if (auto it = atlas.glyphs.find(code); it != atlas.glyphs.end()) {
        return it->second;
    }
    Glyph glyph;
    TextShaper::GlyphImage image = TextShaper::RasterizeGlyph(font, code);
    if (!image.pixels.Empty()) {
        int w = image.pixels.width();
        int h = image.pixels.height();
        int x = 0;
        int y = 0;
        Texture2D& page = Place(atlas, w + 2 * PADDING, h + 2 * PADDING, x, y);
        // Blocks run from the bottom row up; the image from its top row down.
        std::vector<Color32> block(static_cast<std::size_t>(w) * h);
        for (int row = 0; row < h; ++row) {
            std::memcpy(&block[static_cast<std::size_t>(row) * w], image.pixels.Row(h - 1 - row),
                        static_cast<std::size_t>(w) * 4);
        }
        page.SetPixels32({x + PADDING, y + PADDING, w, h}, block);
        page.Apply();
        glyph.ink = true;
        glyph.page = &page;
        glyph.pageIndex = static_cast<int>(atlas.pages.size()) - 1;
        glyph.uv = Rect{static_cast<float>(x + PADDING), static_cast<float>(y + PADDING), static_cast<float>(w),
                        static_cast<float>(h)};
        glyph.left = image.left;
        glyph.top = image.top;
        glyph.width = w;
        glyph.height = h;
    }
    return atlas.glyphs[code] = glyph;
}

} // namespace Platform::UI::TextMeshAtlas
