/*
 * Puts one color and brush into the line configuration when its toggle goes on, then plays the
 * color's sound. The same sound plays again when the color type container raises OnReselected.
 */
#include "modes/glow/ParticleBrushTool.h"

#include "modes/glow/ColortypeContainer.h"

#include "audio/AudioPooling.h"
#include "coloring/ColorContainer.h"

#include "platform/paint/LineConfig.h"

namespace Coloring1::PaintingZone::Glowing {

void ParticleBrushTool::OnEnable() {
    ToggleListener::OnEnable();
    // Remembers which container was subscribed to, since _colortype is a public field that may be
    // reassigned; OnDisable then unsubscribes from that same one.
    _listenedColortype = _colortype;
    if (auto* colortype = _listenedColortype.Get()) {
        colortype->OnReselected.AddListener(this, &ParticleBrushTool::PlaySound);
    }
}

void ParticleBrushTool::OnDisable() {
    ToggleListener::OnDisable();
    if (auto* colortype = _listenedColortype.Get()) {
        colortype->OnReselected.RemoveListener(this, &ParticleBrushTool::PlaySound);
    }
    _listenedColortype = nullptr;
}

void ParticleBrushTool::ChangeLineConfigPropertyOnClickBrush(bool isOn) {
    if (!isOn) {
        return;
    }
    if (_lineConfig) {
        _lineConfig->SetColor(_color);
        _lineConfig->SetBrush(_brush, BRUSH_SCALE);
    }
    PlaySound();
}

void ParticleBrushTool::PlaySound() {
    if (!_colorContainer || !_audioPooling || !_colortype) {
        return;
    }
    // A color without a clip stays silent.
    if (auto clip = _colorContainer->GetSoundByColorType(_colortype->ColorType())) {
        _audioPooling->PlaySoundOneShot(clip);
    }
}

} // namespace Coloring1::PaintingZone::Glowing
