#pragma once
// What renderers hand to a camera: world-space quads with their sort keys.
//
// Draw order, back to front: sorting layer order, then order in layer, then distance from the camera
// (farther first), then the order renderers were enabled in. A screen-space canvas that a camera draws
// gives its plane distance as the distance, so it sorts against sprites by it.

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/render/Rasterizer.h"
#include "platform/render/Rect.h"

#include <cstdint>
#include <vector>

namespace Platform {

class Texture;

struct SortKey {
    int layerOrder = 0;
    int orderInLayer = 0;
    float distance = 0;
    std::uint64_t sequence = 0;

    // True when `a` is drawn before (behind) `b`.
    static bool Before(const SortKey& a, const SortKey& b) {
        if (a.layerOrder != b.layerOrder) {
            return a.layerOrder < b.layerOrder;
        }
        if (a.orderInLayer != b.orderInLayer) {
            return a.orderInLayer < b.orderInLayer;
        }
        if (a.distance != b.distance) {
            return a.distance > b.distance;
        }
        return a.sequence < b.sequence;
    }
};

struct RenderItem {
    SortKey key;
    Texture* texture = nullptr; // alive for the frame
    // World corners: `origin` at uv's lower left, `axisU` to its lower right, `axisV` to its upper left.
    Vector3 origin;
    Vector3 axisU;
    Vector3 axisV;
    Rect uv; // texture pixels, y up
    Color tint = Color::White();
    BlendMode blend = BlendMode::Normal;
};

using RenderList = std::vector<RenderItem>;

} // namespace Platform
