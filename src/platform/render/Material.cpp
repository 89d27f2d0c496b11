/*
 * Supplies the one default material, created on first use and shared from then on.
 */
#include "platform/render/Material.h"

namespace Platform {

const std::shared_ptr<Material>& Material::Default() {
    static const std::shared_ptr<Material> material = std::make_shared<Material>("Sprites-Default");
    return material;
}

} // namespace Platform
