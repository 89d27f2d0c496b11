/*
 * Lists the names to be spoken in each language and turns them, one at a time, into mono buffers
 * by running espeak-ng as a child process. VoiceList combines the language list, the string tables
 * and the built-in letter names into utterances, and decides there which letters must be spelled
 * out. Speak takes one utterance, has the synthesizer write a WAV and a phoneme file into the
 * scratch folder, reads both back, deletes them and cleans up the edges of the sound. A failed
 * synthesis gives an empty buffer, while malformed JSON throws out of VoiceList.
 */
#include "Voices.h"

#include <nlohmann/json.hpp>

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

extern char** environ;

namespace Sound {
namespace {

// Each id serves three times: in the table key ("color.red"), in the file name ("color_red") and
// as the spoken text when a table lacks the key.
const char* COLORS[] = {"red",   "green",  "yellow", "blue",   "black", "gray",
                        "white", "orange", "brown",  "purple", "pink"};
const char* SHAPES[] = {"star", "heart", "house", "sun", "fish", "flower"};

// The names of the Latin letters A to Z as these languages say them. Their voices have no names of their own
// for Latin letters and switch to the English voice to spell them, mid-language.
const std::map<std::string, std::string> LETTER_NAMES = {
    {"ru", "а бэ цэ дэ е эф гэ ха и йот ка эль эм эн о пэ ку эр эс тэ у вэ дубль-вэ икс игрек зэт"},
    {"uk", "а бе це де е еф ге ха і йот ка ель ем ен о пе ку ер ес те у ве дубль-ве ікс ігрек зет"},
    {"ar", "إيه بي سي دي إي إف جي إتش آي جيه كيه إل إم إن أو بيه كيو آر إس تي يو في دبليو إكس وَاي زِد"},
    {"ja",
     "エー ビー シー ディー イー エフ ジー エイチ アイ ジェー ケー エル エム エヌ オー ピー キュー アール エス ティー "
     "ユー ブイ ダブリュー エックス ワイ ゼット"},
    {"ko", "에이 비 씨 디 이 에프 지 에이치 아이 제이 케이 엘 엠 엔 오 피 큐 알 에스 티 유 브이 더블유 엑스 와이 제트"},
};

// Splits at whitespace only, so a hyphenated letter name stays one word and the count of 26 holds.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::stringstream in(text);
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    return words;
}

// Works byte by byte, which is fine for UTF-8: the bytes of a multi-byte character are all above
// 0x7F and match none of the cases.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Passes the arguments straight to the program without a shell, so spaces, quotes and markup in
// them need no quoting. Blocks until the child ends; only a normal exit with code 0 counts as
// success. `args` must not be empty, as its first entry is the program, looked up on PATH.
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
    // Copies instead of casting the pointer because a chunk field need not be aligned. The bytes
    // are taken in host order, so this relies on a little-endian machine, as RIFF is
    // little-endian.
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
            // The sample rate sits 4 bytes into the chunk's body, after the 8-byte chunk header,
            // hence 12. Without this chunk ahead of the data, `rate` keeps the caller's value.
            rate = static_cast<int>(u32(at + 12));
        } else if (id == "data") {
            // The header may declare more data than the file holds, so the size is cut to the
            // bytes present.
            size = std::min(size, bytes.size() - at - 8);
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                std::int16_t s = 0;
                std::memcpy(&s, bytes.data() + at + 8 + i, 2);
                out.push_back(static_cast<float>(s) / 32768.0f);
            }
            break;
        }
        // RIFF chunks are padded to even length: a 5-byte body advances 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    return out;
}

// Cuts the quiet ends but keeps a margin of 1/50 s before and 1/12 s after the audible part, so
// soft onsets and tails survive. At 22050 Hz that is 441 and 1837 samples. In an all-zero buffer
// the threshold is 0 and no sample lies below it, so nothing is cut.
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
    // The comparison comes first because the subtraction is unsigned and would wrap: 1000 gives
    // 559, while 300 gives 0.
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
            // A key missing from the table falls back to the id itself, so "color.red" would be
            // spoken as "red".
            language.utterances.push_back({prefix + "_" + id, key, table.value(key, std::string(id)), false});
        };
        for (const char* c : COLORS) {
            add("color", c);
        }
        for (const char* s : SHAPES) {
            add("shape", s);
        }
        auto names =
            LETTER_NAMES.count(language.code) ? Words(LETTER_NAMES.at(language.code)) : std::vector<std::string>{};
        for (char c = 'A'; c <= 'Z'; ++c) {
            std::string file = std::string("letter_") + static_cast<char>(c - 'A' + 'a');
            // Names are matched to letters by position, so they are used only when there are
            // exactly 26. Otherwise the voice spells the letter itself.
            if (names.size() == 26) {
                language.utterances.push_back({file, "", names[static_cast<std::size_t>(c - 'A')], false});
            } else {
                language.utterances.push_back({file, "", std::string(1, c), true});
            }
        }
        // Digits say the table's number word, so every digit is spoken as the language writes it.
        for (char d = '0'; d <= '9'; ++d) {
            std::string key = std::string("number.") + d;
            if (table.contains(key)) {
                language.utterances.push_back({std::string("digit_") + d, key, table.value(key, ""), false});
            } else {
                // The empty key marks a text that did not come from the table.
                language.utterances.push_back({std::string("digit_") + d, "", std::string(1, d), false});
            }
        }
        out.push_back(std::move(language));
    }
    return out;
}

// `phonemes` is set once the synthesizer has run successfully, even if the audio is then rejected;
// if the run fails it is left untouched.
Buffer Speak(const VoiceLanguage& language, const Utterance& u, const std::filesystem::path& scratch,
             std::string& phonemes) {
    std::filesystem::path wav = scratch / (language.code + "_" + u.file + ".wav");
    std::filesystem::path phon = scratch / (language.code + "_" + u.file + ".pho");
    std::vector<std::string> args = {"espeak-ng",
                                     "-x",
                                     "--phonout=" + phon.string(),
                                     "-v",
                                     language.voice + VOICE_VARIANT,
                                     "-s",
                                     std::to_string(VOICE_SPEED),
                                     "-p",
                                     std::to_string(VOICE_PITCH),
                                     "-w",
                                     wav.string()};
    // Always markup, for the pitch span; the text is escaped so a table text is never read as markup.
    std::string text = Escaped(u.text);
    // The tag is added after escaping, or its own brackets would be escaped and lost as markup.
    if (u.spellOut) {
        text = "<say-as interpret-as=\"characters\">" + text + "</say-as>";
    }
    args.push_back("-m");
    args.push_back(std::string("<prosody range=\"") + VOICE_PITCH_RANGE + "\">" + text + "</prosody>");
    if (!Run(args)) {
        return {};
    }
    // espeak-ng -x writes the phonemes and marks a switch of language as "(en)" and the like.
    phonemes = ReadFile(phon);
    while (!phonemes.empty() && std::isspace(static_cast<unsigned char>(phonemes.back()))) {
        phonemes.pop_back();
    }
    std::filesystem::remove(phon);
    // Starts at 0 so that a WAV without a format chunk fails the rate check below.
    int rate = 0;
    Buffer b = ReadWav(wav, rate);
    std::filesystem::remove(wav);
    if (b.empty() || rate != VOICE_RATE) {
        return {};
    }
    // Trimming comes before fading so the fades land on the final edges. The 5 ms and 30 ms fades
    // are shorter than the margins Trim keeps, so where a full margin exists they leave the
    // audible part alone.
    Trim(b, rate);
    FadeEdges(b, 0.005, 0.03, rate);
    return b;
}

} // namespace Sound
