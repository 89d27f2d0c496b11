/*
 * Loads the language list and its text tables on first use, settles on a current language and
 * answers lookups from it. Everything hangs on one static State: Initialize fills it through
 * LoadList, ReadList and AddLanguage, then picks a language with FindIndex or FirstOffered. Inside
 * this code a language is an index that fits both the languages and the tables vector. The lookups
 * run Initialize themselves, while SetStore and SetSystemLocale only write to the state, so they
 * must come earlier to influence the pick. Reset empties the state, and the next lookup loads it
 * afresh.
 */
#include "platform/device/localization/Localization.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/RegularFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>
#include <unordered_map>

namespace Platform {
namespace {

using Table = std::unordered_map<std::string, std::string>;

// While initialized is false the list is empty and current is -1. Afterwards current is either -1,
// when nothing can be offered, or a valid index into both vectors.
struct State {
    bool initialized = false;
    std::shared_ptr<ILanguageStore> store;
    std::optional<std::string> systemLocale;
    std::vector<LanguageInfo> languages;
    std::vector<Table> tables; // parallel to languages
    int current = -1;
    // Pairs of language index and key that Get has already warned about. It grows by one per
    // missing pair until Reset.
    std::set<std::pair<int, std::string>> reportedMissing;
};

State& S() {
    static State state;
    return state;
}

Event<>& ChangedEvent() {
    static Event<> event;
    return event;
}

// The flag lives outside State, so Reset does not clear it and the hook is added once. The setters
// call this as well as Initialize, because a store or locale set before the first load must also
// be dropped on an engine reset.
void InstallResetHook() {
    static bool installed = false;
    if (!installed) {
        installed = true;
        Engine::AddResetHook([] { Localization::Reset(); });
    }
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The lambda takes an unsigned char because UTF-8 bytes above 127 could otherwise reach
    // tolower as negative numbers, which is undefined behaviour.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// "de_AT.UTF-8@euro" -> "de-at"; "German (Austria)" -> "german (austria)".
std::string Normalise(std::string_view text) {
    std::string out = Lower(text);
    // find gives npos, the largest value, for a missing mark, so min picks the earlier of the two
    // marks, or keeps the whole text when there is neither.
    out = out.substr(0, std::min(out.find('.'), out.find('@')));
    std::replace(out.begin(), out.end(), '_', '-');
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

// Drops the region part of a normalised name or code: "de-at" -> "de", "german (austria)" -> "german".
std::string DropRegion(const std::string& text) {
    // Cutting "german (austria)" at the bracket leaves "german " with a space at its end, which
    // the loop below removes so that it equals "german".
    std::string out = text.substr(0, std::min(text.find('-'), text.find('(')));
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

// Bounds of what the shipped files may hold; a file past them is refused rather than read at any cost.
constexpr std::size_t MAX_LIST_BYTES = std::size_t{64} << 10;
constexpr std::size_t MAX_LANGUAGES = 256;
constexpr std::size_t MAX_TABLE_BYTES = std::size_t{8} << 20;
// Counts characters of the code, so the file name built from it is at most 35 characters plus
// ".json".
constexpr std::size_t MAX_TAG_LENGTH = 35;

// A language code names the table's file, so it is a language tag and nothing else: ASCII letters, digits
// and '-', starting with a letter. No dot, slash or other character can lead the read out of lang/.
bool IsLanguageTag(const std::string& code) {
    if (code.empty() || code.size() > MAX_TAG_LENGTH || !std::isalpha(static_cast<unsigned char>(code[0]))) {
        return false;
    }
    return std::all_of(code.begin(), code.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte < 0x80 && (std::isalnum(byte) || c == '-');
    });
}

// The parsed file, or none with a line that names the file and the cause. With `keys`, the top-level
// keys that appear more than once are collected (the parser itself keeps only the last value).
std::optional<nlohmann::json> ReadJson(const std::filesystem::path& path, std::size_t maxBytes,
                                       std::vector<std::string>* repeated = nullptr) {
    auto text = RegularFile::Read(path, maxBytes);
    if (text.IsError()) {
        Log::Error("Localization: " + text.GetError().Message());
        return std::nullopt;
    }
    std::set<std::string> seen;
    nlohmann::json::parser_callback_t noteKeys = [&](int depth, nlohmann::json::parse_event_t event,
                                                     nlohmann::json& parsed) {
        // Depth 1 is the top-level object, so equal keys inside nested objects are not counted. A
        // key that occurs three times is collected twice, since only its first insert succeeds.
        if (repeated && depth == 1 && event == nlohmann::json::parse_event_t::key && parsed.is_string()) {
            if (!seen.insert(parsed.get<std::string>()).second) {
                repeated->push_back(parsed.get<std::string>());
            }
        }
        // Returning true keeps the parsed element. The callback only observes, so the result is
        // the same as in a parse without it.
        return true;
    };
    try {
        return repeated ? nlohmann::json::parse(*text, noteKeys) : nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& error) {
        Log::Error("Localization: " + path.string() + " is not valid JSON: " + error.what());
        return std::nullopt;
    }
}

std::optional<Table> ReadTable(const std::filesystem::path& path) {
    std::vector<std::string> repeated;
    auto json = ReadJson(path, MAX_TABLE_BYTES, &repeated);
    if (!json) {
        return std::nullopt;
    }
    // Valid JSON may still be an array or a bare value. It is refused here because the loop below
    // needs key and value pairs.
    if (!json->is_object()) {
        Log::Error("Localization: " + path.string() + " is not a table of texts (its top level is " +
                   json->type_name() + ")");
        return std::nullopt;
    }
    for (const auto& key : repeated) {
        Log::Warning("Localization: " + path.string() + " repeats the key '" + key + "'; the last value is used");
    }
    Table table;
    for (auto& [key, value] : json->items()) {
        if (value.is_string()) {
            table.emplace(key, value.get<std::string>());
        } else {
            Log::Warning("Localization: " + path.string() + ": the value of '" + key + "' is " + value.type_name() +
                         ", not a text; it is left out");
        }
    }
    return table;
}

// The text member `key` of `entry`: `fallback` when it is absent, none (the entry is refused) when it is
// there with another type.
std::optional<std::string> TextMember(const nlohmann::json& entry, const char* key, const std::string& fallback) {
    auto it = entry.find(key);
    // Absent and wrongly typed must stay apart: the first gives the fallback, which may be an
    // empty string, and the second gives nullopt, on which ReadEntry rejects the entry.
    if (it == entry.end()) {
        return fallback;
    }
    if (!it->is_string()) {
        return std::nullopt;
    }
    return it->get<std::string>();
}

// One entry of the list, or the reason it is skipped.
ErrorOr<LanguageInfo> ReadEntry(const nlohmann::json& entry) {
    if (!entry.is_object()) {
        return Error(std::string("it is ") + entry.type_name() + ", not an object");
    }
    LanguageInfo info;
    auto code = TextMember(entry, "code", "");
    // An absent code arrives as the empty fallback and fails the tag test, so code is the one
    // member an entry must have.
    if (!code || !IsLanguageTag(*code)) {
        return Error("its \"code\" is not a language tag (letters, digits and '-')");
    }
    info.code = *code;
    auto name = TextMember(entry, "name", "");
    if (!name) {
        return Error("its \"name\" is not a text");
    }
    info.name = *name;
    // Falls back to the name read just before, so this must stay after info.name is set.
    auto foreignName = TextMember(entry, "foreignName", info.name);
    if (!foreignName) {
        return Error("its \"foreignName\" is not a text");
    }
    info.foreignName = *foreignName;
    auto voice = TextMember(entry, "voice", "");
    if (!voice) {
        return Error("its \"voice\" is not a text");
    }
    info.voice = *voice;
    // An entry without this member keeps the default of LanguageInfo, which is enabled.
    if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
        if (!enabled->is_boolean()) {
            return Error("its \"enabled\" is not true or false");
        }
        info.enabled = enabled->get<bool>();
    }
    return info;
}

void AddLanguage(State& s, LanguageInfo info, const std::filesystem::path& folder) {
    // The id is the position the entry is about to take, so ids stay equal to indices even when
    // ReadList has skipped entries. FindIndex and FirstOffered return this id as an index.
    info.id = static_cast<int>(s.languages.size());
    Table table;
    // The table of a disabled language is not read. If reading fails for an enabled one, it is
    // turned off but keeps its place in the list.
    if (info.enabled) {
        auto read = ReadTable(folder / (info.code + ".json"));
        if (read) {
            table = std::move(*read);
        } else {
            info.enabled = false;
        }
    }
    s.languages.push_back(std::move(info));
    // A table is pushed in every case, empty if need be. Without it the later tables would move
    // down and answer for the wrong language.
    s.tables.push_back(std::move(table));
}

// The entries of the list file; none when the file cannot be used at all.
std::optional<std::vector<LanguageInfo>> ReadList(const std::filesystem::path& file) {
    auto list = ReadJson(file, MAX_LIST_BYTES);
    if (!list) {
        return std::nullopt;
    }
    if (!list->is_object() || !list->contains("languages") || !(*list)["languages"].is_array()) {
        Log::Error("Localization: " + file.string() + " has no \"languages\" list");
        return std::nullopt;
    }
    const auto& entries = (*list)["languages"];
    if (entries.size() > MAX_LANGUAGES) {
        Log::Error("Localization: " + file.string() + " lists " + std::to_string(entries.size()) +
                   " languages, more than " + std::to_string(MAX_LANGUAGES) + "; only the first are read");
    }
    std::vector<LanguageInfo> infos;
    std::set<std::string> codes;
    // The index i is the position in the file and serves the log lines. With 300 entries, 0 to 255
    // are looked at and the rest are ignored.
    for (std::size_t i = 0; i < entries.size() && i < MAX_LANGUAGES; ++i) {
        auto info = ReadEntry(entries[i]);
        if (info.IsError()) {
            Log::Error("Localization: " + file.string() + ": language " + std::to_string(i) +
                       " is skipped: " + info.GetError().Message());
            continue;
        }
        // Codes are compared in lower case, so "zh-CN" and "zh-cn" count as the same language and
        // the first one stays. A code is noted only after its entry was accepted, so a faulty
        // entry does not block a later good one.
        if (!codes.insert(Lower(info->code)).second) {
            Log::Error("Localization: " + file.string() + ": language " + std::to_string(i) + " is skipped: \"" +
                       info->code + "\" is listed twice");
            continue;
        }
        infos.push_back(std::move(info).ReleaseValue());
    }
    return infos;
}

void LoadList(State& s) {
    std::filesystem::path folder = Paths::AssetsPath() / "lang";
    auto file = folder / Localization::LIST_FILE;
    if (auto infos = ReadList(file)) {
        for (auto& info : *infos) {
            AddLanguage(s, std::move(info), folder);
        }
    }
    bool anyOffered = std::any_of(s.languages.begin(), s.languages.end(), [](const auto& l) { return l.enabled; });
    if (!anyOffered) {
        // Without a usable list the app still speaks English, from its own table.
        Log::Error("Localization: no language of " + file.string() + " can be offered; English is used");
        // Disabled entries are dropped too, which gives English index 0. If its own table cannot
        // be read either, AddLanguage disables it and Initialize ends without a language.
        s.languages.clear();
        s.tables.clear();
        AddLanguage(s, LanguageInfo{0, "en", "English", "English", "en-us", true}, folder);
    }
}

std::optional<std::string> SystemLocale(const State& s) {
    // A locale that was set explicitly is returned as it is, without the list split and the "C"
    // and "POSIX" checks below.
    if (s.systemLocale) {
        return s.systemLocale;
    }
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) {
            continue;
        }
        std::string locale = value;
        locale = locale.substr(0, locale.find(':')); // LANGUAGE is a list of preferences
        // These values name no language, so the search moves on to the next variable. With
        // LANGUAGE unset, LC_ALL "C.UTF-8" and LANG "de_DE.UTF-8", the result is "de_DE.UTF-8".
        if (locale != "C" && locale.rfind("C.", 0) != 0 && locale != "POSIX") {
            return locale;
        }
    }
    return std::nullopt;
}

// Returns the index of the language that matches by name or code, or -1. It does not initialise,
// so before the first load the list is empty and the answer is -1.
int FindIndex(std::string_view language, bool allowRegionMatch, bool skipDisabled) {
    const State& s = S();
    std::string query = Normalise(language);
    if (query.empty()) {
        return -1;
    }
    auto offered = [&](const LanguageInfo& info) { return info.enabled || !skipDisabled; };
    // Exact matches are tried over the whole list first. With "zh-CN" listed before "zh-TW", the
    // query "zh_TW" must find the second, though both share the base "zh".
    for (const auto& info : s.languages) {
        if (offered(info) && (query == Normalise(info.name) || query == Normalise(info.code))) {
            return info.id;
        }
    }
    if (!allowRegionMatch) {
        return -1;
    }
    // Both sides lose their region here, so "de-AT" finds "de", and "pt" finds "pt-BR". When
    // several languages share a base, the first in list order wins.
    std::string base = DropRegion(query);
    for (const auto& info : s.languages) {
        if (offered(info) && (base == DropRegion(Normalise(info.name)) || base == DropRegion(Normalise(info.code)))) {
            return info.id;
        }
    }
    return -1;
}

int FirstOffered() {
    for (const auto& info : S().languages) {
        if (info.enabled) {
            return info.id;
        }
    }
    return -1;
}

} // namespace

bool Localization::Initialize() {
    State& s = S();
    if (s.initialized) {
        return s.current >= 0;
    }
    InstallResetHook();
    // Set before loading, so a failed load is not tried again on each lookup. Later calls just
    // report whether a language was found, until Reset.
    s.initialized = true;
    if (!s.store) {
        s.store = std::make_shared<PreferenceLanguageStore>();
    }
    LoadList(s);

    if (auto stored = s.store->GetString(LANGUAGE_KEY)) {
        // The stored value must match exactly and be enabled. A region match could quietly swap a
        // removed language for a relative, so the system locale decides instead.
        s.current = FindIndex(*stored, false, true);
    }
    if (s.current < 0) {
        if (auto locale = SystemLocale(s)) {
            s.current = FindIndex(*locale, true, true);
        }
    }
    if (s.current < 0) {
        s.current = FirstOffered();
    }
    if (s.current < 0) {
        Log::Error("Localization: no language is available");
        return false;
    }
    Log::Info("Localization: language " + s.languages[static_cast<std::size_t>(s.current)].name);
    return true;
}

bool Localization::IsInitialized() {
    return S().initialized;
}

// After initialisation this changes only where later choices are written; the current language is
// not read again from the new store. A null store set beforehand is replaced by the default in
// Initialize.
void Localization::SetStore(std::shared_ptr<ILanguageStore> store) {
    InstallResetHook();
    S().store = std::move(store);
}

void Localization::SetSystemLocale(std::string locale) {
    InstallResetHook();
    S().systemLocale = std::move(locale);
}

const std::vector<LanguageInfo>& Localization::Languages() {
    Initialize();
    return S().languages;
}

// The pointer leads into the language list and must not be kept across Reset, which replaces that
// list. It is null when no language is offered.
const LanguageInfo* Localization::CurrentLanguageInfo() {
    Initialize();
    const State& s = S();
    return s.current < 0 ? nullptr : &s.languages[static_cast<std::size_t>(s.current)];
}

std::string Localization::CurrentLanguage() {
    const LanguageInfo* info = CurrentLanguageInfo();
    return info ? info->name : std::string();
}

bool Localization::SetCurrentLanguage(std::string_view language) {
    Initialize();
    State& s = S();
    int index = FindIndex(language, true, true);
    if (index < 0) {
        Log::Warning("Localization: language \"" + std::string(language) + "\" is not offered");
        return false;
    }
    const std::string& name = s.languages[static_cast<std::size_t>(index)].name;
    // Stores the name from the list, not the caller's spelling, so a request for "de-AT" that
    // found German is kept as "German" and matches exactly at the next start. This happens even if
    // the language is already current, because an automatic pick has not been stored yet.
    s.store->SetString(LANGUAGE_KEY, name);
    if (index == s.current) {
        return true;
    }
    s.current = index;
    Log::Info("Localization: language " + name);
    // Listeners run last, once current has its new value, because LocalizedText reads its text
    // again through Get during this call.
    ChangedEvent().Invoke();
    return true;
}

// With initialize set to false, a call before the first load searches an empty list and returns
// false without touching any file.
bool Localization::HasLanguage(std::string_view language, bool allowRegionMatch, bool initialize, bool skipDisabled) {
    if (initialize) {
        Initialize();
    }
    return FindIndex(language, allowRegionMatch, skipDisabled) >= 0;
}

const LanguageInfo* Localization::FindLanguage(std::string_view language, bool allowRegionMatch, bool skipDisabled) {
    Initialize();
    int index = FindIndex(language, allowRegionMatch, skipDisabled);
    return index < 0 ? nullptr : &S().languages[static_cast<std::size_t>(index)];
}

std::string Localization::Get(std::string_view key) {
    Initialize();
    State& s = S();
    std::string k(key);
    // With current 2 and first offered 0, a key missing from table 2 is reported once and then
    // looked up in table 0. If both are the same language the second round finds nothing new and
    // logs nothing. An empty text in a table counts as found.
    for (int index : {s.current, FirstOffered()}) {
        if (index < 0) {
            continue;
        }
        const Table& table = s.tables[static_cast<std::size_t>(index)];
        auto found = table.find(k);
        if (found != table.end()) {
            return found->second;
        }
        // One line per missing key and language, not one per frame that shows it.
        if (s.reportedMissing.emplace(index, k).second) {
            Log::Warning("Localization: no text for \"" + k + "\" in " +
                         s.languages[static_cast<std::size_t>(index)].name);
        }
    }
    return k;
}

std::optional<std::string> Localization::TryGet(std::string_view key, std::string_view language) {
    Initialize();
    // Accepts an exact name or code only. Disabled languages are found too, but their tables are
    // empty, so the result for them is nullopt.
    int index = FindIndex(language, false, false);
    if (index < 0) {
        return std::nullopt;
    }
    const Table& table = S().tables[static_cast<std::size_t>(index)];
    auto found = table.find(std::string(key));
    if (found == table.end()) {
        return std::nullopt;
    }
    return found->second;
}

Event<>& Localization::OnLanguageChanged() {
    return ChangedEvent();
}

// Also drops the store and the locale that were set, so both must be set again before the next
// lookup if they are still wanted. Existing LocalizedText objects lose their subscription and no
// longer follow language changes.
void Localization::Reset() {
    S() = State{};
    ChangedEvent().RemoveAllListeners();
}

} // namespace Platform
