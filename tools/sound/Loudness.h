#pragma once
// Integrated loudness of a mono clip in LUFS: K-weighted mean square over 400 ms blocks (75 % overlap),
// gated at -70 LUFS and then 10 LU under the loudness of what passed, as broadcast loudness meters do.
// A clip shorter than one block is measured as one block.

#include "SoundKit.h"

#include <filesystem>
#include <optional>

namespace Sound {

constexpr double SILENT_LUFS = -120;

double IntegratedLoudness(const Buffer& buffer, int rate);
// Decodes an OGG Vorbis file (the files here are mono; channels are averaged) to check what was written;
// nothing on failure.
std::optional<Buffer> ReadOgg(const std::filesystem::path& path, int& rate);

} // namespace Sound
