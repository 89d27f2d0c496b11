#pragma once

#include "SoundKit.h"

#include <string>
#include <vector>

namespace Sound {

struct Clip {
    std::string name;
    Buffer buffer;
};

std::vector<Clip> MakeEffects();
// Circular buffers: the last sample runs straight into the first.
std::vector<Clip> MakeMusic();

} // namespace Sound
