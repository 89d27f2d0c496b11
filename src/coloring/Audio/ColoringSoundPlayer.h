#pragma once
// ColoringSoundPlayer: the coloring scene's one-shot sounds on one source. The win sound plays when a page
// ends, whatever the sound switch says; the brush and tap sounds (for the scene's buttons) only while the
// parents' sound switch is on. A sound asked for while one plays is dropped, the playing one kept.

#include "audio/SoundPlayer.h"

namespace Coloring1::Paintingzone {

class ColoringSoundPlayer : public ::Coloring::Common::Audio::SoundPlayer {
public:
    // Scene-set.
    std::shared_ptr<Platform::AudioClip> _completedSound;
    std::shared_ptr<Platform::AudioClip> _brushSound;
    std::shared_ptr<Platform::AudioClip> _UISound;
    std::shared_ptr<Platform::AudioClip> _drawSound; // kept for the scene; not played

    void PlayWinSound();
    void PlayBrushSound();
    void PlayTapSound();

protected:
    void AddListener() override;
    void RemoveListener() override;
};

} // namespace Coloring1::Paintingzone
