#pragma once
// Page configurations: data assets under assets/pages/ in the format of docs/pages.md (JSON; picture paths
// relative to assets/pages/).
//
//   PageConfig          unique id (the key of everything stored about the page), name, skills, icon, category,
//                       canvas size, the raw JSON
//   ColoringPageConfig  + outline picture and region picture (one flat grey per region): kinds "coloring"
//                       and, until color by number registers its own type, "numberColoring"
//   BlankPageConfig     a blank canvas: kinds "water" and "glow" until their modes register their own types
// The modes' page kinds derive from these and read their own fields in Parse; RegisterKind makes Load build
// their type for their "kind".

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
    // Skill names of the page ("Alphabet", "Drawing", ...).
    const std::vector<std::string>& Skills() const { return _skills; }
    const std::string& Category() const { return _category; }
    int CategoryType() const { return _categoryType; } // -1 when not given
    std::filesystem::path IconPath() const { return _icon.empty() ? std::filesystem::path() : Folder() / _icon; }
    // The page's own icon; nullptr (and an error line) when it cannot be read or the page has none.
    std::shared_ptr<Sprite> LoadIconSprite() const;
    const nlohmann::json& Json() const { return _json; }
    // The folder the picture paths are relative to (assets/pages/ for shipped pages).
    const std::filesystem::path& Folder() const { return _folder; }
    // Pixels across the square canvas (2048 unless the page says otherwise).
    int CanvasSize() const { return _canvasSize; }

    // Reads the fields of this kind; false with `error` set when one is missing or wrong. Derived kinds call
    // their base first.
    virtual bool Parse(const nlohmann::json& json, std::string& error);

    // Loads a configuration of assets/pages/ by its path there ("animals/animals-bunny.json", the ".json" may
    // be left out); nullptr and an error line when it is missing or bad.
    static std::shared_ptr<PageConfig> Load(const std::string& path);
    // Parses JSON text; picture paths are relative to `folder`.
    static std::shared_ptr<PageConfig> FromJson(const std::string& text, const std::filesystem::path& folder,
                                                std::string& error);

    using Factory = std::function<std::shared_ptr<PageConfig>()>;
    static void RegisterKind(const std::string& kind, Factory factory);

    // A unique id is used in file names and store keys: letters, digits, '-', '_' and '.', not starting with '.'.
    static bool IsValidUniqueId(const std::string& id);
    // A picture path stays inside the pages folder: relative, without "..".
    static bool IsInsideFolder(const std::string& path);

protected:
    // Reads an optional picture path field; false with `error` set when it is not a string or leaves the folder.
    static bool ReadPicturePath(const nlohmann::json& json, const char* key, bool required, std::string& out,
                                std::string& error);

private:
    std::string _uniqueId;
    std::string _name;
    std::string _kind;
    std::string _category;
    int _categoryType = -1;
    std::vector<std::string> _skills;
    std::string _icon;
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
    bool HasRegionPicture() const { return !_regions.empty(); }

    // False with `error` set when a picture is missing, damaged or not CanvasSize() square.
    bool LoadPictures(PagePictures& pictures, std::string& error) const;

private:
    std::string _outline;
    std::string _regions;
};

class BlankPageConfig : public PageConfig {};

} // namespace Platform::Paint
