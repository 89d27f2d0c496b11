/*
 * Assembles the built-in brushes from a shape and a chain of nodes. Most tools share one chain and
 * differ only in shape and scale jitter, while the two scattering tools and the bucket build their
 * own. Node order matters: interpolation comes first to supply the points, and stamping comes last
 * because it marks them copied. Lookup by name makes a new brush on each call.
 */
#include "platform/paint/Brushes.h"

#include "platform/paint/BrushNodes.h"

namespace Platform::Paint::Brushes {

namespace {

// Registering here means the built-in node names are available as soon as the first brush exists.
std::shared_ptr<Brush> Make(const std::string& name, BrushShape shape) {
    RegisterBuiltInNodes();
    return std::make_shared<Brush>(name, shape);
}

// interpolation -> [scale jitter] -> rotation -> color -> stamp
std::shared_ptr<Brush> Round(const std::string& name, BrushShape shape, float jitter = 0) {
    auto brush = Make(name, shape);
    brush->Add(std::make_shared<InterpolationNode>());
    // Without jitter the node is left out, so the scale stays untouched and no random numbers are
    // drawn for it.
    if (jitter > 0) {
        brush->Add(std::make_shared<ScaleJitterNode>(jitter));
    }
    brush->Add(std::make_shared<RotationNode>());
    brush->Add(std::make_shared<ColorNode>());
    brush->Add(std::make_shared<StampNode>());
    return brush;
}

} // namespace

std::shared_ptr<Brush> InkPen() {
    return Round("InkPen", {.diameter = 16, .hardness = 0.92f, .spacing = 0.06f});
}

std::shared_ptr<Brush> Pencil() {
    return Round("Pencil", {.diameter = 7, .hardness = 0.55f, .spacing = 0.1f, .opacity = 0.9f, .grain = 0.65f}, 0.1f);
}

std::shared_ptr<Brush> SoftBrush() {
    // The brush is called "Brush", which is also the name ByName expects, not "SoftBrush".
    return Round("Brush", {.diameter = 44, .hardness = 0.35f, .spacing = 0.06f});
}

std::shared_ptr<Brush> Crayon() {
    return Round("Crayon", {.diameter = 30, .hardness = 0.75f, .spacing = 0.06f, .opacity = 0.95f, .grain = 0.85f},
                 0.08f);
}

std::shared_ptr<Brush> Pattern() {
    return Round("Pattern", {.diameter = 48, .hardness = 0.8f, .spacing = 0.06f, .usesTexture = true});
}

std::shared_ptr<Brush> Eraser() {
    return Round("Eraser", {.diameter = 48, .hardness = 0.8f, .spacing = 0.06f, .blend = BlendKind::Erase});
}

std::shared_ptr<Brush> Stamp() {
    return Round("Stamp",
                 {.diameter = 110, .hardness = 0.45f, .spacing = 0.06f, .usesTexture = true, .stampsCanvas = true});
}

std::shared_ptr<Brush> Spray() {
    auto brush = Make(
        "Spray", {.diameter = 56, .hardness = 0.5f, .spacing = 0.08f, .opacity = 0.6f, .blend = BlendKind::BuildUp});
    brush->Add(std::make_shared<InterpolationNode>());
    // Ten dots replace each point, each 4 to 8 % of the diameter: 2.24 to 4.48 units at scale 1.
    brush->Add(std::make_shared<ScatterNode>(10, 0.04f, 0.08f));
    brush->Add(std::make_shared<ColorNode>());
    brush->Add(std::make_shared<StampNode>());
    return brush;
}

std::shared_ptr<Brush> Particles() {
    auto brush =
        Make("Particles",
             {.diameter = 40, .hardness = 0.0f, .spacing = 0.15f, .opacity = 0.8f, .blend = BlendKind::BuildUp});
    brush->Add(std::make_shared<InterpolationNode>());
    brush->Add(std::make_shared<ScatterNode>(4, 0.2f, 0.6f));
    // Placed after the scatter, so each dot gets its own jitter: dots of 8 to 24 units are
    // multiplied by 0.7 to 1.
    brush->Add(std::make_shared<ScaleJitterNode>(0.3f));
    // Coloring also follows the scatter, so the dots of one point differ in lightness.
    brush->Add(std::make_shared<ColorNode>(0.45f));
    brush->Add(std::make_shared<StampNode>());
    return brush;
}

std::shared_ptr<Brush> Bucket() {
    // Allows a pattern fill; a solid line source still fills with the line color.
    auto brush = Make("Bucket", {.usesTexture = true});
    brush->SetFill(true);
    brush->Add(std::make_shared<FillNode>());
    return brush;
}

// The match is exact and case-sensitive.
std::shared_ptr<Brush> ByName(const std::string& name) {
    if (name == "InkPen") {
        return InkPen();
    }
    if (name == "Pencil") {
        return Pencil();
    }
    if (name == "Brush") {
        return SoftBrush();
    }
    if (name == "Spray") {
        return Spray();
    }
    if (name == "Crayon") {
        return Crayon();
    }
    if (name == "Pattern") {
        return Pattern();
    }
    if (name == "Eraser") {
        return Eraser();
    }
    if (name == "Bucket") {
        return Bucket();
    }
    if (name == "Particles") {
        return Particles();
    }
    if (name == "Stamp") {
        return Stamp();
    }
    return nullptr;
}

std::vector<std::string> Names() {
    // Keep this list in step with ByName: a name missing there would yield nullptr.
    return {"InkPen", "Pencil", "Brush", "Spray", "Crayon", "Pattern", "Eraser", "Bucket", "Particles", "Stamp"};
}

} // namespace Platform::Paint::Brushes
