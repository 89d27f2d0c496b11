#pragma once
// The scenes of the application, in build order. Going forward and back by build index from the menus
// leads to a sensible screen; the transition scene is last so that nothing steps into it by index.

#include <string>
#include <vector>

namespace App {

const std::vector<std::string>& BuildList();
// Registers every scene's builder and sets the build list.
void RegisterScenes();

} // namespace App
