// The app's effects and music loops, each a few lines of synthesis. Effects are short, soft at the top end
// and free of harsh clicks; the music is quiet, slow-moving and circular, so it can loop for an hour.

#include "Sounds.h"

#include <cmath>
#include <functional>

namespace Sound {
namespace {

using Voice = std::function<double(double t)>;

Buffer Render(double seconds, const Voice& voice) {
    Buffer out(static_cast<std::size_t>(Samples(seconds)));
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<float>(voice(static_cast<double>(i) / RATE));
    }
    return out;
}

// A sine whose pitch glides exponentially from `from` to `to` over `glide` seconds (phase kept continuous).
Buffer Glide(double seconds, double from, double to, double glide, const std::function<double(double)>& envelope) {
    Buffer out(static_cast<std::size_t>(Samples(seconds)));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / RATE;
        double k = std::min(t / glide, 1.0);
        double hz = from * std::pow(to / from, k);
        phase += 2 * PI * hz / RATE;
        out[i] = static_cast<float>(std::sin(phase) * envelope(t));
    }
    return out;
}

// A soft bell: two-operator FM whose brightness fades faster than its loudness.
Buffer Bell(double hz, double seconds, double decay, double brightness = 1.5, double ratio = 2.0) {
    return Render(seconds, [=](double t) {
        double index = brightness * std::exp(-t / (decay * 0.35));
        return std::sin(2 * PI * hz * t + index * std::sin(2 * PI * hz * ratio * t)) * Pluck(t, 0.004, decay);
    });
}

Buffer Marimba(double hz, double decay) {
    return Render(decay * 5, [=](double t) {
        return (std::sin(2 * PI * hz * t) + 0.25 * std::sin(2 * PI * hz * 4 * t) * std::exp(-t / 0.03)) *
               Pluck(t, 0.003, decay);
    });
}

Buffer Triangle(double hz, double seconds, double decay, double cutoff) {
    OnePole lp;
    lp.SetCutoff(cutoff);
    return Render(seconds, [=](double t) mutable {
        double p = std::fmod(t * hz, 1.0);
        double tri = 4 * std::fabs(p - 0.5) - 1;
        return lp.LowPass(static_cast<float>(tri)) * Pluck(t, 0.004, decay);
    });
}

Buffer NoiseShaped(double seconds, std::uint32_t seed, const std::function<float(float, double)>& shape) {
    Noise noise(seed);
    return Render(seconds, [&](double t) { return shape(noise.Next(), t); });
}

Buffer Silence(double seconds) {
    return Buffer(static_cast<std::size_t>(Samples(seconds)), 0.0f);
}

// ------------------------------------------------------------------------------------------ effects

Buffer Tap() {
    Buffer out = Glide(0.09, 1050, 640, 0.03, [](double t) { return Pluck(t, 0.0015, 0.02); });
    OnePole lp;
    lp.SetCutoff(3000);
    Mix(out,
        NoiseShaped(0.006, 7, [&](float n, double t) { return lp.LowPass(n) * static_cast<float>(1 - t / 0.006); }), 0,
        0.35f);
    return out;
}

Buffer Swipe() {
    BandPass bp;
    const double length = 0.34;
    return NoiseShaped(length, 11, [&](float n, double t) {
        double hz = 380 * std::pow(2600.0 / 380.0, t / length);
        double env = std::pow(std::sin(PI * t / length), 2);
        return bp.Process(n, hz, 2.2) * static_cast<float>(env * 1.4);
    });
}

Buffer ToolPick() {
    Buffer out = Silence(0.3);
    Mix(out, Triangle(NoteHz(79), 0.2, 0.05, 3500), 0);
    Mix(out, Triangle(NoteHz(84), 0.24, 0.07, 3500), Samples(0.06));
    return out;
}

Buffer Choice() {
    Buffer out = Silence(0.8);
    int i = 0;
    for (double note : {84.0, 88.0, 91.0}) {
        Mix(out, Bell(NoteHz(note), 0.6, 0.18, 1.0), Samples(0.07 * i++), 0.6f);
    }
    return out;
}

Buffer BucketPour() {
    Buffer out = Silence(0.8);
    OnePole lp;
    lp.SetCutoff(700);
    Mix(out,
        NoiseShaped(0.7, 5,
                    [&](float n, double t) { return lp.LowPass(n) * static_cast<float>(Swell(t, 0.1, 0.7, 0.3)); }),
        0, 0.9f);
    double start = 0;
    int k = 0;
    for (double gap : {0.0, 0.11, 0.13, 0.12, 0.14}) {
        start += gap;
        double base = 190 + 30 * (k++ % 3);
        Mix(out, Glide(0.12, base, base * 2.3, 0.07, [](double t) { return Pluck(t, 0.003, 0.035); }), Samples(start),
            0.8f);
    }
    return out;
}

Buffer BrushStroke() {
    OnePole lp;
    lp.SetCutoff(650);
    OnePole hp;
    hp.SetCutoff(160);
    return NoiseShaped(0.45, 13, [&](float n, double t) {
        float x = hp.HighPass(lp.LowPass(n));
        double wobble = 0.75 + 0.25 * std::sin(2 * PI * 9 * t);
        return x * static_cast<float>(Swell(t, 0.07, 0.45, 0.2) * wobble * 3.0);
    });
}

Buffer SprayStroke() {
    OnePole hp;
    hp.SetCutoff(2600);
    OnePole lp;
    lp.SetCutoff(9000);
    return NoiseShaped(0.45, 17, [&](float n, double t) {
        float x = lp.LowPass(hp.HighPass(n));
        double wobble = 0.8 + 0.2 * std::sin(2 * PI * 23 * t);
        return x * static_cast<float>(Swell(t, 0.03, 0.45, 0.15) * wobble);
    });
}

Buffer StarSparkle() {
    Buffer out = Silence(0.9);
    const double notes[] = {96, 100, 103, 98, 105, 101, 108};
    const double times[] = {0.0, 0.05, 0.11, 0.16, 0.23, 0.29, 0.36};
    for (int i = 0; i < 7; ++i) {
        Mix(out, Bell(NoteHz(notes[i]), 0.5, 0.09, 0.6, 3.0), Samples(times[i]), 0.5f - 0.04f * i);
    }
    return out;
}

Buffer Pop() {
    return Glide(0.12, 320, 1400, 0.04, [](double t) { return Pluck(t, 0.001, 0.025); });
}

Buffer Win() {
    Buffer out = Silence(1.4);
    Mix(out, Bell(NoteHz(79), 0.3, 0.08), 0, 0.5f);
    for (double note : {72.0, 76.0, 79.0, 84.0}) {
        Mix(out, Bell(NoteHz(note), 1.3, 0.45, 1.2), Samples(0.12), 0.35f);
    }
    Mix(out, StarSparkle(), Samples(0.2), 0.4f);
    return out;
}

Buffer CompleteJingle() {
    Buffer out = Silence(2.6);
    const double melody[] = {72, 76, 79, 76, 79, 84};
    for (int i = 0; i < 6; ++i) {
        Mix(out, Marimba(NoteHz(melody[i]), 0.22), Samples(0.14 * i), 0.6f);
    }
    for (double note : {60.0, 72.0, 76.0, 79.0, 84.0}) {
        Mix(out, Bell(NoteHz(note), 1.8, 0.6, 0.9), Samples(0.84), 0.3f);
    }
    Mix(out, StarSparkle(), Samples(0.9), 0.35f);
    return out;
}

Buffer WrongTap() {
    // Two soft falling notes: "not this one", never a buzzer.
    Buffer out = Silence(0.4);
    Mix(out, Triangle(NoteHz(64), 0.2, 0.06, 1200), 0);
    Mix(out, Triangle(NoteHz(60), 0.3, 0.09, 1000), Samples(0.1));
    return out;
}

Buffer PopupSweep(bool open) {
    double from = open ? 420 : 980;
    double to = open ? 980 : 420;
    Buffer out = Glide(0.24, from, to, 0.16, [](double t) { return Swell(t, 0.01, 0.24, 0.14); });
    BandPass bp;
    Mix(out,
        NoiseShaped(0.22, 19,
                    [&](float n, double t) {
                        double hz = open ? 600 + 4000 * t : 1500 - 4000 * t;
                        return bp.Process(n, hz, 1.5) * static_cast<float>(std::sin(PI * t / 0.22));
                    }),
        0, 0.5f);
    return out;
}

Buffer Camera() {
    Buffer out = Silence(0.3);
    BandPass bp;
    auto click = [&](std::uint32_t seed, double hz) {
        return NoiseShaped(0.02, seed, [&, hz](float n, double t) {
            return bp.Process(n, hz, 3) * static_cast<float>(Pluck(t, 0.0005, 0.004) * 3);
        });
    };
    Mix(out, click(23, 2500), 0, 0.3f);
    Mix(out, click(29, 1800), Samples(0.085), 0.3f);
    // The shutter's short whirr between the two clicks gives the sound body at a moderate peak.
    BandPass whirr;
    Mix(out,
        NoiseShaped(0.1, 31,
                    [&](float n, double t) {
                        return whirr.Process(n, 1200 + 800 * t / 0.1, 1.2) * static_cast<float>(std::sin(PI * t / 0.1));
                    }),
        Samples(0.01), 0.6f);
    Mix(out, Bell(NoteHz(96), 0.2, 0.05, 0.3), Samples(0.12), 0.2f);
    return out;
}

// ------------------------------------------------------------------------------------------ music

struct Song {
    double bpm;
    int root;                             // midi note of the key
    std::vector<std::vector<int>> chords; // one per bar, semitones above the root
    bool shaker;
    double melodyGain;
    std::uint32_t seed;
    // Per bar: 0 the melody as it is, 1 an octave up, -1 a rest (pads and bass only), so the sections of a
    // long loop differ and a parent does not hear the same eight bars for twenty minutes.
    std::vector<int> lift = {};
};

// Chords as semitones above the key: the triads of the major scale.
const std::vector<int> I = {0, 4, 7}, II = {2, 5, 9}, III = {4, 7, 11}, IV = {5, 9, 12}, V = {7, 11, 14},
                       VI = {9, 12, 16};

// A song of sections: each is its chords and the lift of its melody.
Song Sections(double bpm, int root, bool shaker, double melodyGain, std::uint32_t seed,
              const std::vector<std::pair<std::vector<std::vector<int>>, int>>& sections) {
    Song song{bpm, root, {}, shaker, melodyGain, seed, {}};
    for (const auto& [chords, lift] : sections) {
        for (const auto& chord : chords) {
            song.chords.push_back(chord);
            song.lift.push_back(lift);
        }
    }
    return song;
}

Buffer Loop(const Song& song) {
    const double beat = 60.0 / song.bpm;
    const int bars = static_cast<int>(song.chords.size());
    Buffer out = Silence(bars * 4 * beat);
    const int pentatonic[] = {0, 2, 4, 7, 9, 12, 14, 16};
    // Rhythms of one bar in eighths: 1 = a melody note starts there.
    const int rhythms[][8] = {
        {1, 0, 1, 0, 1, 0, 0, 0}, {1, 0, 0, 1, 0, 0, 1, 0}, {0, 0, 1, 0, 1, 0, 1, 0}, {1, 0, 0, 0, 1, 0, 0, 0}};
    Noise choose(song.seed);
    int step = 3;
    for (int bar = 0; bar < bars; ++bar) {
        const auto& chord = song.chords[static_cast<std::size_t>(bar)];
        double barStart = bar * 4 * beat;
        // Pad-like chord on beats 1 and 3, an electric-piano tone that rings.
        for (int half = 0; half < 2; ++half) {
            for (int interval : chord) {
                Mix(out, Bell(NoteHz(song.root + interval), 3.0, 1.1, 0.8, 1.0), Samples(barStart + half * 2 * beat),
                    0.06f, true);
            }
        }
        // Bass: root on 1, fifth on 3.
        Mix(out, Triangle(NoteHz(song.root - 12 + chord[0]), 1.2, 0.35, 500), Samples(barStart), 0.22f, true);
        Mix(out, Triangle(NoteHz(song.root - 12 + chord[0] + 7), 1.2, 0.35, 500), Samples(barStart + 2 * beat), 0.16f,
            true);
        // Melody: a gentle walk on the pentatonic scale, mostly by steps, with the rhythm of the bar.
        const int* rhythm = rhythms[(bar + (bar / 4)) % 4];
        const int lift = bar < static_cast<int>(song.lift.size()) ? song.lift[static_cast<std::size_t>(bar)] : 0;
        for (int e = 0; e < 8 && lift >= 0; ++e) {
            if (!rhythm[e]) {
                continue;
            }
            int move = static_cast<int>((choose.Next() + 1) * 1.5) - 1; // -1, 0 or +1
            step = std::clamp(step + move, 0, 7);
            double note = song.root + 12 + 12 * lift + pentatonic[step];
            Mix(out, Marimba(NoteHz(note), 0.28), Samples(barStart + e * beat / 2), song.melodyGain, true);
        }
        if (song.shaker) {
            for (int e = 0; e < 8; ++e) {
                OnePole hp;
                hp.SetCutoff(5000);
                double accent = e % 2 ? 1.0 : 0.55;
                Mix(out,
                    NoiseShaped(0.06, song.seed + static_cast<std::uint32_t>(bar * 8 + e),
                                [&](float n, double t) {
                                    return hp.HighPass(n) * static_cast<float>(Pluck(t, 0.004, 0.015) * accent);
                                }),
                    Samples(barStart + e * beat / 2), 0.05f, true);
            }
        }
    }
    return out;
}

} // namespace

std::vector<Clip> MakeEffects() {
    return {
        {"tap", Tap()},
        {"swipe", Swipe()},
        {"tool_pick", ToolPick()},
        {"choice", Choice()},
        {"bucket_pour", BucketPour()},
        {"brush_stroke", BrushStroke()},
        {"spray_stroke", SprayStroke()},
        {"star_sparkle", StarSparkle()},
        {"pop", Pop()},
        {"win", Win()},
        {"complete_jingle", CompleteJingle()},
        {"wrong_tap", WrongTap()},
        {"popup_open", PopupSweep(true)},
        {"popup_close", PopupSweep(false)},
        {"camera", Camera()},
    };
}

std::vector<Clip> MakeMusic() {
    // Every loop lasts more than 90 seconds: sections of eight bars that come back changed (a lifted
    // melody, bars of rest where pads and bass carry on), so a 20-minute session does not tire.
    const std::vector<std::vector<int>> A = {I, VI, IV, V, I, VI, IV, V}, B = {IV, V, III, VI, II, V, I, I},
                                        C = {VI, IV, I, V, VI, IV, V, V}, D = {I, IV, I, V, IV, I, V, I},
                                        CADENCE = {IV, V, I, I};
    // The menu, bright and walking, in C: 40 bars at 96 beats a minute, 100 seconds.
    Song menu = Sections(96, 60, true, 0.16, 101,
                         {{A, 0}, {{IV, V, III, VI, IV, V, I, I}, 0}, {C, 1}, {CADENCE, -1}, {D, 0}, {CADENCE, 1}});
    // Coloring, slower and sparser, in F: 32 bars at 80, 96 seconds.
    const std::vector<std::vector<int>> CA = {I, VI, IV, V, I, III, IV, V}, CB = {II, IV, I, V, IV, V, I, I};
    Song coloring = Sections(80, 65, false, 0.11, 202, {{CA, 0}, {CB, 0}, {{VI, IV, I, V}, -1}, {D, 1}, {CADENCE, 0}});
    // Tracing letters and numbers, light and high, in G: 36 bars at 88, 98 seconds.
    Song glow = Sections(88, 67, true, 0.12, 303, {{D, 1}, {A, 0}, {CADENCE, -1}, {B, 1}, {C, 0}});
    // Water coloring, dreamy and slow, in D: 28 bars at 72, 93 seconds.
    Song water = Sections(72, 62, false, 0.09, 404, {{C, 0}, {{IV, I, IV, V}, -1}, {A, 1}, {B, 0}});
    return {{"menu_loop", Loop(menu)},
            {"coloring_loop", Loop(coloring)},
            {"glow_loop", Loop(glow)},
            {"water_loop", Loop(water)}};
}

} // namespace Sound
