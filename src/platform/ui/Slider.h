#pragma once
// Slider: a value between min and max shown by a fill and a handle, set by pressing or dragging along it.
// The fill is stretched to the value; a fill rect that carries a Filled image keeps its size and gets the
// value as its fill amount instead (bars with shaped ends).

#include "platform/core/Event.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace Platform::UI {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> onValueChanged;

    float minValue() const { return _minValue; }
    float maxValue() const { return _maxValue; }
    void SetMinValue(float value);
    void SetMaxValue(float value);
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool value);
    Direction direction() const { return _direction; }
    void SetDirection(Direction direction);
    float value() const { return _value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float value);
    RectTransform* fillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }

protected:
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data);
    int axis() const { return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom; }

    float _minValue = 0;
    float _maxValue = 1;
    bool _wholeNumbers = false;
    Direction _direction = Direction::LeftToRight;
    float _value = 0;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
};

} // namespace Platform::UI
