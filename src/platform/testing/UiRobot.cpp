// The robot's UI gestures and queries.

#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Screen.h"
#include "platform/testing/Robot.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiSystem.h"

#include <string>
#include <vector>

namespace Platform::Testing {

namespace {

// Cuts the path at each slash into views of the caller's characters, so the parts are valid only
// while that string lives. "Menu/Play" gives Menu and Play; an empty path gives no parts, and a
// slash at the very end adds none.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        auto slash = path.find('/');
        parts.push_back(path.substr(0, slash));
        // Must stop here: npos + 1 wraps to 0, so nothing would be removed and the loop would
        // never end.
        if (slash == std::string_view::npos) {
            break;
        }
        path.remove_prefix(slash + 1);
    }
    return parts;
}

// An active object named `parts[0]` anywhere under `node` whose children continue the path.
SceneObject* FindPath(SceneObject* node, const std::vector<std::string_view>& parts) {
    // An inactive node rules out its whole subtree.
    if (!node->ActiveInHierarchy()) {
        return nullptr;
    }
    if (node->Name() == parts[0]) {
        SceneObject* at = node;
        // Goes down one level per part, taking the first active child of that name. A level
        // without one leaves `at` null, and the search then looks deeper for another place where
        // the path starts.
        for (std::size_t i = 1; at && i < parts.size(); ++i) {
            SceneObject* next = nullptr;
            for (auto* child : at->Children()) {
                if (child->Name() == parts[i] && child->ActiveInHierarchy()) {
                    next = child;
                    break;
                }
            }
            at = next;
        }
        if (at) {
            return at;
        }
    }
    for (auto* child : node->Children()) {
        if (auto* found = FindPath(child, parts)) {
            return found;
        }
    }
    return nullptr;
}

SceneObject* FindUi(std::string_view nameOrPath) {
    auto parts = Split(nameOrPath);
    // FindPath reads parts[0] unchecked, so an empty list must not reach it.
    if (parts.empty()) {
        return nullptr;
    }
    for (auto* scene : SceneManager::LoadedScenesAndPersistent()) {
        for (auto* root : scene->RootObjects()) {
            if (auto* found = FindPath(root, parts); found && found->GetComponent<UI::RectTransform>()) {
                // A match counts only under a canvas that is drawn; otherwise the search moves on
                // to the next root.
                auto* canvas = found->GetComponentInParent<UI::Canvas>();
                if (canvas && canvas->IsDrawn()) {
                    return found;
                }
            }
        }
    }
    return nullptr;
}

// The comparisons are strict, so rectangles that only touch do not overlap: 0..10 and 10..20 on
// one axis give false.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

} // namespace

bool Robot::ScreenPointOfUi(std::string_view nameOrPath, Vector2& screen) {
    UI::UiSystem::Prepare();
    auto* object = FindUi(nameOrPath);
    if (!object) {
        return false;
    }
    auto corners = UI::RectTransform::Of(*object).WorldCorners();
    Vector3 middle = (corners[0] + corners[2]) * 0.5f;
    // The canvas needs no null check, because FindUi returns only objects that have one above
    // them.
    screen = object->GetComponentInParent<UI::Canvas>()->WorldToScreen(middle);
    return true;
}

bool Robot::TapUi(std::string_view nameOrPath) {
    Vector2 at;
    if (!ScreenPointOfUi(nameOrPath, at)) {
        return false;
    }
    Tap(at);
    return true;
}

// Both ends are resolved before the drag begins, so a missing one returns false without any
// gesture. The path has n + 1 points, both ends included: 4 steps give the fractions 0, 0.25, 0.5,
// 0.75 and 1.
bool Robot::DragUi(std::string_view from, std::string_view to, int steps) {
    Vector2 a;
    Vector2 b;
    if (!ScreenPointOfUi(from, a) || !ScreenPointOfUi(to, b)) {
        return false;
    }
    std::vector<Vector2> path;
    // At least one step, which also keeps the division below from being by zero.
    int n = steps < 1 ? 1 : steps;
    for (int i = 0; i <= n; ++i) {
        path.push_back(Vector2::Lerp(a, b, static_cast<float>(i) / static_cast<float>(n)));
    }
    Drag(path);
    return true;
}

namespace {

// The string a text graphic shows, of either kind; none for other graphics.
const std::string* TextOf(UI::Graphic* graphic) {
    if (auto* label = dynamic_cast<UI::Text*>(graphic)) {
        return &label->text();
    }
    if (auto* mesh = dynamic_cast<UI::TextMesh*>(graphic)) {
        return &mesh->text();
    }
    return nullptr;
}

} // namespace

bool Robot::FindVisibleText(std::string_view text) {
    UI::UiSystem::Prepare();
    Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    for (auto* canvas : UI::Canvas::SortedCanvases()) {
        std::vector<UI::Graphic*> graphics;
        canvas->CollectGraphics(graphics);
        for (auto* graphic : graphics) {
            const std::string* shown = TextOf(graphic);
            // Matches part of a text as well as the whole; text with an alpha under 0.02 counts as
            // invisible.
            if (!shown || shown->find(text) == std::string::npos || graphic->DrawColor().a < 0.02f) {
                continue;
            }
            Rect bounds = graphic->rectTransform().WorldBounds();
            auto clip = UI::Mask::ClipRect(graphic->sceneObject());
            // Partly showing is enough. Without a clip rectangle only the screen test applies.
            if (Overlaps(bounds, screen) && (!clip || Overlaps(bounds, *clip))) {
                return true;
            }
        }
    }
    return false;
}

} // namespace Platform::Testing
