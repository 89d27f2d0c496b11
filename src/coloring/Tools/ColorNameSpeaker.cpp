/*
 * Listens to the entries that the strips report and plays the matching name clip through the audio
 * pool. Speak drops an entry at the first check it fails: the needed objects and the sound
 * setting, then the strip in front, then the entry's color type.
 */
#include "coloring/Tools/ColorNameSpeaker.h"

#include "audio/AudioPooling.h"
#include "coloring/ColorContainer.h"
#include "coloring/Tools/CustomScrollRect.h"
#include "coloring/Tools/PropertyContainer.h"
#include "coloring/Tools/ScrollBrushSwitcher.h"
#include "parental/SoundSessionState.h"

#include "platform/core/SceneObject.h"

namespace Coloring1::Coloring::Tools {

void ColorNameSpeaker::OnEnable() {
    ScrollPanel::CustomScrollRect::OnPropertyChanged.AddListener(this, &ColorNameSpeaker::Speak);
}

void ColorNameSpeaker::OnDisable() {
    ScrollPanel::CustomScrollRect::OnPropertyChanged.RemoveListener(this, &ColorNameSpeaker::Speak);
}

void ColorNameSpeaker::Speak(ScrollPanel::PropertyContainer* property) {
    if (!property || !_colors || !_audioPooling || !ParentalZone::SoundSessionState::IsUISoundsOn) {
        return;
    }
    // Needed because a strip reports its entry when its snap ends, by which time another strip may
    // be in front.
    if (!ScrollPanel::IsOnFrontStrip(*property)) {
        return; // the child has moved on to another tool
    }
    auto* named = property->GetComponent<Paintingzone::ColortypeContainer>();
    if (!named || named->colorType() == Paintingzone::ColorType::None) {
        return; // a shade or a pattern has no name to say
    }
    // A color type without a clip stays silent.
    if (auto clip = _colors->GetSoundByColorType(named->colorType())) {
        _audioPooling->PlaySoundOneShot(clip);
    }
}

} // namespace Coloring1::Coloring::Tools
