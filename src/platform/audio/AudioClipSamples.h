#pragma once
// The SDL_mixer data behind an AudioClip (only the audio back-ends include this).

#include "platform/audio/AudioClip.h"

#include <SDL_mixer.h>

namespace Platform {

struct AudioClip::Samples {
    Mix_Chunk* chunk = nullptr;
    ~Samples() {
        if (chunk) {
            Mix_FreeChunk(chunk);
        }
    }
};

} // namespace Platform
