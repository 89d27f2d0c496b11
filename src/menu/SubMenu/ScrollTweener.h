#pragma once
// ScrollTweener: opens the strip on the category in use. The chosen block starts half its width to the
// left of its place and glides in; the white cover over the screen fades with the glide and goes when it
// ends. With no active block of that category the strip stays where it is and so does the cover. The
// content ends with room after the last block, so that it can stand at the left like the others.

#include "shell/Types/CategoryType.h"

#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <vector>

namespace Platform::UI {
class Image;
class RectTransform;
} // namespace Platform::UI

namespace Coloring1::Menu::SubMenu {

class CategoryContainerType;

class ScrollTweener : public Platform::Component {
public:
    // Half the width of the screen the strip was laid out for (1920 x 1080).
    static constexpr float REFERENCE_HALF_WIDTH = 960;

    Platform::UI::RectTransform* _content = nullptr;
    std::vector<CategoryContainerType*> _categories;
    Platform::UI::Image* _whiteImage = nullptr;
    float _duration = 1.2f;
    Platform::Tween _moveTweener;
    Coloring1::Menu::CategoryType _categoryType = Coloring1::Menu::CategoryType::Animals;

    void TweenHere(float X, std::function<void()> OnComplete);
    // Where the chosen block's left edge stands, from the middle of the view: half the reference width, or
    // half the view's width on a screen narrower than that, so the block is not cut off at the left.
    float LeftInset() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Platform::Tween _coverTweener;
};

} // namespace Coloring1::Menu::SubMenu
