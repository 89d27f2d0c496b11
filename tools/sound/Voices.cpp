#include "Voices.h"

#include <nlohmann/json.hpp>

#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstring>
#include <fstream>

extern char** environ;

namespace Sound {
namespace {

const char* COLORS[] = {"red",   "green",  "yellow", "blue",   "black", "gray",
                        "white", "orange", "brown",  "purple", "pink"};
const char* SHAPES[] = {"star", "heart", "house", "sun", "fish", "flower"};

bool Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// 16-bit mono PCM of a RIFF file, as the speech synthesizer writes it.
Buffer ReadWav(const std::filesystem::path& path, int& rate) {
    std::string bytes = ReadFile(path);
    Buffer out;
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0) {
        return out;
    }
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::string id = bytes.substr(at, 4);
        std::size_t size = u32(at + 4);
        if (id == "fmt ") {
            rate = static_cast<int>(u32(at + 12));
        } else if (id == "data") {
            size = std::min(size, bytes.size() - at - 8);
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                std::int16_t s = 0;
                std::memcpy(&s, bytes.data() + at + 8 + i, 2);
                out.push_back(static_cast<float>(s) / 32768.0f);
            }
            break;
        }
        at += 8 + size + (size & 1);
    }
    return out;
}

void Trim(Buffer& b, int rate) {
    float peak = 0;
    for (float s : b) {
        peak = std::max(peak, std::fabs(s));
    }
    const float threshold = peak * 0.02f; // -34 dB under the peak
    std::size_t first = 0;
    while (first < b.size() && std::fabs(b[first]) < threshold) {
        ++first;
    }
    std::size_t last = b.size();
    while (last > first && std::fabs(b[last - 1]) < threshold) {
        --last;
    }
    std::size_t from = first > static_cast<std::size_t>(rate / 50) ? first - rate / 50 : 0;
    std::size_t to = std::min(b.size(), last + static_cast<std::size_t>(rate / 12));
    b = Buffer(b.begin() + static_cast<long>(from), b.begin() + static_cast<long>(to));
}

} // namespace

std::vector<VoiceLanguage> VoiceList(const std::filesystem::path& root) {
    auto list = nlohmann::json::parse(ReadFile(root / "assets/lang/languages.json"));
    std::vector<VoiceLanguage> out;
    for (auto& entry : list["languages"]) {
        VoiceLanguage language{entry["code"], entry["voice"], {}};
        auto table = nlohmann::json::parse(ReadFile(root / "assets/lang" / (language.code + ".json")));
        auto add = [&](const std::string& prefix, const char* id) {
            std::string key = prefix + "." + id;
            language.utterances.push_back({prefix + "_" + id, key, table.value(key, std::string(id)), false});
        };
        for (const char* c : COLORS) {
            add("color", c);
        }
        for (const char* s : SHAPES) {
            add("shape", s);
        }
        for (char c = 'A'; c <= 'Z'; ++c) {
            language.utterances.push_back(
                {std::string("letter_") + static_cast<char>(c - 'A' + 'a'), "", std::string(1, c), true});
        }
        for (char d = '0'; d <= '9'; ++d) {
            language.utterances.push_back({std::string("digit_") + d, "", std::string(1, d), false});
        }
        out.push_back(std::move(language));
    }
    return out;
}

Buffer Speak(const VoiceLanguage& language, const Utterance& u, const std::filesystem::path& scratch) {
    std::filesystem::path wav = scratch / (language.code + "_" + u.file + ".wav");
    std::vector<std::string> args = {"espeak-ng",
                                     "-v",
                                     language.voice + VOICE_VARIANT,
                                     "-s",
                                     std::to_string(VOICE_SPEED),
                                     "-p",
                                     std::to_string(VOICE_PITCH),
                                     "-w",
                                     wav.string()};
    if (u.spellOut) {
        args.push_back("-m");
        args.push_back("<say-as interpret-as=\"characters\">" + u.text + "</say-as>");
    } else {
        args.push_back(u.text);
    }
    if (!Run(args)) {
        return {};
    }
    int rate = 0;
    Buffer b = ReadWav(wav, rate);
    std::filesystem::remove(wav);
    if (b.empty() || rate != VOICE_RATE) {
        return {};
    }
    Trim(b, rate);
    FadeEdges(b, 0.005, 0.03, rate);
    return b;
}

} // namespace Sound
