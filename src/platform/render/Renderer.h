#pragma once
// Renderer: the base of components that draw. Enabled renderers on active objects are kept in a registry
// that cameras read each frame, so nothing walks the scene tree to draw.
//
// A subclass emits its quads in Collect(). It overrides OnRendererEnable/OnRendererDisable rather than
// OnEnable/OnDisable, which keep the registry.

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/RenderList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Camera;
class Material;

class Renderer : public Component {
public:
    // The object's layer (0..31), tested against a camera's culling mask and a screen read's hidden layers.
    int layer() const { return _layer; }
    void SetLayer(int layer);

    int sortingLayerID() const { return _sortingLayerId; }
    void SetSortingLayerID(int id) { _sortingLayerId = id; }
    std::string sortingLayerName() const;
    // An unknown name logs a warning and keeps the current layer.
    void SetSortingLayerName(std::string_view name);
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // The material shared with other renderers (the default one unless set).
    const std::shared_ptr<Material>& sharedMaterial() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: copied from the shared one the first time it is asked for, so writing
    // to it (a new main texture, a color) changes only this renderer.
    Material& material();

    // Distance from the camera used for sorting; by default the object's depth in front of the camera.
    virtual float SortDistance(const Camera& camera) const;
    // Appends this renderer's quads for `camera`.
    virtual void Collect(const Camera& camera, RenderList& out) = 0;

    // The registry: enabled renderers on active objects, in the order they were enabled.
    static std::vector<Renderer*> Enabled();
    std::uint64_t sequence() const { return _sequence; }

protected:
    Renderer();
    void OnEnable() final;
    void OnDisable() final;
    virtual void OnRendererEnable() {}
    virtual void OnRendererDisable() {}
    // A sort key for this renderer and `camera`.
    SortKey KeyFor(const Camera& camera) const;

private:
    std::shared_ptr<Material> _material;
    bool _ownMaterial = false;
    int _layer = 0;
    int _sortingLayerId = 0;
    int _sortingOrder = 0;
    std::uint64_t _sequence = 0;
};

} // namespace Platform
