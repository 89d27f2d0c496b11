#include "platform/render/RenderResources.h"

#include "platform/core/Paths.h"
#include "platform/core/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace Platform {
namespace {

std::shared_ptr<Texture2D> LoadTexture(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') {
        return nullptr;
    }
    for (const char* extension : {".png", ".jpg", ".jpeg"}) {
        auto path = Paths::AssetsPath() / (name + extension);
        if (std::filesystem::exists(path)) {
            auto texture = Texture2D::Load(path);
            if (texture) {
                texture->SetName(name);
            }
            return texture;
        }
    }
    return nullptr;
}

} // namespace

void RenderResources::RegisterLoaders() {
    Resources::RegisterLoader<Texture2D>(LoadTexture);
    Resources::RegisterLoader<Sprite>([](const std::string& name) -> std::shared_ptr<Sprite> {
        auto texture = Resources::Load<Texture2D>(name);
        return texture ? Sprite::Create(texture) : nullptr;
    });
}

} // namespace Platform
