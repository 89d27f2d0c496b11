/*
 * Plays a one-shot clip when a brush is selected, provided the interface sounds are on and both
 * pool and clip are set.
 */
#include "coloring/Tools/ToolsSound.h"

#include "audio/AudioPooling.h"
#include "coloring/Tools/BrushTool.h"
#include "parental/SoundSessionState.h"

namespace Coloring1::Coloring::Tools {

void ToolsSound::OnEnable() {
    Brush::BrushTool::OnBrushSelected.AddListener(this, &ToolsSound::PlaySound);
}

void ToolsSound::OnDisable() {
    Brush::BrushTool::OnBrushSelected.RemoveListener(this, &ToolsSound::PlaySound);
}

void ToolsSound::PlaySound(std::shared_ptr<Platform::Paint::Brush>, float) {
    // Selections made before this component's first Update stay silent, as _sceneStarted is still
    // false.
    if (_sceneStarted && ParentalZone::SoundSessionState::IsUISoundsOn && _audioPooling && _sound) {
        _audioPooling->PlaySoundOneShot(_sound);
    }
}

} // namespace Coloring1::Coloring::Tools
