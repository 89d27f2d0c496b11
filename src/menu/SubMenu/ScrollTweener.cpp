/*
 * Lays the active blocks out by width and glides the content to the block of the current category.
 * Awake takes that category from the shared data, and Start then walks the blocks, using the
 * content's growing width as the left edge of the next one. The glide and the cover's fade share
 * one duration, and the glide's end hides the cover.
 */
#include "menu/SubMenu/ScrollTweener.h"

#include "menu/SubMenu/CategoryContainerType.h"
#include "shell/SceneFlow/CategoryData.h"

#include "platform/core/SceneObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

#include <algorithm>

namespace Coloring1::Menu::SubMenu {

void ScrollTweener::Awake() {
    _categoryType = CategoryData::categoryType;
}

float ScrollTweener::LeftInset() const {
    auto* view = _content ? _content->sceneObject().Parent() : nullptr;
    if (!view) {
        return REFERENCE_HALF_WIDTH;
    }
    float halfView = Platform::UI::RectTransform::Of(*view).rect().width * 0.5f;
    // A view 1600 wide gives 800 and one 2400 wide gives 960; a view with no width yet falls back
    // to the reference.
    return halfView > 0 ? std::min(REFERENCE_HALF_WIDTH, halfView) : REFERENCE_HALF_WIDTH;
}

void ScrollTweener::Start() {
    if (!_content) {
        return;
    }
    const float inset = LeftInset();
    bool placed = false;
    float lastWidth = 0;
    for (auto* block : _categories) {
        if (!block || !block->sceneObject().ActiveSelf()) {
            continue;
        }
        float width = _content->sizeDelta().x;
        // Only the first active block of the category is chosen; later ones just add their width.
        if (!placed && block->CategoryType() == _categoryType) {
            placed = true;
            auto& transform = _content->sceneObject().transform();
            auto position = transform.LocalPosition();
            // With inset 960, width so far 1500 and a block 800 wide, the content starts at -2860
            // and glides to -2460.
            transform.SetLocalPosition({-inset - width - block->Width() * 0.5f, position.y, position.z});
            TweenHere(-inset - width, [this] {
                if (_whiteImage) {
                    _whiteImage->sceneObject().SetActive(false);
                }
            });
            if (_whiteImage) {
                _coverTweener.Kill();
                _coverTweener =
                    Platform::UI::UiTweens::Fade(*_whiteImage, 0, _duration).SetEase(Platform::Ease::InQuad);
            }
        }
        _content->SetSizeDelta({width + block->Width(), _content->sizeDelta().y});
        lastWidth = block->Width();
    }
    // Room after the last block, so that it too can stand where the chosen block stands.
    float halfView = inset;
    if (auto* view = _content->sceneObject().Parent()) {
        halfView = Platform::UI::RectTransform::Of(*view).rect().width * 0.5f;
    }
    // With half view and inset both 960, a last block 700 wide gets 1220 of room; one wider than
    // the space gets none.
    float endRoom = std::max(0.0f, halfView + inset - lastWidth);
    _content->SetSizeDelta({_content->sizeDelta().x + endRoom, _content->sizeDelta().y});
}

void ScrollTweener::TweenHere(float X, std::function<void()> OnComplete) {
    // Stops an earlier glide, so that two never move the content at once.
    _moveTweener.Kill();
    _moveTweener = Platform::TransformTweens::LocalMoveX(_content->sceneObject().transform(), X, _duration)
                       .SetEase(Platform::Ease::InOutCubic)
                       .OnComplete([OnComplete = std::move(OnComplete)] {
                           // Calling an empty std::function would throw.
                           if (OnComplete) {
                               OnComplete();
                           }
                       });
}

void ScrollTweener::OnDestroy() {
    // The glide's end callback uses this component, so the tween must not outlive it.
    _moveTweener.Kill();
    _coverTweener.Kill();
}

} // namespace Coloring1::Menu::SubMenu
