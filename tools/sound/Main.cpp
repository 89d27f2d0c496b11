// cg-sound ROOT OUT_DIR [--no-voices]
//
// Writes OUT_DIR/effects/*.ogg, OUT_DIR/music/*.ogg and OUT_DIR/voice/<code>/*.ogg, all loudness-normalised,
// and OUT_DIR/manifest.json: the hashes of the generator sources, every output with its length and levels,
// and for each spoken name the table key and text it was made from.

#include "Sounds.h"
#include "Voices.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;
using namespace Sound;

namespace {

// Every clip sits at the same loudness over its audible part; music stays well under the effects.
constexpr double EFFECT_RMS_DB = -18;
constexpr double EFFECT_CEILING_DB = -1;
constexpr double MUSIC_RMS_DB = -24;
constexpr double MUSIC_CEILING_DB = -3;

nlohmann::json Entry(const std::string& output, const Buffer& b, int rate, const Levels& levels) {
    return {{"output", output},
            {"seconds", std::round(static_cast<double>(b.size()) / rate * 1000) / 1000},
            {"peakDb", std::round(levels.peakDb * 10) / 10},
            {"rmsDb", std::round(levels.rmsDb * 10) / 10}};
}

// Names follow one another, so they share one loudness: a word with a sharp peak is brought to the
// loudness of the others and its peaks rounded off under the ceiling, instead of staying quieter.
void SoftLimit(Buffer& b, double targetRmsDb, double ceilingDb, int rate) {
    Levels before = Measure(b, rate);
    if (before.peakDb <= -120) {
        return;
    }
    auto gain = static_cast<float>(std::pow(10.0, (targetRmsDb - before.rmsDb) / 20.0));
    auto ceiling = static_cast<float>(std::pow(10.0, (ceilingDb - 0.2) / 20.0));
    for (float& s : b) {
        s = ceiling * std::tanh(s * gain / ceiling);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s ROOT OUT_DIR [--no-voices]\n", argv[0]);
        return 2;
    }
    fs::path root = argv[1];
    fs::path out = argv[2];
    bool voices = !(argc > 3 && std::string(argv[3]) == "--no-voices");
    nlohmann::json manifest;
    manifest["hash"] = "fnv1a64";
    manifest["generators"] = nlohmann::json::array();
    for (const char* source :
         {"tools/sound/SoundKit.cpp", "tools/sound/Sounds.cpp", "tools/sound/Voices.cpp", "tools/sound/Main.cpp"}) {
        manifest["generators"].push_back({{"source", source}, {"sourceHash", Fnv1a64(ReadFile(root / source))}});
    }
    manifest["files"] = nlohmann::json::array();
    int failures = 0;

    fs::create_directories(out / "effects");
    for (auto& clip : MakeEffects()) {
        FadeEdges(clip.buffer, 0.0, 0.01);
        Levels levels = Normalise(clip.buffer, EFFECT_RMS_DB, EFFECT_CEILING_DB);
        std::string name = "effects/" + clip.name + ".ogg";
        failures += WriteOgg(out / name, clip.buffer, RATE, 0.3f) ? 0 : 1;
        manifest["files"].push_back(Entry(name, clip.buffer, RATE, levels));
    }
    fs::create_directories(out / "music");
    for (auto& clip : MakeMusic()) {
        Levels levels = Normalise(clip.buffer, MUSIC_RMS_DB, MUSIC_CEILING_DB);
        std::string name = "music/" + clip.name + ".ogg";
        failures += WriteOgg(out / name, clip.buffer, RATE, 0.1f) ? 0 : 1;
        auto entry = Entry(name, clip.buffer, RATE, levels);
        entry["loop"] = true;
        entry["samples"] = clip.buffer.size();
        manifest["files"].push_back(entry);
    }

    if (voices) {
        auto languages = VoiceList(root);
        fs::path scratch = fs::temp_directory_path() / ("cg-voices-" + std::to_string(::getpid()));
        fs::create_directories(scratch);
        manifest["voice"] = {{"synthesizer", "espeak-ng"},
                             {"variant", VOICE_VARIANT},
                             {"speed", VOICE_SPEED},
                             {"pitch", VOICE_PITCH},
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
                    SoftLimit(b, EFFECT_RMS_DB, EFFECT_CEILING_DB, VOICE_RATE);
                    Levels levels = Normalise(b, EFFECT_RMS_DB, EFFECT_CEILING_DB, VOICE_RATE);
                    if (!WriteOgg(out / name, b, VOICE_RATE, 0.1f)) {
                        std::lock_guard<std::mutex> guard(lock);
                        ++failures;
                    }
                    auto entry = Entry(name, b, VOICE_RATE, levels);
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
