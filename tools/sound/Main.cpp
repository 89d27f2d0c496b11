// cg-sound ROOT OUT_DIR [--no-voices]
// cg-sound --loudness FILE.ogg...
//
// Writes OUT_DIR/effects/*.ogg, OUT_DIR/music/*.ogg and OUT_DIR/voice/<code>/*.ogg, all loudness-normalised,
// and OUT_DIR/manifest.json: the hashes of the generator sources, every output with its length and levels,
// and for each spoken name the table key and text it was made from. --loudness decodes written files and
// prints their integrated loudness, and the spread of the lot.

#include "Loudness.h"
#include "Sounds.h"
#include "Voices.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

namespace fs = std::filesystem;
using namespace Sound;

namespace {

// Effects and names share one integrated loudness (the way a listener hears it: a hiss at the same level
// as a hum sounds louder); music stays well under them.
constexpr double EFFECT_LUFS = -18;
constexpr double EFFECT_CEILING_DB = -1;
constexpr double MUSIC_RMS_DB = -24;
constexpr double MUSIC_CEILING_DB = -3;
constexpr double VOICE_LUFS = EFFECT_LUFS;

double Tenth(double v) {
    return std::round(v * 10) / 10;
}

// `loudnessLufs` is measured on the written file: the encoder moves a short word's loudness a little.
nlohmann::json Entry(const std::string& output, const Buffer& b, int rate, const Levels& levels, double lufs) {
    return {{"output", output},
            {"seconds", std::round(static_cast<double>(b.size()) / rate * 1000) / 1000},
            {"peakDb", Tenth(levels.peakDb)},
            {"rmsDb", Tenth(levels.rmsDb)},
            {"loudnessLufs", Tenth(lufs)}};
}

double WrittenLoudness(const fs::path& path) {
    int rate = 0;
    auto b = ReadOgg(path, rate);
    return b ? IntegratedLoudness(*b, rate) : SILENT_LUFS;
}

// Writes a clip matched to `targetLufs`; when the encoded file misses by more than a tenth, the clip is
// matched once more to a target moved by the miss and written again. Gives the file's loudness, or
// nothing when it cannot be written.
template <typename Match>
std::optional<double> WriteMatched(const fs::path& path, Buffer& b, int rate, float quality, double targetLufs,
                                   Levels& levels, Match match) {
    levels = match(b, targetLufs);
    if (!WriteOgg(path, b, rate, quality)) {
        return std::nullopt;
    }
    double written = WrittenLoudness(path);
    if (written > SILENT_LUFS && std::fabs(written - targetLufs) > 0.1) {
        levels = match(b, 2 * targetLufs - written);
        if (!WriteOgg(path, b, rate, quality)) {
            return std::nullopt;
        }
        written = WrittenLoudness(path);
    }
    return written;
}

// Names follow one another, so a quieter one sounds like a fault: a word with a sharp peak has its peaks
// rounded off under the ceiling instead of staying quieter. The rounding takes a little loudness, so the
// gain is found in a few passes.
Levels MatchLoudness(Buffer& b, double targetLufs, double ceilingDb, int rate) {
    const Buffer original = b;
    const auto ceiling = static_cast<float>(std::pow(10.0, (ceilingDb - 0.2) / 20.0));
    double gainDb = targetLufs - IntegratedLoudness(original, rate);
    if (gainDb > 100) {
        return Measure(b, rate); // silence
    }
    for (int pass = 0; pass < 6; ++pass) {
        auto gain = static_cast<float>(std::pow(10.0, gainDb / 20.0));
        for (std::size_t i = 0; i < b.size(); ++i) {
            b[i] = ceiling * std::tanh(original[i] * gain / ceiling);
        }
        double miss = targetLufs - IntegratedLoudness(b, rate);
        if (std::fabs(miss) < 0.05) {
            break;
        }
        gainDb += miss;
    }
    return Measure(b, rate);
}

// Scales to `targetLufs`, but never above `ceilingDb` at the peak.
Levels NormaliseLoudness(Buffer& b, double targetLufs, double ceilingDb, int rate) {
    Levels before = Measure(b, rate);
    double lufs = IntegratedLoudness(b, rate);
    if (lufs <= SILENT_LUFS) {
        return before;
    }
    auto gain = static_cast<float>(std::pow(10.0, std::min(targetLufs - lufs, ceilingDb - before.peakDb) / 20.0));
    for (float& s : b) {
        s *= gain;
    }
    return Measure(b, rate);
}

int PrintLoudness(int count, char** files) {
    double lowest = 0, highest = SILENT_LUFS;
    int failed = 0;
    for (int i = 0; i < count; ++i) {
        int rate = 0;
        auto b = ReadOgg(files[i], rate);
        if (!b) {
            std::fprintf(stderr, "cannot decode %s\n", files[i]);
            ++failed;
            continue;
        }
        double lufs = IntegratedLoudness(*b, rate);
        lowest = i == 0 ? lufs : std::min(lowest, lufs);
        highest = std::max(highest, lufs);
        std::printf("%7.2f LUFS  %s\n", lufs, files[i]);
    }
    std::printf("%d files, %.2f to %.2f LUFS (spread %.2f LU)\n", count - failed, lowest, highest, highest - lowest);
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--loudness") {
        return PrintLoudness(argc - 2, argv + 2);
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s ROOT OUT_DIR [--no-voices] | --loudness FILE...\n", argv[0]);
        return 2;
    }
    fs::path root = argv[1];
    fs::path out = argv[2];
    bool voices = !(argc > 3 && std::string(argv[3]) == "--no-voices");
    nlohmann::json manifest;
    manifest["hash"] = "fnv1a64";
    manifest["generators"] = nlohmann::json::array();
    for (const char* source : {"tools/sound/SoundKit.cpp", "tools/sound/Sounds.cpp", "tools/sound/Voices.cpp",
                               "tools/sound/Loudness.cpp", "tools/sound/Main.cpp"}) {
        manifest["generators"].push_back({{"source", source}, {"sourceHash", Fnv1a64(ReadFile(root / source))}});
    }
    manifest["files"] = nlohmann::json::array();
    int failures = 0;

    fs::create_directories(out / "effects");
    for (auto& clip : MakeEffects()) {
        FadeEdges(clip.buffer, 0.0, 0.01);
        std::string name = "effects/" + clip.name + ".ogg";
        Levels levels;
        auto lufs = WriteMatched(out / name, clip.buffer, RATE, 0.3f, EFFECT_LUFS, levels,
                                 [](Buffer& b, double t) { return NormaliseLoudness(b, t, EFFECT_CEILING_DB, RATE); });
        failures += lufs ? 0 : 1;
        manifest["files"].push_back(Entry(name, clip.buffer, RATE, levels, lufs.value_or(SILENT_LUFS)));
    }
    fs::create_directories(out / "music");
    for (auto& clip : MakeMusic()) {
        Levels levels = Normalise(clip.buffer, MUSIC_RMS_DB, MUSIC_CEILING_DB);
        std::string name = "music/" + clip.name + ".ogg";
        failures += WriteOgg(out / name, clip.buffer, RATE, 0.1f) ? 0 : 1;
        auto entry = Entry(name, clip.buffer, RATE, levels, WrittenLoudness(out / name));
        entry["loop"] = true;
        entry["samples"] = clip.buffer.size();
        manifest["files"].push_back(entry);
    }

    if (voices) {
        auto languages = VoiceList(root);
        fs::path scratch = fs::temp_directory_path() / ("cg-voices-" + std::to_string(::getpid()));
        fs::create_directories(scratch);
        manifest["voice"] = {
            {"synthesizer", "espeak-ng"}, {"variant", VOICE_VARIANT},        {"speed", VOICE_SPEED},
            {"pitch", VOICE_PITCH},       {"pitchRange", VOICE_PITCH_RANGE}, {"loudnessLufs", VOICE_LUFS},
            {"rate", VOICE_RATE}};
        std::mutex lock;
        std::atomic<std::size_t> next{0};
        std::vector<nlohmann::json> entries(languages.size());
        auto work = [&] {
            for (std::size_t li; (li = next++) < languages.size();) {
                const auto& language = languages[li];
                fs::create_directories(out / "voice" / language.code);
                nlohmann::json list = nlohmann::json::array();
                for (const auto& u : language.utterances) {
                    std::string phonemes;
                    Buffer b = Speak(language, u, scratch, phonemes);
                    std::string name = "voice/" + language.code + "/" + u.file + ".ogg";
                    if (b.empty()) {
                        std::lock_guard<std::mutex> guard(lock);
                        std::fprintf(stderr, "no speech for %s\n", name.c_str());
                        ++failures;
                        continue;
                    }
                    // A voice that meets a word it cannot read switches to another language mid-name.
                    if (phonemes.find("(en)") != std::string::npos && language.code != "en") {
                        std::lock_guard<std::mutex> guard(lock);
                        std::fprintf(stderr, "%s switches to English: %s\n", name.c_str(), phonemes.c_str());
                        ++failures;
                    }
                    Levels levels;
                    auto lufs =
                        WriteMatched(out / name, b, VOICE_RATE, 0.1f, VOICE_LUFS, levels, [](Buffer& v, double t) {
                            return MatchLoudness(v, t, EFFECT_CEILING_DB, VOICE_RATE);
                        });
                    if (!lufs) {
                        std::lock_guard<std::mutex> guard(lock);
                        ++failures;
                    }
                    auto entry = Entry(name, b, VOICE_RATE, levels, lufs.value_or(SILENT_LUFS));
                    entry["voice"] = language.voice;
                    entry["text"] = u.text;
                    entry["phonemes"] = phonemes;
                    if (!u.key.empty()) {
                        entry["source"] = "assets/lang/" + language.code + ".json";
                        entry["key"] = u.key;
                    }
                    list.push_back(entry);
                }
                entries[li] = std::move(list);
            }
        };
        std::vector<std::thread> threads;
        for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i) {
            threads.emplace_back(work);
        }
        for (auto& t : threads) {
            t.join();
        }
        fs::remove_all(scratch);
        for (auto& list : entries) {
            for (auto& e : list) {
                manifest["files"].push_back(e);
            }
        }
    }

    std::ofstream(out / "manifest.json", std::ios::binary | std::ios::trunc) << manifest.dump(1) << '\n';
    std::printf("%zu sounds written, %d failed\n", manifest["files"].size(), failures);
    return failures ? 1 : 0;
}
