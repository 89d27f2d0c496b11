#pragma once
// Loaders that let Resources::Load find pictures by name: Load<Texture2D>("Art/Sun") reads
// assets/Art/Sun.png (or .jpg); Load<Sprite>("Art/Sun") is the whole picture at 100 pixels per unit.

namespace Platform {

class RenderResources {
public:
    // Idempotent; opening a display calls it.
    static void RegisterLoaders();
};

} // namespace Platform
