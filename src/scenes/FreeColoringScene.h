#pragma once
// The free-coloring scene: the page in the middle, the side buttons on the left, and on the right the
// eight tools with the endless color (and pattern) strip of the chosen tool.

namespace Platform {
class Scene;
}

namespace Scenes {

void BuildFreeColoring(Platform::Scene& scene);

} // namespace Scenes
