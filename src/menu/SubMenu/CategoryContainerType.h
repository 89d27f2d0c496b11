#pragma once
// CategoryContainerType: one block of the sub-menu's strip, the icons of one category.

#include "shell/Types/CategoryType.h"

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace Platform::UI {
class RectTransform;
}

namespace Coloring1::Menu::SubMenu {

class CategoryContainerType : public Platform::Component {
public:
    Coloring1::Menu::CategoryType _categoryType = Coloring1::Menu::CategoryType::Animals;
    Platform::Color _backgroundcolor = Platform::Color::White(); // the screen's colour while this block is nearest
    Platform::UI::RectTransform* _rect = nullptr;                // the block's own rect unless set

    Coloring1::Menu::CategoryType CategoryType() const { return _categoryType; }
    Platform::Color BackgroundColor() const { return _backgroundcolor; }
    float Width() const;

protected:
    void Awake() override;
};

} // namespace Coloring1::Menu::SubMenu
