#include "platform/fx/GlowEffect.h"

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Painter.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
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

} // namespace

void GlowEffect::Bloom(const Image& source, Image& glow, const GlowSettings& settings) {
    int w = source.width();
    int h = source.height();
    if (glow.width() != w || glow.height() != h || glow.format() != TextureFormat::RGBA32) {
        glow = Image(w, h);
    }
    if (w == 0 || h == 0) {
        return;
    }
    auto count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    // Kept between frames: fresh buffers of this size cost more in page faults than the blur itself.
    thread_local std::vector<float> light;
    thread_local std::vector<float> scratch;
    thread_local std::vector<float> sums;
    light.resize(count * 3);
    scratch.resize(count * 3);
    float threshold = std::clamp(settings.threshold, 0.0f, 1.0f);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = source.data() + i * 4;
        float r = static_cast<float>(p[0]) / 255.0f;
        float g = static_cast<float>(p[1]) / 255.0f;
        float b = static_cast<float>(p[2]) / 255.0f;
        float m = std::max({r, g, b});
        // Keep the hue; the glow grows from nothing at the threshold.
        float keep = m > threshold ? (m - threshold) / m : 0.0f;
        light[i * 3] = r * keep;
        light[i * 3 + 1] = g * keep;
        light[i * 3 + 2] = b * keep;
    }
    // Three box passes each way come close to a Gaussian reaching about `blurRadius`.
    int box = std::max(1, static_cast<int>(std::lround(settings.blurRadius / 3)));
    if (settings.blurRadius > 0) {
        for (int pass = 0; pass < 3; ++pass) {
            BoxRows(light, scratch, sums, w, h, box);
            BoxColumns(scratch, light, sums, w, h, box);
        }
    }
    float intensity = std::max(settings.intensity, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t* p = glow.data() + i * 4;
        std::uint8_t a = 0;
        for (int c = 0; c < 3; ++c) {
            p[c] = Color::ToByte(light[i * 3 + static_cast<std::size_t>(c)] * intensity);
            a = std::max(a, p[c]);
        }
        p[3] = a;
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

Image& GlowEffect::Layer(int width, int height) {
    if (!_layer || _layer->width() != width || _layer->height() != height) {
        _layer = std::make_unique<Image>(width, height);
    }
    return *_layer;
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
    if (items.empty()) {
        return;
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const RenderItem& a, const RenderItem& b) { return SortKey::Before(a.key, b.key); });
    Image& layer = Layer(w, h);
    Painter painter(layer, {0, 0, w, h});
    painter.QueueClear(Color::Clear());
    auto toLayer = [&](Vector3 world) {
        Vector3 s = camera.WorldToScreenPoint(world);
        return Vector2{(s.x - view.x) / static_cast<float>(k), (s.y - view.y) / static_cast<float>(k)};
    };
    for (const auto& item : items) {
        Vector2 o = toLayer(item.origin);
        painter.Queue(*item.texture, o, toLayer(item.origin + item.axisU) - o, toLayer(item.origin + item.axisV) - o,
                      item.uv, item.tint, item.blend);
    }
    painter.Flush();

    if (!_glow || _glow->width() != w || _glow->height() != h) {
        _glow = std::make_shared<RenderTexture>(w, h);
        _glow->SetName("Glow");
    }
    GlowSettings scaled = settings;
    scaled.blurRadius = settings.blurRadius / static_cast<float>(k);
    Bloom(layer, _glow->target(), scaled);

    // Only the part that glows is drawn over the view: a full-screen additive quad of mostly nothing would
    // cost as much as the whole blur.
    const Image& glowPixels = _glow->target();
    int minX = w;
    int minRow = h;
    int maxX = -1;
    int maxRow = -1;
    for (int row = 0; row < h; ++row) {
        const std::uint8_t* line = glowPixels.Row(row);
        for (int x = 0; x < w; ++x) {
            if (line[x * 4 + 3] != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minRow = std::min(minRow, row);
                maxRow = std::max(maxRow, row);
            }
        }
    }
    if (maxX < 0) {
        return;
    }
    // Texture coordinates and screen pixels are y up; rows are counted from the top.
    float u0 = static_cast<float>(minX);
    float v0 = static_cast<float>(h - 1 - maxRow);
    float du = static_cast<float>(maxX - minX + 1);
    float dv = static_cast<float>(maxRow - minRow + 1);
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
