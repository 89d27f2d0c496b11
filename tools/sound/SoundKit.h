#pragma once
// The small synthesizer of the asset build: mono float buffers, a few oscillators, envelopes and filters,
// a seeded noise source, loudness normalisation and an OGG Vorbis writer.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Sound {

constexpr int RATE = 44100;
constexpr double PI = 3.14159265358979323846;

using Buffer = std::vector<float>;

inline int Samples(double seconds, int rate = RATE) {
    return static_cast<int>(seconds * rate + 0.5);
}
double NoteHz(double midi);

// Deterministic noise, so a rebuild gives the same files.
class Noise {
public:
    explicit Noise(std::uint32_t seed = 1) : _state(seed) {}
    float Next(); // white, -1..1
private:
    std::uint32_t _state;
};

// One-pole low-pass and high-pass, and a state-variable band-pass with a moving centre.
struct OnePole {
    double a = 0;
    double y = 0;
    void SetCutoff(double hz, int rate = RATE);
    float LowPass(float x);
    float HighPass(float x) { return x - LowPass(x); }
};
struct BandPass {
    double low = 0;
    double band = 0;
    float Process(float x, double hz, double q, int rate = RATE);
};

// Attack, exponential decay to silence: the shape of a struck or plucked note.
double Pluck(double t, double attack, double decay);
// Attack, hold, release (linear ramps) for sustained sounds.
double Swell(double t, double attack, double length, double release);

// Adds `source` into `target` at `offset` samples; with `wrap`, what passes the end continues at the start
// (music loops are circular, so the loop point has no seam).
void Mix(Buffer& target, const Buffer& source, int offset, float gain = 1.0f, bool wrap = false);

struct Levels {
    double peakDb = -120;
    double rmsDb = -120; // over the audible part only, so a short tap and a long loop compare
};
Levels Measure(const Buffer& buffer, int rate = RATE);
// Scales to `targetRmsDb` over the audible part, but never above `ceilingDb` at the peak.
Levels Normalise(Buffer& buffer, double targetRmsDb, double ceilingDb, int rate = RATE);
void FadeEdges(Buffer& buffer, double inSeconds, double outSeconds, int rate = RATE);

bool WriteOgg(const std::filesystem::path& path, const Buffer& buffer, int rate, float quality);

std::string Fnv1a64(const std::string& bytes);
std::string ReadFile(const std::filesystem::path& path);

} // namespace Sound
