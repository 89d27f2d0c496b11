/*
 * Turns JSON page descriptions into page objects and loads the pictures they name. Load resolves a
 * path under the pages folder and hands the text to FromJson, which picks a factory by "kind",
 * builds an empty page and lets its virtual Parse fill the fields. The table of factories is
 * shared by the whole program and guarded by a mutex. Failures travel up as text in `error`, and
 * Load writes them to the log.
 */
#include "platform/paint/PageConfig.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Resources.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

#include <map>
#include <mutex>

namespace Platform::Paint {

namespace {

// std::mutex has a constexpr constructor, so it is ready even if another file registers a kind
// during static initialisation.
std::mutex s_kindsMutex;
// Built on first use for the same reason. It returns a reference to shared data, so callers hold
// s_kindsMutex for as long as they use it.
std::map<std::string, PageConfig::Factory>& Kinds() {
    static std::map<std::string, PageConfig::Factory> kinds{
        {"coloring", [] { return std::make_shared<ColoringPageConfig>(); }},
        {"numberColoring", [] { return std::make_shared<ColoringPageConfig>(); }},
        {"water", [] { return std::make_shared<BlankPageConfig>(); }},
        {"glow", [] { return std::make_shared<BlankPageConfig>(); }},
    };
    return kinds;
}

bool ReadString(const nlohmann::json& json, const char* key, std::string& out, bool required, std::string& error) {
    auto it = json.find(key);
    if (it == json.end()) {
        if (required) {
            error = std::string("missing \"") + key + "\"";
        }
        // An absent optional field counts as success and leaves `out` untouched, so the member's
        // default survives. A field that is present but null still fails the string test below.
        return !required;
    }
    if (!it->is_string()) {
        error = std::string("\"") + key + "\" is not a string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool LoadPicture(const std::filesystem::path& path, int size, Image& out, std::string& error) {
    auto decoded = ImageCodec::DecodeFile(path);
    if (decoded.IsError()) {
        error = decoded.GetError().Message(); // names the file already
        return false;
    }
    // Sizes must match exactly and nothing is rescaled. `out` is assigned only after this check,
    // so a failed load leaves it as it was.
    if (decoded->width() != size || decoded->height() != size) {
        error = path.filename().string() + " is " + std::to_string(decoded->width()) + " x " +
                std::to_string(decoded->height()) + ", the canvas is " + std::to_string(size) + " x " +
                std::to_string(size);
        return false;
    }
    out = std::move(decoded).ReleaseValue();
    return true;
}

} // namespace

bool PageConfig::IsValidUniqueId(const std::string& id) {
    // Refusing a leading '.' also rules out the names "." and "..".
    if (id.empty() || id.size() > 128 || id.front() == '.') {
        return false;
    }
    for (char c : id) {
        // Explicit ASCII ranges keep the result independent of the locale; the bytes of a
        // non-ASCII UTF-8 letter fall outside them.
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                  c == '.';
        if (!ok) {
            return false;
        }
    }
    return true;
}

bool PageConfig::IsInsideFolder(const std::string& name) {
    std::filesystem::path path(name);
    if (name.empty() || path.is_absolute()) {
        return false;
    }
    // Compares whole path components, so "a/../b" is refused although it would resolve inside,
    // while "a..b" passes.
    for (const auto& part : path) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

bool PageConfig::ReadPicturePath(const nlohmann::json& json, const char* key, bool required, std::string& out,
                                 std::string& error) {
    if (!ReadString(json, key, out, required, error)) {
        return false;
    }
    if (!out.empty() && !IsInsideFolder(out)) {
        error = "picture \"" + out + "\" lies outside the pages folder";
        return false;
    }
    return true;
}

// Stops at the first bad field, by which time earlier members may already be set. FromJson drops
// such a half-filled page.
bool PageConfig::Parse(const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = "not a JSON object";
        return false;
    }
    if (!ReadString(json, "uniqueId", _uniqueId, true, error) || !ReadString(json, "name", _name, false, error) ||
        !ReadString(json, "kind", _kind, true, error)) {
        return false;
    }
    if (!IsValidUniqueId(_uniqueId)) {
        error = "unique id \"" + _uniqueId + "\" may hold only letters, digits, '-', '_' and '.'";
        return false;
    }
    _skills.clear();
    if (auto it = json.find("skills"); it != json.end()) {
        if (!it->is_array()) {
            error = "\"skills\" is not a list";
            return false;
        }
        for (const auto& skill : *it) {
            if (!skill.is_string()) {
                error = "\"skills\" holds a value that is not a skill name";
                return false;
            }
            _skills.push_back(skill.get<std::string>());
        }
    }
    if (auto it = json.find("canvas"); it != json.end()) {
        // Anything but two equal integers becomes size 0, which the range check then refuses. For
        // example, [2048, 2048] passes, while [100, 100] fails because 100 % 64 is 36.
        bool square = it->is_array() && it->size() == 2 && (*it)[0].is_number_integer() && (*it)[0] == (*it)[1];
        int size = square ? (*it)[0].get<int>() : 0;
        if (size < 64 || size > 4096 || size % 64 != 0) {
            error = "\"canvas\" must be [n, n] with n a multiple of 64 from 64 to 4096";
            return false;
        }
        _canvasSize = size;
    }
    if (!ReadString(json, "category", _category, false, error) || !ReadPicturePath(json, "icon", false, _icon, error)) {
        return false;
    }
    // Unlike the fields above, a value of the wrong type is no error here; the member keeps its
    // default of -1.
    if (auto it = json.find("categoryType"); it != json.end() && it->is_number_integer()) {
        _categoryType = it->get<int>();
    }
    // Keeps a full copy, so fields that no Parse reads can still be looked up through Json().
    _json = json;
    return true;
}

// Assigning through operator[] replaces an existing entry, which is how a mode takes over a kind
// that is listed in Kinds() with a general type.
void PageConfig::RegisterKind(const std::string& kind, Factory factory) {
    std::lock_guard lock(s_kindsMutex);
    Kinds()[kind] = std::move(factory);
}

std::shared_ptr<PageConfig> PageConfig::FromJson(const std::string& text, const std::filesystem::path& folder,
                                                 std::string& error) {
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next line tests.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    std::string kind;
    if (!ReadString(json, "kind", kind, true, error)) {
        return nullptr;
    }
    Factory factory;
    {
        std::lock_guard lock(s_kindsMutex);
        auto it = Kinds().find(kind);
        if (it == Kinds().end()) {
            error = "unknown page kind \"" + kind + "\"";
            return nullptr;
        }
        // The factory is copied out and called after the lock is released, since the mutex is not
        // recursive and a factory calling RegisterKind would otherwise block on it. It must return
        // an object, because the result is used at once.
        factory = it->second;
    }
    auto page = factory();
    // Set before Parse so that a derived Parse can already build paths from Folder().
    page->_folder = folder;
    if (!page->Parse(json, error)) {
        return nullptr;
    }
    return page;
}

std::shared_ptr<PageConfig> PageConfig::Load(const std::string& path) {
    std::string name = path;
    // "animals/cat.json" and "animals/cat" lead to the same asset name. The size test leaves a
    // bare ".json" as it is.
    if (name.size() > 5 && name.ends_with(".json")) {
        name.resize(name.size() - 5);
    }
    if (!IsInsideFolder(name)) {
        Log::Error("Page \"" + path + "\" lies outside the pages folder");
        return nullptr;
    }
    auto asset = Resources::LoadData("pages/" + name);
    if (!asset) {
        return nullptr; // Resources logged it
    }
    std::string error;
    auto page = FromJson(asset->Text(), Paths::AssetsPath() / "pages", error);
    if (!page) {
        Log::Error("Page \"" + path + "\" cannot be read: " + error);
    }
    return page;
}

bool ColoringPageConfig::Parse(const nlohmann::json& json, std::string& error) {
    // The && chain runs the base first and stops at the first failure, so `error` describes that
    // failure.
    return PageConfig::Parse(json, error) && ReadPicturePath(json, "outline", true, _outline, error) &&
           ReadPicturePath(json, "regions", false, _regions, error);
}

bool ColoringPageConfig::LoadPictures(PagePictures& pictures, std::string& error) const {
    if (!LoadPicture(OutlinePath(), CanvasSize(), pictures.outline, error)) {
        return false;
    }
    // Without a region picture, pictures.regions is left untouched, so callers check
    // HasRegionPicture before using it.
    if (HasRegionPicture() && !LoadPicture(RegionPath(), CanvasSize(), pictures.regions, error)) {
        return false;
    }
    return true;
}

std::shared_ptr<Sprite> PageConfig::LoadIconSprite() const {
    if (_icon.empty()) {
        return nullptr;
    }
    auto texture = Texture2D::Load(IconPath());
    return texture ? Sprite::Create(texture) : nullptr;
}

} // namespace Platform::Paint
