#pragma once
// WaterPageConfig: a blank page hiding a colored picture that the child's brush reveals. Kind "water".

#include "platform/paint/PageConfig.h"

#include <memory>

namespace Platform {
class Texture2D;
}

namespace Coloring1::Modes::Water {

constexpr const char* WATER_PAGE_KIND = "water";

class WaterPageConfig : public Platform::Paint::BlankPageConfig {
public:
    // Makes PageConfig::Load build this type for "water".
    static void Register();

    bool Parse(const nlohmann::json& json, std::string& error) override;

    std::filesystem::path TexturePath() const { return Folder() / _texture; }
    // The picture, loaded once: a shipped page's decodes off the frame (the loading scene waits for it);
    // nullptr (and an error line) when it cannot be read.
    std::shared_ptr<Platform::Texture2D> Texture() const;

private:
    std::string _texture;
    mutable std::shared_ptr<Platform::Texture2D> _loaded;
};

} // namespace Coloring1::Modes::Water
