#pragma once

namespace Coloring1::ParentalZone {

// The music and sound switches of the parental zone: both on at every start of the app, never stored.
class SoundSessionState {
public:
    static inline bool IsBackgroundSoundsOn = true;
    static inline bool IsUISoundsOn = true;
};

} // namespace Coloring1::ParentalZone
