#pragma once
// GlowEffect: a bloom over the renderers of chosen layers (glow coloring makes its strokes shine with it).
//
// For each view, the renderers on `layers` that the camera sees are drawn again into a picture of
// 1/`downsample` of the view's size; the parts brighter than the threshold are kept, blurred and scaled by
// the intensity, and that glow is drawn over the view with additive blending, where this renderer sorts
// (give it a sorting order above the glowing renderers). The glowing renderers themselves draw as usual.
// Put the effect on the glowing layer itself (it never draws itself into its glow): whatever hides that layer,
// a camera's culling mask or a screen read without it, then hides the glow too.
//
// Bloom() and Apply() are the same pass for pictures and render targets outside any camera.

#include "platform/render/Renderer.h"

#include <cstdint>
#include <memory>

namespace Platform {

class Image;
class RenderTexture;

struct GlowSettings {
    // Brightness (the brightest channel of the premultiplied color, 0..1) at or below which nothing glows.
    float threshold = 0.25f;
    float intensity = 1.5f;
    // How far the glow reaches, in pixels of the picture it is applied to.
    float blurRadius = 16;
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

    // The glow alone: `glow` becomes the size of `source` (both premultiplied RGBA32, top row first).
    static void Bloom(const Image& source, Image& glow, const GlowSettings& settings);
    // Adds the glow of a render target onto it.
    static void Apply(RenderTexture& target, const GlowSettings& settings);

    void Collect(const Camera& camera, RenderList& out) override;

private:
    Image& Layer(int width, int height);

    std::shared_ptr<RenderTexture> _glow;
    std::unique_ptr<Image> _layer;
    bool _collecting = false;
};

} // namespace Platform
