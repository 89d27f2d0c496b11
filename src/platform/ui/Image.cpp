#include "platform/ui/Image.h"

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Platform::UI {

namespace {

// Canvas units per sprite pixel: a sprite at 100 pixels per unit shows one canvas unit per pixel.
float UnitsPerPixel(const Sprite& sprite) {
    return sprite.pixelsPerUnit() > 0 ? 100.0f / sprite.pixelsPerUnit() : 1.0f;
}

// The largest rect of `aspect` (width over height) centred in `area`.
Rect FitAspect(Rect area, float aspect) {
    if (aspect <= 0 || area.height <= 0) {
        return area;
    }
    if (area.width / area.height > aspect) {
        float w = area.height * aspect;
        return {area.x + (area.width - w) * 0.5f, area.y, w, area.height};
    }
    float h = area.width / aspect;
    return {area.x, area.y + (area.height - h) * 0.5f, area.width, h};
}

} // namespace

struct Image::RadialCache {
    std::shared_ptr<Texture2D> texture;
    Platform::Image source; // straight pixels of the sprite's region
    const Sprite* sprite = nullptr;
    bool sourceValid = false;
    float amount = -1;
    FillMethod method{};
    int origin = -1;
    bool clockwise = false;
    Vector2 areaSize;
};

void Image::RadialCacheDeleter::operator()(RadialCache* cache) const {
    delete cache;
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == _sprite) {
        return;
    }
    _sprite = std::move(sprite);
    if (_radial) {
        _radial->sourceValid = false;
    }
    SetLayoutDirty();
}

void Image::SetFillAmount(float amount) {
    Set(_fillAmount, std::clamp(amount, 0.0f, 1.0f));
}

Vector2 Image::NativeSize() const {
    if (!_sprite) {
        return {};
    }
    return _sprite->rect().size() * UnitsPerPixel(*_sprite);
}

void Image::SetNativeSize() {
    if (_sprite) {
        rectTransform().SetSizeDelta(NativeSize());
    }
}

void Image::PopulateQuads(UiQuads& out) {
    Rect area = rectTransform().rect();
    if (area.width <= 0 || area.height <= 0) {
        return;
    }
    Color color = DrawColor();
    Texture* texture = _sprite && _sprite->texture() ? _sprite->texture().get() : &WhiteTexture();
    Rect uv = _sprite && _sprite->texture() ? _sprite->rect() : Rect{0, 0, 1, 1};
    if (_preserveAspect && _sprite && (_type == Type::Simple || _type == Type::Filled)) {
        area = FitAspect(area, uv.height > 0 ? uv.width / uv.height : 0);
    }
    switch (_type) {
    case Type::Simple:
        out.push_back(AlignedQuad(texture, area, uv, color));
        break;
    case Type::Sliced:
        PopulateSliced(out, area, texture, uv, color);
        break;
    case Type::Filled:
        PopulateFilled(out, area, texture, uv, color);
        break;
    }
}

void Image::PopulateSliced(UiQuads& out, Rect area, Texture* texture, Rect uv, Color color) const {
    SpriteBorder b = _sprite ? _sprite->border() : SpriteBorder{};
    if (b == SpriteBorder{}) {
        out.push_back(AlignedQuad(texture, area, uv, color));
        return;
    }
    float k = UnitsPerPixel(*_sprite);
    // Borders that do not fit the rect shrink together, so the corners never overlap.
    float sx = std::min(1.0f, area.width / std::max(1e-6f, (b.left + b.right) * k));
    float sy = std::min(1.0f, area.height / std::max(1e-6f, (b.bottom + b.top) * k));
    float xs[4] = {area.x, area.x + b.left * k * sx, area.xMax() - b.right * k * sx, area.xMax()};
    float ys[4] = {area.y, area.y + b.bottom * k * sy, area.yMax() - b.top * k * sy, area.yMax()};
    float us[4] = {uv.x, uv.x + b.left, uv.xMax() - b.right, uv.xMax()};
    float vs[4] = {uv.y, uv.y + b.bottom, uv.yMax() - b.top, uv.yMax()};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !_fillCenter) {
                continue;
            }
            Rect part{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            if (part.width <= 0 || part.height <= 0) {
                continue;
            }
            out.push_back(AlignedQuad(texture, part, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, color));
        }
    }
}

void Image::PopulateFilled(UiQuads& out, Rect area, Texture* texture, Rect uv, Color color) {
    float a = _fillAmount;
    if (a <= 0) {
        return;
    }
    if (_fillMethod == FillMethod::Horizontal) {
        float w = area.width * a;
        float du = uv.width * a;
        bool fromRight = _fillOrigin == 1;
        out.push_back(AlignedQuad(texture, {fromRight ? area.xMax() - w : area.x, area.y, w, area.height},
                                  {fromRight ? uv.xMax() - du : uv.x, uv.y, du, uv.height}, color));
        return;
    }
    if (_fillMethod == FillMethod::Vertical) {
        float h = area.height * a;
        float dv = uv.height * a;
        bool fromTop = _fillOrigin == 1;
        out.push_back(AlignedQuad(texture, {area.x, fromTop ? area.yMax() - h : area.y, area.width, h},
                                  {uv.x, fromTop ? uv.yMax() - dv : uv.y, uv.width, dv}, color));
        return;
    }
    if (a >= 1) {
        out.push_back(AlignedQuad(texture, area, uv, color));
        return;
    }
    Texture* radial = RadialTexture(area.size());
    if (radial) {
        out.push_back(AlignedQuad(
            radial, area, {0, 0, static_cast<float>(radial->width()), static_cast<float>(radial->height())}, color));
    }
}

Texture* Image::RadialTexture(Vector2 areaSize) {
    if (!_radial) {
        _radial.reset(new RadialCache);
    }
    auto& c = *_radial;
    if (!c.sourceValid || c.sprite != _sprite.get()) {
        c.sprite = _sprite.get();
        c.sourceValid = true;
        c.amount = -1;
        if (_sprite && _sprite->texture()) {
            Rect r = _sprite->rect();
            RectInt block{static_cast<int>(r.x), static_cast<int>(r.y), std::max(1, static_cast<int>(r.width)),
                          std::max(1, static_cast<int>(r.height))};
            c.source = ReadStraight(_sprite->texture()->DrawPixels(), block);
        } else {
            // Without a sprite a white square is masked; its resolution follows the rect, up to a limit.
            int w = std::clamp(static_cast<int>(areaSize.x), 1, 256);
            int h = std::clamp(static_cast<int>(areaSize.y), 1, 256);
            c.source = Platform::Image(w, h);
            c.source.Fill({255, 255, 255, 255});
        }
    }
    if (c.texture && c.amount == _fillAmount && c.method == _fillMethod && c.origin == _fillOrigin &&
        c.clockwise == _fillClockwise && c.areaSize == areaSize) {
        return c.texture.get();
    }
    c.amount = _fillAmount;
    c.method = _fillMethod;
    c.origin = _fillOrigin;
    c.clockwise = _fillClockwise;
    c.areaSize = areaSize;

    int tw = c.source.width();
    int th = c.source.height();
    if (tw <= 0 || th <= 0) {
        return nullptr;
    }
    // Centre of the wipe and the direction it starts from, in degrees (0 right, 90 up), on a rect of
    // `areaSize` so that angles are those seen on screen.
    float w = areaSize.x;
    float h = areaSize.y;
    float cx = w * 0.5f;
    float cy = h * 0.5f;
    float range = 360;
    float start = 0;
    int o = std::clamp(_fillOrigin, 0, 3);
    if (_fillMethod == FillMethod::Radial90) {
        const float corners[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        const float low[4] = {0, -90, 180, 90};
        cx = corners[o][0] * w;
        cy = corners[o][1] * h;
        range = 90;
        start = _fillClockwise ? low[o] + 90 : low[o];
    } else {
        // Edges bottom, left, top, right: their outward directions.
        const float normal[4] = {-90, 180, 90, 0};
        const float centres[4][2] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        if (_fillMethod == FillMethod::Radial180) {
            cx = centres[o][0] * w;
            cy = centres[o][1] * h;
            range = 180;
            start = _fillClockwise ? normal[o] - 90 : normal[o] + 90;
        } else {
            start = normal[o];
        }
    }
    float limit = _fillAmount * range;
    // Edges are smoothed over about one texel: coverage follows the distance to the nearer edge of the
    // wedge. The start edge of a quarter or half wipe lies on the rect's border and is left hard.
    bool smoothStart = _fillMethod == FillMethod::Radial360;
    float texel = std::max(w / static_cast<float>(tw), h / static_cast<float>(th));
    constexpr float DEG = std::numbers::pi_v<float> / 180.0f;
    auto edgeDistance = [](float radius, float degrees) {
        return degrees >= 90 ? radius : radius * std::sin(degrees * DEG);
    };
    Platform::Image masked = c.source;
    for (int row = 0; row < th; ++row) {
        float py = (static_cast<float>(th - 1 - row) + 0.5f) / static_cast<float>(th) * h;
        std::uint8_t* p = masked.Row(row);
        for (int x = 0; x < tw; ++x, p += 4) {
            float px = (static_cast<float>(x) + 0.5f) / static_cast<float>(tw) * w;
            float radius = std::hypot(px - cx, py - cy);
            float angle = std::atan2(py - cy, px - cx) / DEG;
            float d = _fillClockwise ? start - angle : angle - start;
            d = std::fmod(d, 360.0f);
            if (d < 0) {
                d += 360;
            }
            float signedDistance = 0;
            if (d <= limit) {
                float toEnd = edgeDistance(radius, limit - d);
                float toStart = smoothStart ? edgeDistance(radius, d) : 1e9f;
                signedDistance = std::min(toEnd, toStart);
            } else {
                float toEnd = edgeDistance(radius, d - limit);
                float toStart = smoothStart ? edgeDistance(radius, 360 - d) : 1e9f;
                signedDistance = -std::min(toEnd, toStart);
            }
            float coverage = std::clamp(0.5f + signedDistance / texel, 0.0f, 1.0f);
            p[3] = static_cast<std::uint8_t>(static_cast<float>(p[3]) * coverage + 0.5f);
        }
    }
    c.texture = std::make_shared<Texture2D>(std::move(masked));
    c.texture->SetFilterMode(FilterMode::Bilinear);
    return c.texture.get();
}

} // namespace Platform::UI
