#pragma once
// AudioClip: a decoded sound (WAV or OGG), loaded once and shared. A clip whose file is missing or
// damaged is empty: it plays as silence for no time.

#include <filesystem>
#include <memory>
#include <string>

namespace Platform {

class AudioClip {
public:
    struct Samples; // back-end data (an SDL_mixer chunk), absent in an empty clip

    AudioClip(std::string name, float lengthSeconds, std::shared_ptr<Samples> samples);
    ~AudioClip();

    const std::string& name() const { return _name; }
    float length() const { return _length; }
    bool IsEmpty() const { return !_samples; }
    Samples* samples() const { return _samples.get(); }

    // Decodes `path`; logs one warning and gives an empty clip when it cannot.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path, std::string name = {});
    // A clip of silence of the given length (tests, placeholders).
    static std::shared_ptr<AudioClip> Silent(std::string name, float lengthSeconds);

private:
    std::string _name;
    float _length;
    std::shared_ptr<Samples> _samples;
};

} // namespace Platform
