#pragma once
// The template objects of glow tracing: a figure (a DotsAnimator over one line per stroke, whose points are
// the dots) and the dot it places on each point (tag "Dot", a trigger circle, the pulsing picture on a child
// so the wave scales the dot and its trigger together).

#include "platform/core/Resources.h"

#include <string>

namespace Coloring1::PaintingZone::Glowing {

struct GlowFigure;

constexpr const char* DOT_TAG = "Dot";
constexpr const char* DOT_PREFAB_NAME = "Glow Dot";
// Canvas units: a dot is drawn this wide, and its trigger reaches this far from its centre.
constexpr float DOT_SIZE = 64;
constexpr float DOT_TRIGGER_RADIUS = 30;

// Registers (or replaces) the figure's prefab under `name` and returns it.
Platform::Prefab RegisterFigurePrefab(const std::string& name, const GlowFigure& figure);
// The dot template, registered on first use.
Platform::Prefab DotPrefab();

} // namespace Coloring1::PaintingZone::Glowing
