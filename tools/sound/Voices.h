#pragma once

#include "SoundKit.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Sound {

// One spoken name: its file under the language's folder, the text given to the speech synthesizer and,
// for names taken from a string table, the table key (the asset test checks the text against the table).
struct Utterance {
    std::string file; // "color_red"
    std::string key;  // "color.red", empty for letters and digits
    std::string text;
    bool spellOut = false; // a letter: spoken as its name, not as a word
};

struct VoiceLanguage {
    std::string code;
    std::string voice;
    std::vector<Utterance> utterances;
};

// The spoken names of every language of assets/lang/languages.json.
std::vector<VoiceLanguage> VoiceList(const std::filesystem::path& root);
// Speaks `u` with espeak-ng; empty on failure. Trimmed, faded, at VOICE_RATE. `phonemes` gets what the
// synthesizer read, in its phoneme notation.
Buffer Speak(const VoiceLanguage& language, const Utterance& u, const std::filesystem::path& scratch,
             std::string& phonemes);

constexpr int VOICE_RATE = 22050;
// A friendly voice: a clear female variant (clean voicing, no added breath, roughness or echo), slower
// than the default, with its narrow pitch span doubled so the names have a lively, not flat, melody.
constexpr const char* VOICE_VARIANT = "+linda";
constexpr int VOICE_SPEED = 125;
constexpr int VOICE_PITCH = 58;
constexpr const char* VOICE_PITCH_RANGE = "200%";

} // namespace Sound
