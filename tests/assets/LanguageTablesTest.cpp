// The shipped string tables: every table has exactly the keys of the first language, no empty text, real
// translations, the nine number words of the number gate, and each language's name written in itself.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

// Without CG_ASSETS_DIR the tables are looked up in "assets" under the working directory, so a run
// from elsewhere needs the variable set.
std::filesystem::path LangDir() {
    const char* dir = std::getenv("CG_ASSETS_DIR");
    return std::filesystem::path(dir ? dir : "assets") / "lang";
}

// Parsing runs with exceptions off. A file that can't be opened gives empty text, and empty or
// malformed text alike comes back as a discarded value, which the is_object() checks further down
// turn into a test failure.
nlohmann::json Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

// The script of the first letter that is not ASCII; "Latin" for a text of ASCII (and Latin-1) only.
std::string ScriptOf(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        // Continuation bytes (10xxxxxx) are skipped like ASCII, so decoding starts at a lead byte
        // even though the loop moves one byte at a time after an accented letter.
        if (c < 0x80 || (c & 0xC0) == 0x80) {
            continue;
        }
        char32_t cp = 0;
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
        // three bytes to follow. The bytes D0 A0 give 0x10, then (0x10 << 6) | 0x20 = 0x420, which
        // is Cyrillic.
        cp = c & (0x3F >> extra);
        // The size check keeps a sequence cut off at the end of the text from reading past it.
        for (int k = 1; k <= extra && i + k < text.size(); ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        if (cp < 0x250) {
            continue; // accented Latin
        }
        if (cp >= 0x400 && cp < 0x530) {
            return "Cyrillic";
        }
        if (cp >= 0x600 && cp < 0x700) {
            return "Arabic";
        }
        if (cp >= 0x3040 && cp < 0x3100) {
            return "Kana";
        }
        if (cp >= 0xAC00 && cp < 0xD7B0) {
            return "Hangul";
        }
        if (cp >= 0x4E00 && cp < 0xA000) {
            return "Han";
        }
        // The first character from U+0250 upwards decides, letter or not: a text whose first such
        // character is a curly quote (U+2019) ends here, whatever follows it.
        return "Other";
    }
    return "Latin";
}

// Loads the list and then one table per entry in list order, so tables[i] belongs to
// list["languages"][i]. The tests index both with the same i.
class LanguageTablesTest : public testing::Test {
protected:
    void SetUp() override {
        list = Read(LangDir() / "languages.json");
        // is_object() has to come first, because looking up a key in a discarded value throws. A
        // failed assertion here also keeps the test body from running.
        ASSERT_TRUE(list.is_object() && list["languages"].is_array()) << "languages.json";
        for (auto& entry : list["languages"]) {
            // An unreadable table is still pushed, as a discarded value, so the positions of the
            // later tables keep matching the list.
            tables.push_back(Read(LangDir() / (entry.value("code", "") + ".json")));
        }
    }
    nlohmann::json list;
    std::vector<nlohmann::json> tables;
};

TEST_F(LanguageTablesTest, ListHasTheRequiredLanguagesWithUniqueCodesAndIdsInOrder) {
    std::set<std::string> codes;
    int index = 0;
    for (auto& entry : list["languages"]) {
        // Ids must count up from 0 in list order; a missing id reads as -1 and fails.
        EXPECT_EQ(entry.value("id", -1), index++);
        EXPECT_TRUE(codes.insert(entry.value("code", "")).second) << entry.dump();
        EXPECT_FALSE(entry.value("name", "").empty()) << entry.dump();
        EXPECT_FALSE(entry.value("voice", "").empty()) << entry.dump();
    }
    // Further languages may be listed; these must be among them.
    for (const char* code : {"en", "de", "fr", "es", "it", "pt", "ru", "uk", "pl", "tr", "ar", "zh-CN"}) {
        EXPECT_TRUE(codes.count(code)) << code;
    }
    EXPECT_EQ(list["languages"][0].value("code", ""), "en") << "the fallback comes first";
}

TEST_F(LanguageTablesTest, EveryTableHasEveryKeyAndNothingElse) {
    const auto& reference = tables.front();
    ASSERT_TRUE(reference.is_object());
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const std::string code = list["languages"][i].value("code", "");
        const auto& table = tables[i];
        // The lookups below need an object, so a broken table ends the test here.
        ASSERT_TRUE(table.is_object()) << code << ".json is not a JSON object";
        for (auto& [key, value] : reference.items()) {
            auto found = table.find(key);
            if (found == table.end()) {
                ADD_FAILURE() << code << " lacks " << key;
                continue;
            }
            EXPECT_TRUE(found->is_string() && !found->get<std::string>().empty()) << code << " " << key;
        }
        // The second pass catches what the first can't see: a key that this table has and the
        // first language lacks.
        for (auto& [key, value] : table.items()) {
            EXPECT_TRUE(reference.contains(key)) << code << " has the stray key " << key;
        }
    }
}

TEST_F(LanguageTablesTest, EachLanguageNamesItselfInItsOwnScriptAndIsTranslated) {
    const auto& english = tables.front();
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const auto& entry = list["languages"][i];
        const std::string code = entry.value("code", "");
        const std::string foreign = entry.value("foreignName", "");
        const auto& table = tables[i];
        EXPECT_EQ(table.value("language.name", ""), foreign) << code;
        if (i == 0) {
            continue;
        }
        EXPECT_NE(foreign, entry.value("name", "")) << code << " is named in English";

        // The interface texts are written in the script of the language's own name, and mostly differ
        // from English (brand names and words such as "OK" or "Halloween" may stay).
        const std::string script = ScriptOf(foreign);
        int same = 0;
        int total = 0;
        for (auto& [key, value] : english.items()) {
            const std::string text = table.value(key, "");
            ++total;
            same += text == value.get<std::string>() ? 1 : 0;
            // rfind with start position 0 can match at the very beginning alone, which makes it a
            // prefix test.
            if (key.rfind("category.", 0) == 0 || key.rfind("number.", 0) == 0) {
                // Japanese mixes kana and kanji; both are its own script.
                std::string got = ScriptOf(text);
                // ScriptOf judges a name by its first letter, so a Japanese name starting with a
                // kanji yields "Han", and kana texts would fail without this exception.
                bool japanese = script == "Han" && code == "ja";
                EXPECT_TRUE(got == script || (japanese && (got == "Kana" || got == "Han")) || got == "Latin")
                    << code << " " << key << " is in " << got;
            }
        }
        // Fewer than a quarter may match the English text: of 200 texts, 49 pass (196 < 200) and
        // 50 fail.
        EXPECT_LT(same * 4, total) << code << ": " << same << " of " << total << " texts are the English ones";
    }
}

TEST_F(LanguageTablesTest, EveryDigitHasItsWord) {
    // The digit figures, zero included, are spoken with these words.
    for (std::size_t i = 0; i < tables.size(); ++i) {
        for (int n = 0; n <= 9; ++n) {
            EXPECT_FALSE(tables[i].value("number." + std::to_string(n), "").empty())
                << list["languages"][i].value("code", "") << " number." << n;
        }
    }
}

TEST_F(LanguageTablesTest, NumberGateHasNineDistinctWords) {
    for (std::size_t i = 0; i < tables.size(); ++i) {
        std::set<std::string> words;
        for (int n = 1; n <= 9; ++n) {
            words.insert(tables[i].value("number." + std::to_string(n), ""));
        }
        // A missing word was inserted as "". Left in the set, it would stand in for the lost word,
        // and eight real words would still count as nine.
        words.erase("");
        EXPECT_EQ(words.size(), 9u) << list["languages"][i].value("code", "");
    }
}

} // namespace
