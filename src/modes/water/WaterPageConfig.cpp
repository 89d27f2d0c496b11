/*
 * Adds a picture to a blank page: its path is read with the page's JSON, and the texture is loaded
 * on first use and kept. A failed load keeps nothing, so the next call tries again.
 */
#include "modes/water/WaterPageConfig.h"

#include "platform/core/Paths.h"
#include "platform/core/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace Coloring1::Modes::Water {

void WaterPageConfig::Register() {
    PageConfig::RegisterKind(WATER_PAGE_KIND, [] { return std::make_shared<WaterPageConfig>(); });
}

bool WaterPageConfig::Parse(const nlohmann::json& json, std::string& error) {
    return BlankPageConfig::Parse(json, error) && ReadPicturePath(json, "texture", true, _texture, error);
}

std::shared_ptr<Platform::Texture2D> WaterPageConfig::Texture() const {
    if (_loaded) {
        return _loaded;
    }
    constexpr std::string_view PNG = ".png";
    std::error_code error;
    auto shipped = std::filesystem::weakly_canonical(Platform::Paths::AssetsPath() / "pages", error);
    // Both folders are made canonical so that different spellings of one path match; a path error
    // falls back to loading the file directly.
    bool isShipped = !error && std::filesystem::weakly_canonical(Folder(), error) == shipped && _texture.ends_with(PNG);
    if (isShipped) {
        // The resource name carries no extension: lion.png is loaded as pages/lion.
        auto sprite =
            Platform::Resources::Load<Platform::Sprite>("pages/" + _texture.substr(0, _texture.size() - PNG.size()));
        _loaded = sprite ? std::dynamic_pointer_cast<Platform::Texture2D>(sprite->texture()) : nullptr;
    } else {
        _loaded = Platform::Texture2D::Load(TexturePath());
    }
    return _loaded;
}

} // namespace Coloring1::Modes::Water
