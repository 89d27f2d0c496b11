/*
 * Supplies builder functions, registered by name with Resources, that assemble the tracing objects
 * on a root they are handed. A figure's builder adds a DotsAnimator, gives it the dot prefab and
 * creates one child line per stroke. The stroke's points become the line's positions, and the
 * animator receives the lines in stroke order.
 */
#include "modes/glow/GlowFigurePrefab.h"

#include "modes/glow/DotsAnimator.h"
#include "modes/glow/GlowColoringGameData.h"

#include "platform/core/SceneObject.h"
#include "platform/fx/Collider2D.h"
#include "platform/fx/LineRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace Coloring1::PaintingZone::Glowing {

namespace {

constexpr int GUIDE_SORTING_ORDER = 13; // above the page's layers (10-12)
constexpr int DOT_SORTING_ORDER = 14;
constexpr float GUIDE_WIDTH = 18;

void BuildDot(Platform::SceneObject& root) {
    root.SetTag(DOT_TAG);
    auto* picture = Platform::SceneObject::Create("Picture", &root);
    auto* renderer = picture->AddComponent<Platform::SpriteRenderer>();
    auto sprite = Platform::Resources::Load<Platform::Sprite>("art/glow_dot");
    renderer->SetSprite(sprite);
    renderer->SetSortingOrder(DOT_SORTING_ORDER);
    // One factor for both axes keeps the picture's proportions: a sprite 128 wide gets 64 / 128 =
    // 0.5. A missing sprite or a zero width leaves the child's scale alone, which avoids dividing
    // by zero.
    if (sprite && sprite->size().x > 0) {
        float scale = DOT_SIZE / sprite->size().x;
        picture->transform().SetLocalScale({scale, scale, 1});
    }
    // The trigger sits on the root, not on the scaled picture, so the picture's scale does not
    // shrink its radius.
    auto* trigger = root.AddComponent<Platform::CircleCollider2D>();
    trigger->isTrigger = true;
    trigger->radius = DOT_TRIGGER_RADIUS;
}

} // namespace

Platform::Prefab DotPrefab() {
    static bool registered = false;
    if (!registered) {
        Platform::Resources::RegisterPrefab(DOT_PREFAB_NAME, BuildDot);
        registered = true;
    }
    return Platform::Prefab{DOT_PREFAB_NAME, BuildDot};
}

Platform::Prefab RegisterFigurePrefab(const std::string& name, const GlowFigure& figure) {
    // Name and strokes are captured by value because the registered builder can run after the
    // caller's figure is gone.
    auto build = [name, lines = figure.lines](Platform::SceneObject& root) {
        root.SetName(name);
        auto* animator = root.AddComponent<DotsAnimator>();
        animator->_dotPrefab = DotPrefab();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            auto* object = Platform::SceneObject::Create("Line " + std::to_string(i + 1), &root);
            auto* line = object->AddComponent<Platform::LineRenderer>();
            // Points in the figure's own space, which is the canvas's: the figure sits at its origin.
            line->useWorldSpace = false;
            line->SetPositions(lines[i]);
            // A faint guide under the dots shows where the stroke runs between them.
            line->SetWidth(GUIDE_WIDTH, GUIDE_WIDTH);
            line->SetColors(Platform::Color{1, 1, 1, 0.35f}, Platform::Color{1, 1, 1, 0.35f});
            line->SetSortingOrder(GUIDE_SORTING_ORDER);
            animator->_lines.push_back(line);
        }
    };
    Platform::Resources::RegisterPrefab(name, build);
    return Platform::Prefab{name, build};
}

} // namespace Coloring1::PaintingZone::Glowing
