#pragma once
// NumbersSpritesContainer: one number marker on the page. Its animator pulses it while its number's bucket
// is on ("ScaleNow").

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace Platform {
class Animator;
class SpriteRenderer;
} // namespace Platform

namespace Coloring1::Modes::Number {

constexpr const char* TEXT_ANIMATOR_BOOL_PARAMETER = "ScaleNow";

class NumbersSpritesContainer : public Platform::Component {
public:
    // Set when the marker is placed.
    Platform::Color grayColor;
    int number = 0;

    bool Equals(Platform::Color color) const;
    void BeginAnimation();
    void EndAnimation();
    Platform::SpriteRenderer* spriteRenderer() const { return _sprite; }
    Platform::Animator* animator() const { return _animator; }

protected:
    void Awake() override;

private:
    Platform::SpriteRenderer* _sprite = nullptr;
    Platform::Animator* _animator = nullptr;
};

} // namespace Coloring1::Modes::Number
