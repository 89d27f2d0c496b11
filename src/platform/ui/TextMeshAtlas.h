#pragma once
// The glyph atlas of TextMesh: every glyph of a font at one size rasterized once, packed in rows into
// pages (textures) that all texts of that font and size share for the program.

#include "platform/render/Rect.h"

namespace Platform {
class Texture;
}

namespace Platform::UI::TextMeshAtlas {

struct Glyph {
    bool ink = false; // false for glyphs that draw nothing (spaces)
    Texture* page = nullptr;
    int pageIndex = -1; // pages count from 0 per font
    Rect uv;            // texture pixels, y up
    int left = 0;       // the box from the pen on the baseline, pixels, y up
    int top = 0;
    int width = 0;
    int height = 0;
};

// `font` as given by TextShaper::PlaceGlyphs.
const Glyph& Find(const void* font, char32_t code);

} // namespace Platform::UI::TextMeshAtlas
