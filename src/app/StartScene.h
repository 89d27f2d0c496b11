#pragma once
// The scene the app opens with until the real screens exist: a friendly picture that shows the
// drawing pipeline works (sprites, tints, a sliced panel, soft edges, a little motion).

namespace App {

// Registers "Scenes/Start.scene" as the only scene of the build list.
void RegisterStartScene();

} // namespace App
