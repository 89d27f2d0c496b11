#pragma once

namespace Platform {
class Scene;
}

namespace Scenes {

// The light in-between screen shown while the next screen loads: a soft color and a turning star.
void BuildTransition(Platform::Scene& scene);

} // namespace Scenes
