#pragma once
// What every coloring scene adds to its frame to reward the child: stars and a sparkle at each stroke's end,
// the win sound and the jingle of a finished page, the music with its mute button, the camera button with
// its flash, and the scene's usage events.

namespace Scenes {

struct ColoringFrame;

void AddColoringRewards(ColoringFrame& frame);

} // namespace Scenes
