#pragma once
// Material: what a renderer draws with, beyond its own shape: a main texture, a color and a blend mode.
// Renderers share one default material; Renderer::material() gives the renderer its own copy first.

#include "platform/core/Color.h"
#include "platform/render/Rasterizer.h"

#include <memory>
#include <string>

namespace Platform {

class Texture;

class Material {
public:
    Material() = default;
    explicit Material(std::string name) : name(std::move(name)) {}

    // The default material that renderers share until one of them writes to its own.
    static const std::shared_ptr<Material>& Default();

    std::string name = "Default";
    // When set, replaces the texture a renderer would draw (a sprite's texture keeps its region).
    std::shared_ptr<Texture> mainTexture;
    Color color = Color::White();
    BlendMode blend = BlendMode::Normal;
};

} // namespace Platform
