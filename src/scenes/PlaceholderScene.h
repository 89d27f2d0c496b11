#pragma once
// Screens that later work fills: their background, the logo as title, and the scene flow pieces.

#include <string>

namespace Platform {
class Scene;
}

namespace Scenes {

void BuildPlaceholder(Platform::Scene& scene, const std::string& background);

} // namespace Scenes
