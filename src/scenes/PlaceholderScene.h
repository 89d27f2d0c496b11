#pragma once
// Screens that later work fills: their background, the logo, the screen's name and a way back.

#include <string>

namespace Platform {
class Scene;
}

namespace Scenes {

// `title` names the screen; every screen but the main menu has a home button back to it.
void BuildPlaceholder(Platform::Scene& scene, const std::string& background, const std::string& title);

} // namespace Scenes
