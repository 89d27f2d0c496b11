#pragma once
// UiSystem: the UI's places in the frame loop. In the input phase it brings layout and rect transforms
// up to date and lets the event system handle the pointers of the frame; in the render phase it brings
// them up to date again (Update, tweens and LateUpdate may have moved things) and draws the canvases.
// Installed by the first canvas that is enabled.

namespace Platform::UI {

class UiSystem {
public:
    static void Install();
    // Layout of everything dirty, then every root canvas fitted to the screen and refreshed.
    static void Prepare();
};

} // namespace Platform::UI
