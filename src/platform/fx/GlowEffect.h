#pragma once
// GlowEffect: a bloom over the renderers of chosen layers (glow coloring makes its strokes shine with it).
//
// For each view, the renderers on `layers` that the camera sees are drawn again into a picture of
// 1/`downsample` of the view's size; the parts brighter than the threshold are kept, blurred and scaled by
// the intensity, and that glow is drawn over the view with additive blending, where this renderer sorts
// (give it a sorting order above the glowing renderers). The glowing renderers themselves draw as usual.
// The glow is worked out again only where its renderers changed (their quads, or the texels their textures
// report changed), and the screen draws it again only there, so renderers on other layers (pulsing dots,
// sparkles) cost it nothing.
// Put the effect on the glowing layer itself (it never draws itself into its glow): whatever hides that layer,
// a camera's culling mask or a screen read without it, then hides the glow too.
//
// Bloom() and Apply() are the same pass for pictures and render targets outside any camera.

#include "platform/render/Rect.h"
#include "platform/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Platform {

class Image;
class RenderTexture;

struct GlowSettings {
    // Brightness (the brightest channel of the premultiplied color, 0..1) at or below which nothing glows.
    float threshold = 0.25f;
    float intensity = 1.5f;
    // How far the glow reaches, in pixels of the picture it is applied to.
    float blurRadius = 16;

    bool operator==(const GlowSettings&) const = default;
};

class GlowEffect : public Renderer {
public:
    std::uint32_t layers = 0; // bit mask of the layers that glow
    GlowSettings settings;
    // Work at a fraction of the view's pixels (a blur hides the difference and it costs a sixteenth at 4).
    // blurRadius stays in screen pixels.
    int downsample = 4;

    // The glow of the last view drawn (premultiplied, 1/downsample of the view); null before the first.
    const std::shared_ptr<RenderTexture>& glowTexture() const { return _glow; }
    // Pixels of the glow picture (rows top first) worked out again by the last Collect; empty when it
    // kept the glow it had.
    RectInt lastRedone() const { return _redone; }

    // The glow alone: `glow` becomes the size of `source` (both premultiplied RGBA32, top row first).
    static void Bloom(const Image& source, Image& glow, const GlowSettings& settings);
    // The same for the pixels `out` of `glow` only (rows top first), from the light of `window` of `source`
    // (which must hold `out` and reach past it as far as the glow does, or to the picture's edge). `glow`
    // is the size of `source`.
    static void Bloom(const Image& source, RectInt window, Image& glow, RectInt out, const GlowSettings& settings);
    // How far the glow of one pixel reaches, in pixels, with these settings.
    static int Reach(const GlowSettings& settings);
    // Adds the glow of a render target onto it.
    static void Apply(RenderTexture& target, const GlowSettings& settings);

    void Collect(const Camera& camera, RenderList& out) override;

private:
    // One quad drawn into the layer picture, in its pixels (y up).
    struct Source {
        const Texture* texture = nullptr;
        std::uint64_t stamp = 0;
        Vector2 origin, axisU, axisV;
        Rect uv;
        Color tint;
        BlendMode blend = BlendMode::Normal;

        bool SameQuad(const Source& other) const;
        // The layer pixels (rows top first) it may cover.
        RectInt Bounds(int layerHeight) const;
        // The layer pixels (rows top first) that show the texels `texels` (rows top first) of its texture.
        RectInt BoundsOf(RectInt texels, int layerHeight) const;
    };
    // The layer pixels (rows top first) whose picture may differ from the last one; nullopt for all.
    std::optional<RectInt> ChangedPixels(const std::vector<Source>& sources, int width, int height) const;

    std::shared_ptr<RenderTexture> _glow;
    std::unique_ptr<Image> _layer;
    std::vector<Source> _sources; // what the layer picture was last drawn from
    GlowSettings _drawnWith;
    RectInt _redone{}; // see lastRedone()
    bool _collecting = false;
};

} // namespace Platform
