/*
 * Updates an image's sprite, fill and size; a new sprite marks the layout dirty, a new fill amount
 * the vertices.
 */
#include "platform/ui/Image.h"

#include <algorithm>

namespace Platform::UI {

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    // Compares pointers, so setting the same sprite costs no layout.
    if (sprite == _sprite) {
        return;
    }
    _sprite = std::move(sprite);
    SetLayoutDirty();
}

void Image::SetFillAmount(float amount) {
    Set(_fillAmount, std::clamp(amount, 0.0f, 1.0f));
}

Vector2 Image::NativeSize() const {
    return {};
}

void Image::SetNativeSize() {
    if (_sprite) {
        rectTransform().SetSizeDelta(NativeSize());
    }
}

} // namespace Platform::UI
