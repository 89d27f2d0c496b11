#pragma once
// The rate prompt's look, registered as the prefab "Rate Us Canvas": a dimmed backdrop that takes every
// touch, and a panel with the rating star, a question, Yes and Later, and a close button in its corner.

namespace Coloring1::RateUs {

void RegisterRateUsPrefab();

} // namespace Coloring1::RateUs
