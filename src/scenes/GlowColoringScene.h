#pragma once
// The glow-tracing scene: the coloring frame on dark paper, the page's figures shown one by one as pulsing
// dots to trace with a glowing brush, a column of glow colors, and the reward ring, sound and stars when a
// figure is done; the page ends after its last figure.

namespace Platform {
class Scene;
}

namespace Scenes {

void BuildGlowColoring(Platform::Scene& scene);

} // namespace Scenes
