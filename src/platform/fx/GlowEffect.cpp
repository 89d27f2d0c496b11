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

// Box blur of radius `r` along rows (stride 1) or columns (stride width) of a 3-channel float picture.
// Light from outside the picture is zero, so edges do not glow by themselves.
void BoxPass(const std::vector<float>& in, std::vector<float>& out, int width, int height, int r, bool rows) {
    int lines = rows ? height : width;
    int length = rows ? width : height;
    std::size_t step = rows ? 3 : static_cast<std::size_t>(width) * 3;
    float scale = 1.0f / static_cast<float>(2 * r + 1);
    for (int line = 0; line < lines; ++line) {
        std::size_t base = rows ? static_cast<std::size_t>(line) * width * 3 : static_cast<std::size_t>(line) * 3;
        float sum[3] = {0, 0, 0};
        for (int i = 0; i < std::min(r, length); ++i) {
            for (int c = 0; c < 3; ++c) {
                sum[c] += in[base + i * step + c];
            }
        }
        for (int i = 0; i < length; ++i) {
            int enter = i + r;
            int leave = i - r - 1;
            for (int c = 0; c < 3; ++c) {
                if (enter < length) {
                    sum[c] += in[base + static_cast<std::size_t>(enter) * step + c];
                }
                if (leave >= 0) {
                    sum[c] -= in[base + static_cast<std::size_t>(leave) * step + c];
                }
                out[base + static_cast<std::size_t>(i) * step + c] = sum[c] * scale;
            }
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
    std::vector<float> light(count * 3);
    std::vector<float> scratch(count * 3);
    float threshold = std::clamp(settings.threshold, 0.0f, 1.0f);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = source.data() + i * 4;
        float r = p[0] / 255.0f;
        float g = p[1] / 255.0f;
        float b = p[2] / 255.0f;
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
            BoxPass(light, scratch, w, h, box, true);
            BoxPass(scratch, light, w, h, box, false);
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

    float depth = SortDistance(camera);
    float x1 = view.x + static_cast<float>(w * k);
    float y1 = view.y + static_cast<float>(h * k);
    Vector3 origin = camera.ScreenToWorldPoint({view.x, view.y, depth});
    RenderItem item;
    item.key = KeyFor(camera);
    item.texture = _glow.get();
    item.origin = origin;
    item.axisU = camera.ScreenToWorldPoint({x1, view.y, depth}) - origin;
    item.axisV = camera.ScreenToWorldPoint({view.x, y1, depth}) - origin;
    item.uv = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    item.tint = sharedMaterial()->color;
    item.blend = BlendMode::Additive;
    out.push_back(item);
}

} // namespace Platform
