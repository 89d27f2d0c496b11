#include "platform/device/localization/Localization.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>

namespace Platform {
namespace {

using Table = std::unordered_map<std::string, std::string>;

struct State {
    bool initialized = false;
    std::shared_ptr<ILanguageStore> store;
    std::optional<std::string> systemLocale;
    std::vector<LanguageInfo> languages;
    std::vector<Table> tables; // parallel to languages
    int current = -1;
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

void InstallResetHook() {
    static bool installed = false;
    if (!installed) {
        installed = true;
        Engine::AddResetHook([] { Localization::Reset(); });
    }
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// "de_AT.UTF-8@euro" -> "de-at"; "German (Austria)" -> "german (austria)".
std::string Normalise(std::string_view text) {
    std::string out = Lower(text);
    out = out.substr(0, std::min(out.find('.'), out.find('@')));
    std::replace(out.begin(), out.end(), '_', '-');
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

// Drops the region part of a normalised name or code: "de-at" -> "de", "german (austria)" -> "german".
std::string DropRegion(const std::string& text) {
    std::string out = text.substr(0, std::min(text.find('-'), text.find('(')));
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

std::optional<nlohmann::json> ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Localization: cannot read " + path.string());
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) {
        Log::Error("Localization: " + path.string() + " is not valid JSON");
        return std::nullopt;
    }
    return json;
}

std::optional<Table> ReadTable(const std::filesystem::path& path) {
    auto json = ReadJson(path);
    if (!json || !json->is_object()) {
        return std::nullopt;
    }
    Table table;
    for (auto& [key, value] : json->items()) {
        if (value.is_string()) {
            table.emplace(key, value.get<std::string>());
        }
    }
    return table;
}

void LoadList(State& s) {
    std::filesystem::path folder = Paths::AssetsPath() / "lang";
    auto list = ReadJson(folder / Localization::LIST_FILE);
    if (!list || !list->contains("languages") || !(*list)["languages"].is_array()) {
        Log::Error("Localization: no language list in " + folder.string());
        return;
    }
    for (auto& entry : (*list)["languages"]) {
        LanguageInfo info;
        info.id = static_cast<int>(s.languages.size());
        info.code = entry.value("code", "");
        info.name = entry.value("name", "");
        info.foreignName = entry.value("foreignName", info.name);
        info.voice = entry.value("voice", "");
        info.enabled = entry.value("enabled", true);
        Table table;
        if (info.enabled) {
            auto read = ReadTable(folder / (info.code + ".json"));
            if (read) {
                table = std::move(*read);
            } else {
                info.enabled = false;
            }
        }
        s.languages.push_back(std::move(info));
        s.tables.push_back(std::move(table));
    }
}

std::optional<std::string> SystemLocale(const State& s) {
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
        if (locale != "C" && locale.rfind("C.", 0) != 0 && locale != "POSIX") {
            return locale;
        }
    }
    return std::nullopt;
}

int FindIndex(std::string_view language, bool allowRegionMatch, bool skipDisabled) {
    const State& s = S();
    std::string query = Normalise(language);
    if (query.empty()) {
        return -1;
    }
    auto offered = [&](const LanguageInfo& info) { return info.enabled || !skipDisabled; };
    for (const auto& info : s.languages) {
        if (offered(info) && (query == Normalise(info.name) || query == Normalise(info.code))) {
            return info.id;
        }
    }
    if (!allowRegionMatch) {
        return -1;
    }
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
    s.initialized = true;
    if (!s.store) {
        s.store = std::make_shared<PreferenceLanguageStore>();
    }
    LoadList(s);

    if (auto stored = s.store->GetString(LANGUAGE_KEY)) {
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
    s.store->SetString(LANGUAGE_KEY, name);
    if (index == s.current) {
        return true;
    }
    s.current = index;
    Log::Info("Localization: language " + name);
    ChangedEvent().Invoke();
    return true;
}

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

void Localization::Reset() {
    S() = State{};
    ChangedEvent().RemoveAllListeners();
}

} // namespace Platform
