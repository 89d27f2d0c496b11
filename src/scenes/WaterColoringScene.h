#pragma once
// The water-coloring scene: the coloring frame on a blank page whose hidden picture the brush reveals, with
// the brush in two sizes; the page ends by itself once most of it is revealed.

namespace Platform {
class Scene;
}

namespace Scenes {

void BuildWaterColoring(Platform::Scene& scene);

} // namespace Scenes
