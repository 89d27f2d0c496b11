#pragma once
// Image: draws a sprite (or a plain color without one) in its rect.
//
//  Simple   the sprite stretched over the rect (or fitted inside it with `preserveAspect`)
//  Sliced   the sprite's borders keep their size, the middle stretches (`fillCenter` off leaves it empty)
//  Filled   a part of the sprite by `fillAmount` (0..1): a bar along x or y from `fillOrigin`, or a
//           radial wipe over 90, 180 or 360 degrees, clockwise or not
//
// As a layout element it reports the sprite's size as its preferred size.

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutInterfaces.h"

#include <memory>

namespace Platform {
class Sprite;
}

namespace Platform::UI {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple = 0, Sliced = 1, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Origins: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1; Radial90 corners BottomLeft 0,
    // TopLeft 1, TopRight 2, BottomRight 3; Radial180 and Radial360 edges Bottom 0, Left 1, Top 2, Right 3.

    const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Type type() const { return _type; }
    void SetType(Type type) { Set(_type, type); }
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value) { Set(_preserveAspect, value); }
    bool fillCenter() const { return _fillCenter; }
    void SetFillCenter(bool value) { Set(_fillCenter, value); }
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { Set(_fillMethod, method); }
    float fillAmount() const { return _fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool value) { Set(_fillClockwise, value); }
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { Set(_fillOrigin, origin); }

    // The sprite's size in canvas units (pixels at 100 pixels per unit), or zero without a sprite.
    Vector2 NativeSize() const;
    void SetNativeSize();

    float preferredWidth() const override { return NativeSize().x; }
    float preferredHeight() const override { return NativeSize().y; }

private:
    template <typename T> void Set(T& field, T value) {
        if (field != value) {
            field = value;
            SetVerticesDirty();
        }
    }

    std::shared_ptr<Sprite> _sprite;
    Type _type = Type::Simple;
    bool _preserveAspect = false;
    bool _fillCenter = true;
    FillMethod _fillMethod = FillMethod::Radial360;
    float _fillAmount = 1;
    bool _fillClockwise = true;
    int _fillOrigin = 0;
};

} // namespace Platform::UI
