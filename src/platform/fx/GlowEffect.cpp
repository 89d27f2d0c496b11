#include "platform/fx/GlowEffect.h"

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Painter.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace Platform {
namespace {

// Box blurs of radius `r` of a 3-channel float picture, along rows and down columns. Light from outside the
// picture is zero, so edges do not glow by themselves. Both walk memory in order (columns keep one running
// sum per column), which is what makes the blur cheap.
void BoxRows(const std::vector<float>& in, std::vector<float>& out, std::vector<float>& padded, int width, int height,
             int r) {
    float scale = 1.0f / static_cast<float>(2 * r + 1);
    // Each row is copied between r + 1 zeros on each side, so the sliding sum needs no edge tests.
    auto rowFloats = static_cast<std::size_t>(width) * 3;
    padded.assign(rowFloats + static_cast<std::size_t>(2 * r + 2) * 3, 0);
    float* body = padded.data() + static_cast<std::size_t>(r + 1) * 3;
    for (int y = 0; y < height; ++y) {
        const float* src = in.data() + static_cast<std::size_t>(y) * rowFloats;
        float* dst = out.data() + static_cast<std::size_t>(y) * rowFloats;
        std::copy(src, src + rowFloats, body);
        float s0 = 0;
        float s1 = 0;
        float s2 = 0;
        for (const float* p = body - static_cast<std::ptrdiff_t>(r) * 3; p < body + static_cast<std::ptrdiff_t>(r) * 3;
             p += 3) {
            s0 += p[0];
            s1 += p[1];
            s2 += p[2];
        }
        const float* enter = body + static_cast<std::ptrdiff_t>(r) * 3;
        const float* leave = body - static_cast<std::ptrdiff_t>(r + 1) * 3;
        for (float* out = dst; out < dst + rowFloats; out += 3, enter += 3, leave += 3) {
            s0 += enter[0] - leave[0];
            s1 += enter[1] - leave[1];
            s2 += enter[2] - leave[2];
            out[0] = s0 * scale;
            out[1] = s1 * scale;
            out[2] = s2 * scale;
        }
    }
}

void BoxColumns(const std::vector<float>& in, std::vector<float>& out, std::vector<float>& sums, int width, int height,
                int r) {
    float scale = 1.0f / static_cast<float>(2 * r + 1);
    auto n = static_cast<std::size_t>(width) * 3;
    sums.assign(n, 0);
    auto row = [&](int y) { return in.data() + static_cast<std::size_t>(y) * n; };
    for (int y = 0; y < std::min(r, height); ++y) {
        const float* src = row(y);
        for (std::size_t i = 0; i < n; ++i) {
            sums[i] += src[i];
        }
    }
    for (int y = 0; y < height; ++y) {
        if (y + r < height) {
            const float* enter = row(y + r);
            for (std::size_t i = 0; i < n; ++i) {
                sums[i] += enter[i];
            }
        }
        if (y - r - 1 >= 0) {
            const float* leave = row(y - r - 1);
            for (std::size_t i = 0; i < n; ++i) {
                sums[i] -= leave[i];
            }
        }
        float* dst = out.data() + static_cast<std::size_t>(y) * n;
        for (std::size_t i = 0; i < n; ++i) {
            dst[i] = sums[i] * scale;
        }
    }
}

int BoxRadius(const GlowSettings& settings) {
    return std::max(1, static_cast<int>(std::lround(settings.blurRadius / 3)));
}

RectInt Grown(RectInt box, int by) {
    return {box.x - by, box.y - by, box.width + 2 * by, box.height + 2 * by};
}

constexpr float LIMIT = 1 << 20; // keeps far-off corners in int range

// The smallest whole-pixel box (rows top first, in a picture `height` rows high) around points given y up,
// one pixel wider on each side for filtering.
RectInt RowsAround(std::initializer_list<Vector2> points, int height) {
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (Vector2 p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) {
        return {-(1 << 20), -(1 << 20), 1 << 21, 1 << 21};
    }
    auto low = [](float v) { return static_cast<int>(std::floor(std::clamp(v, -LIMIT, LIMIT))) - 1; };
    auto high = [](float v) { return static_cast<int>(std::ceil(std::clamp(v, -LIMIT, LIMIT))) + 1; };
    int x0 = low(minX);
    int x1 = high(maxX);
    int top = height - high(maxY);
    int bottom = height - low(minY);
    return {x0, top, x1 - x0, bottom - top};
}

} // namespace

void GlowEffect::Bloom(const Image& source, Image& glow, const GlowSettings& settings) {
    RectInt all{0, 0, source.width(), source.height()};
    Bloom(source, all, glow, all, settings);
}

int GlowEffect::Reach(const GlowSettings& settings) {
    // Three box passes of radius `box` each way.
    return settings.blurRadius > 0 ? 3 * BoxRadius(settings) : 0;
}

void GlowEffect::Bloom(const Image& source, RectInt window, Image& glow, RectInt out, const GlowSettings& settings) {
    int width = source.width();
    int height = source.height();
    if (glow.width() != width || glow.height() != height || glow.format() != TextureFormat::RGBA32) {
        glow = Image(width, height);
    }
    window = RectInt::Intersect(window, {0, 0, width, height});
    out = RectInt::Intersect(out, window);
    if (out.Empty()) {
        return;
    }
    int w = window.width;
    int h = window.height;
    auto count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    // Kept between frames: fresh buffers of this size cost more in page faults than the blur itself.
    thread_local std::vector<float> light;
    thread_local std::vector<float> scratch;
    thread_local std::vector<float> sums;
    light.resize(count * 3);
    scratch.resize(count * 3);
    float threshold = std::clamp(settings.threshold, 0.0f, 1.0f);
    for (int row = 0; row < h; ++row) {
        const std::uint8_t* p = source.Row(window.y + row) + static_cast<std::size_t>(window.x) * 4;
        float* l = light.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(w) * 3;
        for (int x = 0; x < w; ++x, p += 4, l += 3) {
            float r = static_cast<float>(p[0]) / 255.0f;
            float g = static_cast<float>(p[1]) / 255.0f;
            float b = static_cast<float>(p[2]) / 255.0f;
            float m = std::max({r, g, b});
            // Keep the hue; the glow grows from nothing at the threshold.
            float keep = m > threshold ? (m - threshold) / m : 0.0f;
            l[0] = r * keep;
            l[1] = g * keep;
            l[2] = b * keep;
        }
    }
    // Three box passes each way come close to a Gaussian reaching about `blurRadius`.
    if (settings.blurRadius > 0) {
        int box = BoxRadius(settings);
        for (int pass = 0; pass < 3; ++pass) {
            BoxRows(light, scratch, sums, w, h, box);
            BoxColumns(scratch, light, sums, w, h, box);
        }
    }
    float intensity = std::max(settings.intensity, 0.0f);
    for (int row = out.y; row < out.yMax(); ++row) {
        std::uint8_t* p = glow.Row(row) + static_cast<std::size_t>(out.x) * 4;
        const float* l = light.data() + (static_cast<std::size_t>(row - window.y) * static_cast<std::size_t>(w) +
                                         static_cast<std::size_t>(out.x - window.x)) *
                                            3;
        for (int x = out.x; x < out.xMax(); ++x, p += 4, l += 3) {
            std::uint8_t a = 0;
            for (int c = 0; c < 3; ++c) {
                p[c] = Color::ToByte(l[c] * intensity);
                a = std::max(a, p[c]);
            }
            p[3] = a;
        }
    }
}

void GlowEffect::Apply(RenderTexture& target, const GlowSettings& settings) {
    Image glow;
    Bloom(target.target(), glow, settings);
    Image& image = target.target();
    for (std::size_t i = 0; i < image.byteSize(); ++i) {
        image.data()[i] = static_cast<std::uint8_t>(std::min(255, image.data()[i] + glow.data()[i]));
    }
}

bool GlowEffect::Source::SameQuad(const Source& other) const {
    return texture == other.texture && origin == other.origin && axisU == other.axisU && axisV == other.axisV &&
           uv == other.uv && tint == other.tint && blend == other.blend;
}

RectInt GlowEffect::Source::Bounds(int layerHeight) const {
    return RowsAround({origin, origin + axisU, origin + axisV, origin + axisU + axisV}, layerHeight);
}

RectInt GlowEffect::Source::BoundsOf(RectInt texels, int layerHeight) const {
    if (std::abs(uv.width) < 1e-6f || std::abs(uv.height) < 1e-6f) {
        return Bounds(layerHeight);
    }
    // Texels are rows top first; uv is y up. One texel more each way for filtering.
    auto th = static_cast<float>(texture->height());
    float s[2] = {(static_cast<float>(texels.x - 1) - uv.x) / uv.width,
                  (static_cast<float>(texels.xMax() + 1) - uv.x) / uv.width};
    float t[2] = {(th - static_cast<float>(texels.yMax() + 1) - uv.y) / uv.height,
                  (th - static_cast<float>(texels.y - 1) - uv.y) / uv.height};
    auto at = [&](float a, float b) { return origin + axisU * a + axisV * b; };
    return RowsAround({at(s[0], t[0]), at(s[1], t[0]), at(s[0], t[1]), at(s[1], t[1])}, layerHeight);
}

std::optional<RectInt> GlowEffect::ChangedPixels(const std::vector<Source>& sources, int width, int height) const {
    if (!_layer || _layer->width() != width || _layer->height() != height || !(settings == _drawnWith) ||
        sources.size() != _sources.size()) {
        return std::nullopt;
    }
    RectInt box{};
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const Source& before = _sources[i];
        const Source& now = sources[i];
        if (!now.SameQuad(before)) {
            box = RectInt::Union(box, RectInt::Union(before.Bounds(height), now.Bounds(height)));
        } else if (now.stamp != before.stamp) {
            std::optional<RectInt> texels = now.texture->ChangedSince(before.stamp);
            if (!texels) {
                return std::nullopt;
            }
            if (!texels->Empty()) {
                box = RectInt::Union(box, now.BoundsOf(*texels, height));
            }
        }
    }
    return RectInt::Intersect(box, {0, 0, width, height});
}

void GlowEffect::Collect(const Camera& camera, RenderList& out) {
    if (_collecting || layers == 0) {
        return;
    }
    Rect view = camera.pixelRect();
    int k = std::max(downsample, 1);
    int w = static_cast<int>(std::ceil(view.width / static_cast<float>(k)));
    int h = static_cast<int>(std::ceil(view.height / static_cast<float>(k)));
    if (w <= 0 || h <= 0) {
        return;
    }
    RenderList items;
    _collecting = true;
    for (auto* renderer : Renderer::Enabled()) {
        std::uint32_t bit = 1u << renderer->layer();
        if (renderer != this && (layers & bit) && (camera.cullingMask & bit)) {
            renderer->Collect(camera, items);
        }
    }
    _collecting = false;
    _redone = {};
    if (items.empty()) {
        _sources.clear();
        return;
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const RenderItem& a, const RenderItem& b) { return SortKey::Before(a.key, b.key); });
    auto toLayer = [&](Vector3 world) {
        Vector3 s = camera.WorldToScreenPoint(world);
        return Vector2{(s.x - view.x) / static_cast<float>(k), (s.y - view.y) / static_cast<float>(k)};
    };
    std::vector<Source> sources;
    sources.reserve(items.size());
    for (const auto& item : items) {
        item.texture->DrawPixels(); // applies pending changes, which renews the stamp
        Vector2 o = toLayer(item.origin);
        sources.push_back({item.texture, item.texture->DrawStamp(), o, toLayer(item.origin + item.axisU) - o,
                           toLayer(item.origin + item.axisV) - o, item.uv, item.tint, item.blend});
    }

    RectInt all{0, 0, w, h};
    std::optional<RectInt> changed = ChangedPixels(sources, w, h);
    if (!_glow || _glow->width() != w || _glow->height() != h) {
        _glow = std::make_shared<RenderTexture>(w, h);
        _glow->SetName("Glow");
        changed.reset();
    }
    GlowSettings scaled = settings;
    scaled.blurRadius = settings.blurRadius / static_cast<float>(k);
    if (!changed || !changed->Empty()) {
        // Light reaches `reach` pixels: the glow changes that far around the change, and working it out
        // there takes the light from as far again.
        int reach = Reach(scaled) + 1;
        RectInt redo = changed ? RectInt::Intersect(Grown(*changed, reach), all) : all;
        RectInt window = changed ? RectInt::Intersect(Grown(*changed, 2 * reach), all) : all;
        if (!_layer || _layer->width() != w || _layer->height() != h) {
            _layer = std::make_unique<Image>(w, h);
        }
        Painter painter(*_layer, {window.x, h - window.yMax(), window.width, window.height});
        painter.QueueClear(Color::Clear());
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Source& s = sources[i];
            painter.Queue(*items[i].texture, s.origin, s.axisU, s.axisV, s.uv, s.tint, s.blend);
        }
        painter.Flush();
        Bloom(*_layer, window, _glow->target(), redo, scaled);
        _glow->Written(redo); // the screen draws the glow again only there
        _redone = redo;
    }
    // Only the part that can glow is drawn over the view (a full-screen additive quad of mostly nothing
    // would cost as much as the whole blur). It follows the glowing renderers, not their light, so a growing
    // stroke does not change the quad, which would draw all of it again.
    RectInt reachable{};
    for (const Source& s : sources) {
        reachable = RectInt::Union(reachable, s.Bounds(h));
    }
    RectInt shown = RectInt::Intersect(Grown(reachable, Reach(scaled) + 1), all);
    _sources = std::move(sources);
    _drawnWith = settings;
    if (shown.Empty()) {
        return;
    }
    // Texture coordinates and screen pixels are y up; rows are counted from the top.
    float u0 = static_cast<float>(shown.x);
    float v0 = static_cast<float>(h - shown.yMax());
    float du = static_cast<float>(shown.width);
    float dv = static_cast<float>(shown.height);
    auto kf = static_cast<float>(k);
    float depth = SortDistance(camera);
    Vector3 origin = camera.ScreenToWorldPoint({view.x + u0 * kf, view.y + v0 * kf, depth});
    RenderItem item;
    item.key = KeyFor(camera);
    item.texture = _glow.get();
    item.origin = origin;
    item.axisU = camera.ScreenToWorldPoint({view.x + (u0 + du) * kf, view.y + v0 * kf, depth}) - origin;
    item.axisV = camera.ScreenToWorldPoint({view.x + u0 * kf, view.y + (v0 + dv) * kf, depth}) - origin;
    item.uv = {u0, v0, du, dv};
    item.tint = sharedMaterial()->color;
    item.blend = BlendMode::Additive;
    out.push_back(item);
}

} // namespace Platform
