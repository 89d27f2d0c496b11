#pragma once
// Loaders that let Resources::Load find pictures by name: Load<Texture2D>("Art/Sun") reads
// assets/Art/Sun.png (or .jpg) at once; Load<Sprite>("Art/Sun") is the whole picture at 100 pixels per
// unit. With background decoding on (a window on real time), a sprite's PNG decodes on a worker thread so
// that no frame waits on the file: the texture has its size at once and its pixels a few frames later, and
// a loading scene activates only when they are in. Off (headless runs, tests) it decodes at once, so that
// runs stay frame-for-frame repeatable.

namespace Platform {

class RenderResources {
public:
    // Idempotent; opening a display calls it.
    static void RegisterLoaders();
    // Waits for the pictures still decoding and puts them in place (tests, screenshots of a first frame).
    static void FinishPendingLoads();
    static void SetBackgroundDecoding(bool enabled);
    // Whether pictures decode off the frame; code with pictures of its own to decode follows it.
    static bool BackgroundDecoding();
};

} // namespace Platform
