#pragma once
// The gates' looks: the number gate pop-ups "ParentalGateHorizontal" (landscape: nine keys in a row) and
// "ParentalGateVertical" (portrait: a three by three pad), and the year gate panel of a scene.

namespace Platform {
class SceneObject;
}

namespace Coloring1::Parental {

class ParentalGate;

void RegisterParentalGatePrefabs();

// The year gate as a root of the scene being built, hidden below the screen until opened.
ParentalGate* AddYearGate();

} // namespace Coloring1::Parental
