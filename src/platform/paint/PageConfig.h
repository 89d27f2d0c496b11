#pragma once
// Page configurations: data assets under assets/pages/ (JSON, pictures beside it). Format in
// docs/painting-kit.md.
//
//   PageConfig          unique id (the key of everything stored about the page), name, skills, the raw JSON
//   ColoringPageConfig  + outline picture, region picture (one flat tone per region), icon
//   BlankPageConfig     + canvas size (water coloring, glow)
// The modes' page kinds derive from these and read their own fields in Parse; they register a factory for
// their "kind" so Load makes the right type.

#include "platform/render/Image.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
class Sprite;
}

namespace Platform::Paint {

class PageConfig {
public:
    virtual ~PageConfig() = default;

    const std::string& UniqueId() const { return _uniqueId; }
    const std::string& Name() const { return _name; }
    const std::string& Kind() const { return _kind; }
    // Skill numbers of the page (the application names them).
    const std::vector<int>& Skills() const { return _skills; }
    const nlohmann::json& Json() const { return _json; }
    // The folder of the JSON file: pictures are found relative to it.
    const std::filesystem::path& Folder() const { return _folder; }
    // Pixels across the square canvas (2048 unless the page says otherwise).
    int CanvasSize() const { return _canvasSize; }

    // Reads the fields of this kind; false with `error` set when one is missing or wrong. Derived kinds call
    // their base first.
    virtual bool Parse(const nlohmann::json& json, std::string& error);

    // Loads "pages/<name>" (assets/pages/<name>.json); nullptr and an error line when it is missing or bad.
    static std::shared_ptr<PageConfig> Load(const std::string& name);
    // Parses JSON text; `folder` is where its pictures lie.
    static std::shared_ptr<PageConfig> FromJson(const std::string& text, const std::filesystem::path& folder,
                                                std::string& error);

    using Factory = std::function<std::shared_ptr<PageConfig>()>;
    static void RegisterKind(const std::string& kind, Factory factory);

    // A unique id is used in file names and store keys: letters, digits, '-', '_' and '.', not starting with '.'.
    static bool IsValidUniqueId(const std::string& id);

private:
    std::string _uniqueId;
    std::string _name;
    std::string _kind;
    std::vector<int> _skills;
    int _canvasSize = 2048;
    nlohmann::json _json;
    std::filesystem::path _folder;
};

// The outline and region pictures, checked: both the canvas size, both whole.
struct PagePictures {
    Image outline; // straight RGBA, top row first
    Image regions; // straight RGBA, top row first
};

class ColoringPageConfig : public PageConfig {
public:
    bool Parse(const nlohmann::json& json, std::string& error) override;

    std::filesystem::path OutlinePath() const { return Folder() / _outline; }
    std::filesystem::path RegionPath() const { return Folder() / _regions; }
    std::filesystem::path IconPath() const { return _icon.empty() ? std::filesystem::path() : Folder() / _icon; }
    bool HasRegionPicture() const { return !_regions.empty(); }

    // False with `error` set when a picture is missing, damaged or not CanvasSize() square.
    bool LoadPictures(PagePictures& pictures, std::string& error) const;
    // The page's own icon; nullptr (and an error line) when it cannot be read.
    std::shared_ptr<Sprite> LoadIconSprite() const;

private:
    std::string _outline;
    std::string _regions;
    std::string _icon;
};

class BlankPageConfig : public PageConfig {};

// The page chosen in the sub-menu; every coloring scene reads it when it starts.
struct AppData {
    static inline std::shared_ptr<PageConfig> SelectedPageConfig;
};

} // namespace Platform::Paint
