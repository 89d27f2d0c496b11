// The committed art and sounds against their sources, without the asset tools: a source changed since the
// last `./dev assets` (a generator, an SVG, the text of a spoken name) or a missing output fails here.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

// CG_ASSETS_DIR names the folder; without it the path is relative to the working directory.
fs::path Assets() {
    const char* dir = std::getenv("CG_ASSETS_DIR");
    return dir ? fs::path(dir) : fs::path("assets");
}
// Sources in the manifests are relative to this folder. With the default "assets" the parent is
// the empty path, meaning the working directory. CG_ASSETS_DIR must have no trailing slash, since
// the parent of "x/assets/" is "x/assets".
fs::path Root() {
    return Assets().parent_path();
}

// A file that can't be opened reads as an empty string, so callers check for existence or for a
// failed parse.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Fnv1a64(const std::string& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        // Bytes are taken as unsigned so that values above 127 don't spread their sign bit into
        // the hash. The product wraps at 64 bits, which is well defined for unsigned numbers.
        h = (h ^ c) * 1099511628211ull;
    }
    // Sixteen hex digits and the closing zero. The result is compared as text with sourceHash, so
    // zero padding and lower case are part of the format.
    char out[17];
    std::snprintf(out, sizeof out, "%016" PRIx64, h);
    return out;
}

nlohmann::json Manifest(const char* folder) {
    // With exceptions turned off, a missing or broken manifest gives a discarded value, which the
    // is_object checks then report.
    return nlohmann::json::parse(ReadAll(Assets() / folder / "manifest.json"), nullptr, false);
}

void ExpectCurrent(const nlohmann::json& entry, const std::string& what) {
    fs::path source = Root() / entry.value("source", "");
    ASSERT_TRUE(fs::exists(source)) << what << ": source " << source << " is gone";
    EXPECT_EQ(Fnv1a64(ReadAll(source)), entry.value("sourceHash", ""))
        << what << ": " << source << " changed; run ./dev assets";
}

// The PNG header's size, to compare with what the manifest promises.
std::pair<int, int> PngSize(const fs::path& path) {
    std::string b = ReadAll(path);
    // Width and height are the four-byte numbers at 16 and 20, so 24 bytes must be there. Anything
    // else gives 0 x 0, which matches no real picture's entry.
    if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) {
        return {0, 0};
    }
    // PNG stores numbers with the highest byte first: 00 00 07 80 is 7 * 256 + 128 = 1920.
    auto be = [&](std::size_t at) {
        return (static_cast<unsigned char>(b[at]) << 24) | (static_cast<unsigned char>(b[at + 1]) << 16) |
               (static_cast<unsigned char>(b[at + 2]) << 8) | static_cast<unsigned char>(b[at + 3]);
    };
    return {be(16), be(20)};
}

TEST(ArtManifestTest, EveryPictureIsRenderedFromItsCurrentSource) {
    auto manifest = Manifest("art");
    ASSERT_TRUE(manifest.is_object()) << "assets/art/manifest.json";
    for (auto& generator : manifest["generators"]) {
        ExpectCurrent(generator, "generator");
    }
    std::set<std::string> listed;
    for (auto& file : manifest["files"]) {
        const std::string output = file.value("output", "");
        listed.insert(fs::path(file.value("source", "")).stem().string());
        ExpectCurrent(file, output);
        auto [w, h] = PngSize(Assets() / "art" / output);
        // The default of -1 makes an entry without a size fail, even when PngSize returned 0.
        EXPECT_EQ(w, file.value("width", -1)) << output;
        EXPECT_EQ(h, file.value("height", -1)) << output;
    }
    // The check in the other direction: a drawing in the folder that no manifest entry names as
    // its source.
    for (const auto& entry : fs::directory_iterator(Root() / "tools/art/svg")) {
        EXPECT_TRUE(listed.count(entry.path().stem().string())) << entry.path() << " was never rendered";
    }
}

TEST(ArtManifestTest, TouchTargetsAreAtLeast96Pixels) {
    auto manifest = Manifest("art");
    for (auto& file : manifest["files"]) {
        const std::string name = file.value("output", "");
        for (const char* prefix : {"button_", "tool_", "strip_", "gate_key", "bucket_toggle_", "card_"}) {
            if (name.rfind(prefix, 0) == 0) {
                // The shorter side decides: 96 x 120 passes, 120 x 90 fails. A missing size counts
                // as 0 and fails.
                EXPECT_GE(std::min(file.value("width", 0), file.value("height", 0)), 96) << name;
            }
        }
    }
}

TEST(SoundManifestTest, EverySoundExistsAtOneLoudnessAndVoicesSayTheirTableText) {
    auto manifest = Manifest("sound");
    ASSERT_TRUE(manifest.is_object()) << "assets/sound/manifest.json";
    for (auto& generator : manifest["generators"]) {
        ExpectCurrent(generator, "generator");
    }
    // Each text table is parsed once and kept by its source path, since many voices can share one.
    std::map<std::string, nlohmann::json> tables;
    int loops = 0;
    for (auto& file : manifest["files"]) {
        const std::string output = file.value("output", "");
        // file_size throws for a missing file, which fails the test as well.
        EXPECT_GT(fs::file_size(Assets() / "sound" / output), 0u) << output;
        // A missing peak counts as 0.0 and fails, and so does a missing loudness below.
        EXPECT_LE(file.value("peakDb", 0.0), -0.9) << output << " is too close to clipping";
        const bool loop = file.value("loop", false);
        loops += loop ? 1 : 0;
        if (loop) {
            // A parent hears a loop for twenty minutes: a short one soon tires.
            EXPECT_GE(file.value("seconds", 0.0), 90.0) << output;
        }
        // Effects and voices share one integrated loudness (measured on the written file), so no name or
        // sound stands out from the others; the music sits under them.
        const double lufs = file.value("loudnessLufs", 0.0);
        if (loop) {
            // Loops may lie between -25 and -23; everything else has the narrower range from -18.5
            // to -17.5.
            EXPECT_NEAR(lufs, -24.0, 1.0) << output;
        } else {
            EXPECT_NEAR(lufs, -18.0, 0.5) << output;
        }
        if (output.rfind("voice/", 0) == 0) {
            // "(en)" in the phonemes: the voice switched to English partway through the name.
            if (output.rfind("voice/en/", 0) != 0) {
                EXPECT_EQ(file.value("phonemes", "").find("(en)"), std::string::npos)
                    << output << " is read partly in English: " << file.value("phonemes", "");
            }
        }
        if (file.contains("key")) {
            const std::string source = file.value("source", "");
            if (!tables.count(source)) {
                tables[source] = nlohmann::json::parse(ReadAll(Root() / source), nullptr, false);
            }
            // Compares the text the voice was made from with what the table holds under the same
            // key now.
            EXPECT_EQ(tables[source].value(file.value("key", ""), ""), file.value("text", ""))
                << output << " says an old text; run ./dev assets";
        }
    }
    EXPECT_GE(loops, 4);
}

TEST(SoundManifestTest, EveryLanguageHasEveryName) {
    auto manifest = Manifest("sound");
    // Exceptions are on here, so a broken language list ends the test at once.
    auto list = nlohmann::json::parse(ReadAll(Assets() / "lang/languages.json"));
    std::set<std::string> outputs;
    for (auto& file : manifest["files"]) {
        outputs.insert(file.value("output", ""));
    }
    // Colors, shapes and digits are sampled and the letters are complete, which makes 6 + 26 = 32
    // names per language.
    std::vector<std::string> names = {"color_red", "color_pink", "shape_star", "shape_flower", "digit_0", "digit_9"};
    for (char c = 'a'; c <= 'z'; ++c) {
        names.push_back(std::string("letter_") + c);
    }
    for (auto& language : list["languages"]) {
        for (const auto& name : names) {
            // For the code "en" and the first name this gives voice/en/color_red.ogg, spelled as
            // in the manifest's output field.
            std::string output = "voice/" + language.value("code", "") + "/" + name + ".ogg";
            EXPECT_TRUE(outputs.count(output)) << output;
        }
    }
}

} // namespace
