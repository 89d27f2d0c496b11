/*
 * Tints the background image with the colour of a strip block. A scroll event measures how far the
 * blocks stand from the background, picks one, and starts a colour tween only when the pick
 * differs from the last. Restarting on every event would keep throwing the one-second tween back
 * to its beginning.
 */
#include "menu/SubMenu/BackgroundColorChanger.h"

#include "menu/SubMenu/CategoryContainerType.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"

#include <algorithm>
#include <cmath>

namespace Coloring1::Menu::SubMenu {

void BackgroundColorChanger::Start() {
    _distances.assign(_items.size(), 0);
}

Platform::SceneObject* BackgroundColorChanger::CurrentGridLayout() {
    if (!_background || _items.empty()) {
        return nullptr;
    }
    // Sized again here because the list may have changed since Start, or a scroll event may come
    // before it.
    _distances.resize(_items.size());
    auto from = _background->transform().Position();
    for (std::size_t i = 0; i < _items.size(); ++i) {
        auto at = _items[i] ? _items[i]->transform().Position() : from;
        _distances[i] = std::hypot(at.x - from.x, at.y - from.y);
    }
    // Copied from the array, so the exact float comparison below holds: distances 900, 100 and
    // 1100 give 100, the second block.
    float nearest = *std::min_element(_distances.begin(), _distances.end());
    for (std::size_t i = 0; i < _items.size(); ++i) {
        if (_items[i] && _distances[i] == nearest && _items[i]->sceneObject().ActiveInHierarchy()) {
            return &_items[i]->sceneObject();
        }
    }
    return _items.front() ? &_items.front()->sceneObject() : nullptr;
}

void BackgroundColorChanger::ChangeBackgroundOnScrolling() {
    auto* nearest = CurrentGridLayout();
    if (!nearest) {
        return;
    }
    if (nearest != _lastObject) {
        _colorChangerTweener.Kill();
        auto* block = nearest->GetComponent<CategoryContainerType>();
        _colorChangerTweener = Platform::UI::UiTweens::Color(*_background, block->BackgroundColor(), CHANGE_SECONDS);
    }
    _lastObject = nearest;
}

void BackgroundColorChanger::OnDestroy() {
    _colorChangerTweener.Kill();
}

} // namespace Coloring1::Menu::SubMenu
