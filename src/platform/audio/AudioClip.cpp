/*
 * Loads a sound file into a clip that carries its name, its length in seconds and its decoded
 * samples. Load does not fail outwardly: without a decoder or a readable file it logs a warning
 * and returns a clip of length 0 with null samples.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioClipSamples.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"

namespace Platform {

AudioClip::AudioClip(std::string name, float lengthSeconds, std::shared_ptr<Samples> samples)
    : _name(std::move(name)), _length(lengthSeconds), _samples(std::move(samples)) {}

AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path, std::string name) {
    if (name.empty()) {
        name = path.stem().string();
    }
    if (!AudioMixer::EnsureDecoder()) {
        Log::Warning("Sound '" + name + "' is silent: no audio decoder");
        return std::make_shared<AudioClip>(name, 0.0f, nullptr);
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
    if (!chunk) {
        Log::Warning("Sound '" + name + "' is silent: cannot read " + path.string() + " (" + Mix_GetError() + ")");
        return std::make_shared<AudioClip>(name, 0.0f, nullptr);
    }
    // The length is measured against the opened device format, since the mixer converts chunks to
    // it on loading. At 44100 Hz, 2 channels and 16 bits that is 176400 bytes a second, so 352800
    // bytes last 2 seconds.
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    int bytesPerSecond = frequency * channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    float length = bytesPerSecond > 0 ? static_cast<float>(chunk->alen) / static_cast<float>(bytesPerSecond) : 0.0f;
    auto samples = std::make_shared<Samples>();
    samples->chunk = chunk;
    return std::make_shared<AudioClip>(name, length, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float lengthSeconds) {
    return std::make_shared<AudioClip>(std::move(name), lengthSeconds, nullptr);
}

} // namespace Platform
