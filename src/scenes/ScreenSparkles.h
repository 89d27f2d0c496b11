#pragma once
// A sparkle trail under the finger and a little burst where each touch begins, for screens where a touch
// should feel alive (the main menu).

namespace Coloring1::Utils::Particles {
class ScreenParticles;
}

namespace Scenes {

Coloring1::Utils::Particles::ScreenParticles* AddScreenSparkles(int sortingOrder);

} // namespace Scenes
