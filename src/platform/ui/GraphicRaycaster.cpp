/*
 * Finds the graphics under a screen point by walking canvases and their graphics from last drawn
 * to first, so hits come out topmost first. RaycastAll gathers them and RaycastFirst runs the same
 * full walk, then takes the front result.
 */
#include "platform/ui/GraphicRaycaster.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace Platform::UI {

void GraphicRaycaster::RaycastAll(Vector2 screen, std::vector<RaycastResult>& results) {
    results.clear();
    auto canvases = Canvas::SortedCanvases();
    std::vector<Graphic*> graphics;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        Vector2 world;
        // A canvas that can't map the point is skipped and the others are still tested.
        if (!canvas->ScreenToWorld(screen, world)) {
            continue;
        }
        graphics.clear();
        canvas->CollectGraphics(graphics);
        // A signed index lets the loop end at -1 and skip an empty list.
        for (int i = static_cast<int>(graphics.size()) - 1; i >= 0; --i) {
            Graphic* graphic = graphics[static_cast<std::size_t>(i)];
            if (!graphic->raycastTarget() || !graphic->Raycast(world)) {
                continue;
            }
            RaycastResult hit;
            hit.object = &graphic->sceneObject();
            hit.graphic = graphic;
            hit.screenPosition = screen;
            hit.worldPosition = {world.x, world.y, graphic->transform().Position().z};
            hit.sortingOrder = canvas->sortingOrder();
            hit.depth = i;
            results.push_back(hit);
        }
    }
}

RaycastResult GraphicRaycaster::RaycastFirst(Vector2 screen) {
    std::vector<RaycastResult> results;
    RaycastAll(screen, results);
    return results.empty() ? RaycastResult{} : results.front();
}

} // namespace Platform::UI
