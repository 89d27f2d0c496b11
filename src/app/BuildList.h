#pragma once
// The scenes of the application, in build order. Going forward and back by build index from the menus
// leads to a sensible screen; the transition scene is last so that nothing steps into it by index.

#include <string>
#include <vector>

namespace App {

const std::vector<std::string>& BuildList();
// Registers every scene's builder and sets the build list.
void RegisterScenes();
// Makes PageConfig::Load build each mode's own page type (RegisterScenes does it too).
void RegisterPageKinds();
// After the splash, open this page of assets/pages/ ("animals/animals-bunny") in its mode's scene instead
// of the main menu ("sparkle-<category>" opens particle painting). False, with an error line, for a page
// that cannot be read; the app then starts as usual.
bool OpenPageAfterSplash(const std::string& path);
// The scene that colors a page of this kind ("coloring" -> "FreeColoring"); empty for an unknown kind.
std::string SceneOfPageKind(const std::string& kind);

} // namespace App
