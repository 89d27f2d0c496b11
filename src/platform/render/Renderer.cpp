/*
 * Keeps the list of enabled renderers and the state that decides how each is sorted and shaded.
 * OnEnable stamps a renderer with the next sequence number and appends it, and OnDisable takes it
 * out. KeyFor combines layer position, order, camera distance and that stamp into one sort key.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/SortingLayers.h"

#include <algorithm>

namespace Platform {
namespace {

struct Registry {
    std::vector<Renderer*> renderers;
    std::uint64_t nextSequence = 1;
};

Registry& R() {
    static Registry registry;
    return registry;
}

} // namespace

Renderer::Renderer() : _material(Material::Default()) {}

void Renderer::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("Layer " + std::to_string(layer) + " is outside 0..31", this);
        return;
    }
    _layer = layer;
}

std::string Renderer::sortingLayerName() const {
    return SortingLayers::NameOf(_sortingLayerId);
}

void Renderer::SetSortingLayerName(std::string_view name) {
    int id = SortingLayers::IdOf(name);
    if (id < 0) {
        Log::Warning("Unknown sorting layer '" + std::string(name) + "'", this);
        return;
    }
    _sortingLayerId = id;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _material = material ? std::move(material) : Material::Default();
    _ownMaterial = false;
}

Material& Renderer::material() {
    if (!_ownMaterial) {
        // The copy takes the shared one's place in _material, so sharedMaterial() returns it too.
        // SetSharedMaterial clears the flag, and the next call here copies again.
        _material = std::make_shared<Material>(*_material);
        _material->name += " (Instance)";
        _ownMaterial = true;
    }
    return *_material;
}

float Renderer::SortDistance(const Camera& camera) const {
    return camera.DepthOf(transform().Position());
}

SortKey Renderer::KeyFor(const Camera& camera) const {
    // The layer's position is looked up for each key, so a new layer order needs no change to the
    // renderers.
    return {SortingLayers::OrderOf(_sortingLayerId), _sortingOrder, SortDistance(camera), _sequence};
}

std::vector<Renderer*> Renderer::Enabled() {
    return R().renderers;
}

void Renderer::OnEnable() {
    // Enabling again gives a new, higher number, matching the move to the end of the list.
    _sequence = R().nextSequence++;
    R().renderers.push_back(this);
    OnRendererEnable();
}

void Renderer::OnDisable() {
    auto& list = R().renderers;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    OnRendererDisable();
}

} // namespace Platform
