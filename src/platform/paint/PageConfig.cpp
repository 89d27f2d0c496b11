#include "platform/paint/PageConfig.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

#include <map>
#include <mutex>

namespace Platform::Paint {

namespace {

std::mutex s_kindsMutex;
std::map<std::string, PageConfig::Factory>& Kinds() {
    static std::map<std::string, PageConfig::Factory> kinds{
        {"coloring", [] { return std::make_shared<ColoringPageConfig>(); }},
        {"blank", [] { return std::make_shared<BlankPageConfig>(); }},
    };
    return kinds;
}

bool ReadString(const nlohmann::json& json, const char* key, std::string& out, bool required, std::string& error) {
    auto it = json.find(key);
    if (it == json.end()) {
        if (required) {
            error = std::string("missing \"") + key + "\"";
        }
        return !required;
    }
    if (!it->is_string()) {
        error = std::string("\"") + key + "\" is not a string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// A picture file name stays inside the page's folder.
bool IsPlainFileName(const std::string& name) {
    std::filesystem::path path(name);
    if (name.empty() || path.is_absolute()) {
        return false;
    }
    for (const auto& part : path) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

bool LoadPicture(const std::filesystem::path& path, int size, Image& out, std::string& error) {
    DecodeResult decoded = ImageCodec::DecodeFile(path);
    if (!decoded.ok()) {
        error = path.filename().string() + ": " + decoded.error;
        return false;
    }
    if (decoded.image.width() != size || decoded.image.height() != size) {
        error = path.filename().string() + " is " + std::to_string(decoded.image.width()) + " x " +
                std::to_string(decoded.image.height()) + ", the canvas is " + std::to_string(size) + " x " +
                std::to_string(size);
        return false;
    }
    out = std::move(decoded.image);
    return true;
}

} // namespace

bool PageConfig::IsValidUniqueId(const std::string& id) {
    if (id.empty() || id.size() > 128 || id.front() == '.') {
        return false;
    }
    for (char c : id) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '_' || c == '.';
        if (!ok) {
            return false;
        }
    }
    return true;
}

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
            if (!skill.is_number_integer()) {
                error = "\"skills\" holds a value that is not a whole number";
                return false;
            }
            _skills.push_back(skill.get<int>());
        }
    }
    if (auto it = json.find("canvasSize"); it != json.end()) {
        if (!it->is_number_integer() || it->get<int>() < 64 || it->get<int>() > 4096 || it->get<int>() % 64 != 0) {
            error = "\"canvasSize\" must be a multiple of 64 from 64 to 4096";
            return false;
        }
        _canvasSize = it->get<int>();
    }
    _json = json;
    return true;
}

void PageConfig::RegisterKind(const std::string& kind, Factory factory) {
    std::lock_guard lock(s_kindsMutex);
    Kinds()[kind] = std::move(factory);
}

std::shared_ptr<PageConfig> PageConfig::FromJson(const std::string& text, const std::filesystem::path& folder,
                                                 std::string& error) {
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
        factory = it->second;
    }
    auto page = factory();
    page->_folder = folder;
    if (!page->Parse(json, error)) {
        return nullptr;
    }
    return page;
}

std::shared_ptr<PageConfig> PageConfig::Load(const std::string& name) {
    auto asset = Resources::LoadData("pages/" + name);
    if (!asset) {
        return nullptr; // Resources logged it
    }
    std::string error;
    auto page = FromJson(asset->Text(), asset->Path().parent_path(), error);
    if (!page) {
        Log::Error("Page \"" + name + "\" cannot be read: " + error);
    }
    return page;
}

bool ColoringPageConfig::Parse(const nlohmann::json& json, std::string& error) {
    if (!PageConfig::Parse(json, error) || !ReadString(json, "outline", _outline, true, error) ||
        !ReadString(json, "regions", _regions, false, error) || !ReadString(json, "icon", _icon, false, error)) {
        return false;
    }
    for (const std::string* name : {&_outline, &_regions, &_icon}) {
        if (!name->empty() && !IsPlainFileName(*name)) {
            error = "picture \"" + *name + "\" lies outside the page's folder";
            return false;
        }
    }
    return true;
}

bool ColoringPageConfig::LoadPictures(PagePictures& pictures, std::string& error) const {
    if (!LoadPicture(OutlinePath(), CanvasSize(), pictures.outline, error)) {
        return false;
    }
    if (HasRegionPicture() && !LoadPicture(RegionPath(), CanvasSize(), pictures.regions, error)) {
        return false;
    }
    return true;
}

std::shared_ptr<Sprite> ColoringPageConfig::LoadIconSprite() const {
    if (_icon.empty()) {
        return nullptr;
    }
    auto texture = Texture2D::Load(IconPath());
    return texture ? Sprite::Create(texture) : nullptr;
}

} // namespace Platform::Paint
