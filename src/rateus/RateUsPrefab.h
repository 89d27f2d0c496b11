#pragma once
// The rate prompt's look, registered as the prefab "Rate Us Canvas": a dimmed backdrop that takes every
// touch, and a panel with the rating star, a question, Yes and Later, and a close button in its corner.

namespace Platform {
class SceneObject;
}

namespace Coloring1::RateUs {

void RegisterRateUsPrefab();

// Lays out and rasterizes the prompt's texts and readies every picture it draws now. The prompt is built
// with the screen under it (behind the transition screen when the sub-menu opens), so the frame it first
// shows in only draws, and its scale-in does not start with a long frame while fonts, glyphs and pictures
// load.
void PrepareToShow(Platform::SceneObject& prompt);

} // namespace Coloring1::RateUs
