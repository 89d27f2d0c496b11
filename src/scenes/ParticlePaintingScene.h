#pragma once
// The particle-painting scene: the coloring frame on a blank sparkle page, with eight particle colors.

namespace Platform {
class Scene;
}

namespace Scenes {

void BuildParticlePainting(Platform::Scene& scene);

} // namespace Scenes
