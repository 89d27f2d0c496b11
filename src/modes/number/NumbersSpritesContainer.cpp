#include "modes/number/NumbersSpritesContainer.h"

#include "modes/number/GrayTone.h"

#include "platform/core/SceneObject.h"
#include "platform/fx/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace Coloring1::Modes::Number {

void NumbersSpritesContainer::Awake() {
    // The picture may sit on a child, so that a pulse can scale the marker without losing the picture's size.
    _sprite = GetComponentInChildren<Platform::SpriteRenderer>(true);
    _animator = GetComponent<Platform::Animator>();
}

bool NumbersSpritesContainer::Equals(Platform::Color color) const {
    return SameGray(grayColor, color);
}

void NumbersSpritesContainer::BeginAnimation() {
    if (_animator) {
        _animator->SetBool(TEXT_ANIMATOR_BOOL_PARAMETER, true);
    }
}

void NumbersSpritesContainer::EndAnimation() {
    if (_animator) {
        _animator->SetBool(TEXT_ANIMATOR_BOOL_PARAMETER, false);
    }
}

} // namespace Coloring1::Modes::Number
