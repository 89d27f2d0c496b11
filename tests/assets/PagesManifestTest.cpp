// The committed page assets against their sources, without the asset tools: a stale or missing
// asset fails here, and the page configurations hold what the coloring modes read.

#include "../../tools/pages/SourceHash.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// The same variable as for the language tables; the page sources are also found from here, through
// RepoRoot().
fs::path AssetsDir() {
    const char* dir = std::getenv("CG_ASSETS_DIR");
    return dir ? fs::path(dir) : fs::path("assets");
}

fs::path PagesDir() {
    return AssetsDir() / "pages";
}
// The assets folder must lie directly in the repository: "/repo/assets" gives "/repo". With a
// trailing slash, parent_path() would return the assets folder itself.
fs::path RepoRoot() {
    return AssetsDir().parent_path();
}

// A missing or malformed file gives a discarded value instead of an exception, so callers check
// is_discarded() before they read fields.
nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

// The defaults double as the failure result: size 0 and colour type -1 match no entry of the
// picture table, so an unreadable picture fails its comparisons.
struct PngHeader {
    unsigned width = 0, height = 0;
    int colorType = -1;
};

// Width, height and colour type straight from the IHDR chunk, so no decoder is needed.
PngHeader ReadPngHeader(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // 26 bytes reach just past the colour type: 8 of signature, 4 of chunk length, the chunk type
    // at 12, width at 16, height at 20, bit depth at 24 and colour type at 25.
    unsigned char bytes[26] = {};
    in.read(reinterpret_cast<char*>(bytes), sizeof bytes);
    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A file shorter than 26 bytes leaves the stream failed, so !in covers truncated files as well
    // as missing ones.
    if (!in || !std::equal(SIGNATURE, SIGNATURE + 8, bytes) || std::string(bytes + 12, bytes + 16) != "IHDR") {
        return {};
    }
    // PNG stores its integers with the high byte first: 00 00 08 00 is 8 << 8 = 2048.
    auto be32 = [&](int at) {
        return (unsigned{bytes[at]} << 24) | (unsigned{bytes[at + 1]} << 16) | (unsigned{bytes[at + 2]} << 8) |
               unsigned{bytes[at + 3]};
    };
    return {be32(16), be32(20), bytes[25]};
}

class PagesManifest : public testing::Test {
protected:
    void SetUp() override {
        manifest = ReadJson(PagesDir() / "manifest.json");
        index = ReadJson(PagesDir() / "index.json");
        ASSERT_FALSE(manifest.is_discarded()) << "assets/pages/manifest.json is missing or broken";
        ASSERT_FALSE(index.is_discarded()) << "assets/pages/index.json is missing or broken";
    }
    nlohmann::json manifest, index;
};

// Compares in both directions, sources against the manifest and the manifest against the sources,
// and then the tool itself. Problems are gathered in one text, so a single run names everything
// that is out of date.
TEST_F(PagesManifest, EverySourceIsBuiltFromItsCurrentVersion) {
    std::map<std::string, std::string> built;
    for (const auto& page : manifest["pages"]) {
        built[page["source"].get<std::string>()] = page["sourceHash"].get<std::string>();
    }
    std::string problems;
    std::set<std::string> sources;
    for (const auto& entry : fs::recursive_directory_iterator(RepoRoot() / "tools/pages/src")) {
        if (entry.path().extension() != ".svg") {
            continue;
        }
        // The manifest's source names are compared as plain text, so the path is made relative to
        // the repository and written with forward slashes on every platform.
        auto source = fs::relative(entry.path(), RepoRoot()).generic_string();
        sources.insert(source);
        auto found = built.find(source);
        if (found == built.end()) {
            problems += "\n  not built: " + source;
        } else if (PagesTool::HashFile(entry.path()) != found->second) {
            problems += "\n  changed since the build: " + source;
        }
    }
    // The loop above walks files that exist, so a deleted or renamed source can be noticed only
    // from the manifest's side.
    for (const auto& [source, hash] : built) {
        if (!sources.count(source)) {
            problems += "\n  built from a source that is gone: " + source;
        }
    }
    // A change to the tool makes the built pages stale even when no SVG has changed. A manifest
    // without a "tool" entry reads as empty text.
    if (PagesTool::HashToolSources(RepoRoot() / "tools/pages") != manifest.value("tool", "")) {
        problems += "\n  the page tool changed since the build";
    }
    EXPECT_TRUE(problems.empty()) << "run ./dev assets to rebuild the pages:" << problems;
}

TEST_F(PagesManifest, OutputsExistAndNothingElseLiesInThePagesFolder) {
    // The two JSON files are listed from the start, so that the sweep of the folder below accepts
    // them without a page naming them as output.
    std::set<std::string> listed = {"manifest.json", "index.json"};
    for (const auto& page : manifest["pages"]) {
        for (const auto& output : page["outputs"]) {
            listed.insert(output.get<std::string>());
        }
    }
    for (const auto& name : listed) {
        EXPECT_TRUE(fs::is_regular_file(PagesDir() / name)) << name << " is listed but missing";
    }
    // The reverse check finds leftovers, such as the pictures of a page that has since been
    // removed. Names are relative with forward slashes, to match the outputs in the manifest.
    for (const auto& entry : fs::recursive_directory_iterator(PagesDir())) {
        if (entry.is_regular_file()) {
            auto name = fs::relative(entry.path(), PagesDir()).generic_string();
            EXPECT_TRUE(listed.count(name)) << name << " lies in assets/pages but no page produced it";
        }
    }
}

// The menu promises a full book in every category; a page lost from the build would leave a gap.
TEST_F(PagesManifest, EveryCategoryShipsAFullSetOfPages) {
    // These are lower bounds, so adding pages needs no change here.
    const std::map<std::string, std::size_t> AT_LEAST = {
        {"Christmas", 12},     {"Halloween", 12}, {"Transport", 12}, {"Robots", 12},
        {"Animals", 12},       {"Dinosaurs", 12}, {"Dolls", 12},     {"PaintByNumber", 16},
        {"WaterColoring", 12}, {"Alphabet", 52},  {"Numbers", 16}};
    std::map<std::string, std::size_t> shipped;
    for (const auto& category : index["categories"]) {
        shipped[category.value("category", "")] = category["pages"].size();
    }
    for (const auto& [name, count] : AT_LEAST) {
        // operator[] creates a missing category with count 0, so a category absent from the index
        // fails here under its own name.
        EXPECT_GE(shipped[name], count) << name;
    }
}

// What each mode reads from a page configuration, and the pictures it opens, at their sizes.
TEST_F(PagesManifest, PageConfigurationsHoldWhatTheModesRead) {
    // The numbers skip 6 and 8, so a category's number can't be worked out from its place in the
    // list.
    const std::map<std::string, int> CATEGORIES = {{"Christmas", 0},     {"Halloween", 1},     {"Transport", 2},
                                                   {"Robots", 3},        {"Animals", 4},       {"Dinosaurs", 5},
                                                   {"PaintByNumber", 7}, {"WaterColoring", 9}, {"Dolls", 10},
                                                   {"Alphabet", 11},     {"Numbers", 12}};
    const std::set<std::string> SKILLS = {"Alphabet", "Drawing", "Writing", "Numbers", "Patterning"};
    const std::set<std::string> COLORS = {"Red",   "Green",  "Yellow", "Blue",   "Black", "Gray",
                                          "White", "Orange", "Brown",  "Purple", "Pink",  "Default"};
    struct Picture {
        const char* field;
        unsigned size;
        int colorType; // 0 grey, 2 RGB, 4 grey + alpha
    };
    // The pictures a page must have, by its kind. A glow page needs just an icon, since its
    // figures are stored as dots in the configuration itself.
    const std::map<std::string, std::vector<Picture>> PICTURES = {
        {"coloring", {{"outline", 2048, 4}, {"regions", 2048, 0}, {"icon", 330, 0}}},
        {"numberColoring", {{"outline", 2048, 4}, {"regions", 2048, 0}, {"icon", 330, 0}}},
        {"water", {{"texture", 2048, 2}, {"icon", 330, 2}}},
        {"glow", {{"icon", 330, 2}}},
    };

    std::set<std::string> ids;
    std::map<std::string, int> kinds;
    for (const auto& category : index["categories"]) {
        std::string name = category["category"];
        // This and the check of the kind below must stop the test, because at() throws for a key
        // the map doesn't hold.
        ASSERT_TRUE(CATEGORIES.count(name)) << name;
        EXPECT_EQ(category["categoryType"], CATEGORIES.at(name)) << name;
        for (const auto& configName : category["pages"]) {
            std::string where = configName.get<std::string>();
            auto page = ReadJson(PagesDir() / where);
            ASSERT_FALSE(page.is_discarded()) << where;
            std::string kind = page.value("kind", "");
            ASSERT_TRUE(PICTURES.count(kind)) << where << ": kind " << kind;
            ++kinds[kind];
            // The set spans all categories, so two pages in different categories can't share an id
            // either. Pages without an id read as "" and collide from the second one on.
            EXPECT_TRUE(ids.insert(page.value("uniqueId", "")).second) << where << ": id used twice";
            EXPECT_EQ(page["category"], name) << where;
            EXPECT_FALSE(page.value("name", "").empty()) << where;
            // A missing list is caught too: looking up an absent key in this non-const object
            // yields null, and null counts as empty.
            ASSERT_FALSE(page["skills"].empty()) << where;
            for (const auto& skill : page["skills"]) {
                EXPECT_TRUE(SKILLS.count(skill.get<std::string>())) << where << ": skill " << skill;
            }
            for (const auto& picture : PICTURES.at(kind)) {
                // A missing field leaves a path that is no PNG; the header then comes back as 0, 0
                // and -1, and the comparisons below fail.
                auto header = ReadPngHeader(PagesDir() / page.value(picture.field, ""));
                EXPECT_EQ(header.width, picture.size) << where << ": " << picture.field;
                EXPECT_EQ(header.height, picture.size) << where << ": " << picture.field;
                EXPECT_EQ(header.colorType, picture.colorType) << where << ": " << picture.field;
            }
            if (kind == "numberColoring") {
                // Numbers may repeat among markers, as several regions can share one; greys may
                // not, so a grey value leads to exactly one marker.
                std::set<int> numbers, greys;
                for (const auto& marker : page["numbersPageParameters"]) {
                    int number = marker["number"], grey = marker["grayByte"];
                    numbers.insert(number);
                    EXPECT_TRUE(greys.insert(grey).second) << where << ": two markers share grey " << grey;
                    // Each number owns a band of 32 grey bytes, so a bucket can list all tones of its number.
                    EXPECT_GE(grey, 32 * number - 16) << where;
                    // The upper end is exclusive, so neighbouring bands don't overlap: number 3
                    // owns 80 to 111 and number 4 starts at 112. With numbers 1 to 7 the greys
                    // stay within 16 to 239.
                    EXPECT_LT(grey, 32 * number + 16) << where;
                    // The colour is the grey byte scaled to 0..1, so 51 must be stored as 0.2. The
                    // comparison allows a few units in the last place, so the file needs full
                    // precision: 80 written as 0.314 would fail.
                    EXPECT_DOUBLE_EQ(marker["grayColor"][0].get<double>(), grey / 255.0) << where;
                    for (double v : marker["position"]) {
                        // The bounds are half of the 2048 pixel picture on either side of 0, with
                        // the edge itself excluded.
                        EXPECT_TRUE(v > -1024 && v < 1024) << where;
                    }
                }
                EXPECT_GE(numbers.size(), 3u) << where;
                EXPECT_LE(numbers.size(), 7u) << where;
                // The set is sorted, so its first and last entries are the lowest and highest
                // number used. Gaps between them are allowed.
                EXPECT_TRUE(*numbers.begin() >= 1 && *numbers.rbegin() <= 7) << where;
                EXPECT_EQ(page["numbersPageParameters"].size(), page["regionCount"].get<std::size_t>())
                    << where << ": every region carries a marker";
            }
            if (kind == "glow") {
                ASSERT_FALSE(page["figures"].empty()) << where;
                for (const auto& figure : page["figures"]) {
                    EXPECT_TRUE(COLORS.count(figure.value("color", ""))) << where;
                    EXPECT_FALSE(figure.value("word", "").empty()) << where;
                    // The spoken word is a clip of the voice assets; English is always there.
                    auto clip = AssetsDir() / "sound/voice/en" / (figure.value("wordSound", "") + ".ogg");
                    // A figure without "wordSound" ends up with the bare name ".ogg", so the
                    // missing field shows as a missing clip.
                    EXPECT_TRUE(fs::is_regular_file(clip)) << where << ": no clip " << clip;
                    ASSERT_FALSE(figure["lines"].empty()) << where;
                    for (const auto& line : figure["lines"]) {
                        // Stops at an empty line: a stroke without dots is an error in the data,
                        // not something for the loop below to pass over silently.
                        ASSERT_FALSE(line.empty()) << where;
                        for (const auto& dot : line) {
                            // A dot is an x, y pair, held to the same bounds as the number
                            // markers.
                            EXPECT_TRUE(dot[0] > -1024 && dot[0] < 1024 && dot[1] > -1024 && dot[1] < 1024) << where;
                        }
                    }
                }
            }
        }
    }
    // Every kind of page is present: a mode without pages would open empty.
    for (const auto& [kind, pictures] : PICTURES) {
        // A kind no page had is created here with count 0 and fails.
        EXPECT_GT(kinds[kind], 0) << "no page of kind " << kind;
    }
}

} // namespace
