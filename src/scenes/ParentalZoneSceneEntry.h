#pragma once
// The main menu's roads to the grown-ups' side: the number gate's spawner, the year gate, the parents'
// button's opener and the other-app offer.

namespace Platform {
class SceneObject;
}

namespace Scenes {

// `parentsButton` is the object of the menu's button for parents (with its UI::Button).
void AddParentalEntry(Platform::SceneObject& parentsButton);

} // namespace Scenes
