#pragma once
// BackgroundColorChanger: while the strip scrolls, the screen takes the colour of the block nearest to its
// middle, over a second, and only when that block changes.

#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

#include <vector>

namespace Platform {
class SceneObject;
}

namespace Platform::UI {
class Image;
}

namespace Coloring1::Menu::SubMenu {

class CategoryContainerType;

class BackgroundColorChanger : public Platform::Component {
public:
    static constexpr float CHANGE_SECONDS = 1;

    Platform::UI::Image* _background = nullptr;
    std::vector<CategoryContainerType*> _items;

    // Bound to the strip's scroll rect (onValueChanged).
    void ChangeBackgroundOnScrolling();
    // The nearest active block (the first of the list when it is inactive); nullptr without blocks.
    Platform::SceneObject* CurrentGridLayout();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Platform::Tween _colorChangerTweener;
    std::vector<float> _distances;
    Platform::SceneObject* _lastObject = nullptr;
};

} // namespace Coloring1::Menu::SubMenu
