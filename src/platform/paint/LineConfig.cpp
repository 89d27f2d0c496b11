/*
 * Keeps the active tool's color, brush and textures, and turns them into the settings a stroke
 * starts with. Setters store their values first and raise OnChanged last, so listeners read the
 * new state. CanvasInput asks for Settings as a stroke begins, so a later change shows from the
 * next stroke.
 */
#include "platform/paint/LineConfig.h"

#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace Platform::Paint {

Hsv ToHsv(Color c) {
    float maxC = std::max({c.r, c.g, c.b});
    float minC = std::min({c.r, c.g, c.b});
    float delta = maxC - minC;
    // Black has no maximum to divide by and gets saturation 0; greys keep hue 0.
    Hsv hsv{0, maxC > 0 ? delta / maxC : 0, maxC};
    if (delta > 0) {
        float h;
        if (maxC == c.r) {
            h = std::fmod((c.g - c.b) / delta, 6.0f);
        } else if (maxC == c.g) {
            h = (c.b - c.r) / delta + 2;
        } else {
            h = (c.r - c.g) / delta + 4;
        }
        hsv.h = h / 6;
        // Reds leaning to blue come out negative and wrap: (1, 0, 0.5) gives -0.5 / 6, so about
        // 0.917.
        if (hsv.h < 0) {
            hsv.h += 1;
        }
    }
    return hsv;
}

Color FromHsv(Hsv hsv, float alpha) {
    float h = (hsv.h - std::floor(hsv.h)) * 6;
    float c = hsv.v * hsv.s;
    float x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
    float m = hsv.v - c;
    float r = 0, g = 0, b = 0;
    // A tiny negative hue can round up to exactly 6 here; the remainder brings it back to sector
    // 0.
    switch (static_cast<int>(h) % 6) {
    case 0:
        r = c, g = x;
        break;
    case 1:
        r = x, g = c;
        break;
    case 2:
        g = c, b = x;
        break;
    case 3:
        g = x, b = c;
        break;
    case 4:
        r = x, b = c;
        break;
    default:
        r = c, b = x;
        break;
    }
    return {r + m, g + m, b + m, alpha};
}

void LineConfig::SetBrush(std::shared_ptr<Brush> brush, float size) {
    _brush = std::move(brush);
    _scale = size;
    OnChanged.Invoke();
}

void LineConfig::SetScale(float scale) {
    _scale = scale;
    OnChanged.Invoke();
}

void LineConfig::SetColor(Color color) {
    _color = color;
    _hsv = ToHsv(color);
    OnChanged.Invoke();
}

void LineConfig::SetHsv(Hsv hsv) {
    // Stored as given, not derived from the color, so hue and saturation survive while the value
    // is 0.
    _hsv = hsv;
    _color = FromHsv(hsv, _color.a);
    OnChanged.Invoke();
}

void LineConfig::ChangeColor(Color color, const std::vector<Color>& grays, int order) {
    // Set before SetColor, which raises OnChanged.
    grayColors = grays;
    currentOrder = order;
    SetColor(color);
}

void LineConfig::SetTexture(std::shared_ptr<Texture> texture) {
    _texture = std::move(texture);
    // Dropped so that Settings builds the grid of the new texture on next use.
    _textureGrid = nullptr;
    OnChanged.Invoke();
}

void LineConfig::SetStampTexture(std::shared_ptr<Texture> texture) {
    _stampTexture = std::move(texture);
    _stampGrid = nullptr;
    OnChanged.Invoke();
}

LineSettings LineConfig::Settings(int canvasSize) {
    LineSettings settings;
    settings.color = _color;
    settings.scale = std::clamp(_scale, 0.01f, 16.0f);
    settings.source = PaintSource::Solid(_color);
    settings.source.canvasSize = canvasSize;
    bool stamp = _brush && _brush->shape().stampsCanvas;
    const auto& texture = stamp ? _stampTexture : _texture;
    // A reference, so the grid built below stays cached in the member.
    auto& grid = stamp ? _stampGrid : _textureGrid;
    // Without a usable texture the source stays the solid color set above.
    if (texture && texture->width() > 0 && texture->height() > 0) {
        if (!grid) {
            grid = GridOf(*texture);
        }
        settings.source.kind = stamp ? PaintSource::Kind::Canvas : PaintSource::Kind::Tiled;
        settings.source.grid = grid;
    }
    return settings;
}

} // namespace Platform::Paint
