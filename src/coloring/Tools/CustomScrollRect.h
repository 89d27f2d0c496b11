#pragma once
// CustomScrollRect: the snapping color strip. It always comes to rest with one entry exactly at the
// pointer and reports that entry (the entry nearest the pointer, so it holds however the endless list has
// reordered its children). A tap on an entry snaps to it; a released drag snaps to the nearest entry. With
// `_isOpen` off, the strip locks past its end limits and returns to its boundary entries.

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/ScrollRect.h"

#include <functional>

namespace Platform::UI {
class Canvas;
}

namespace Coloring1::Coloring::Tools::ScrollPanel {

class PropertyContainer;

class CustomScrollRect : public Platform::UI::ScrollRect {
public:
    static constexpr float SNAP_SECONDS = 0.2f;

    // Scene-set.
    Platform::UI::Canvas* _canvas = nullptr; // nullptr: the canvas above
    Platform::UI::RectTransform* _pointer = nullptr;
    Platform::Transform* _startItem = nullptr;
    bool _isOpen = true;

    static inline Platform::Event<PropertyContainer*> OnPropertyChanged;

    bool IsOpen() const { return _isOpen; }
    void LerpByContentItemId(int id, bool changeProperty);
    // The child of the content nearest the pointer; -1 without children.
    int NearestIndex() const;
    bool IsLerping() const { return _isLerping; }
    float ItemContentSize() const { return _itemContentSize; }

    void OnBeginDrag(Platform::UI::PointerEventData& data) override;
    void OnEndDrag(Platform::UI::PointerEventData& data) override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    Platform::Routine SnapToStartItem();
    void Lerp(float targetPositionY, std::function<void()> complete, bool changeProperty);
    void LerpFree();
    float ChildY(int index) const;
    float ContentY() const;
    float PointerY() const;

    float _upperLimit = 0;
    float _lowerLimit = 0;
    float _upperBoundaryItemPosition = 0;
    float _lowerBoundaryItemPosition = 0;
    float _itemContentSize = 0;
    float _halfOfItemContentSize = 0;
    int _centralIndex = 0;
    bool _isLerping = false;
    bool _isLockedDown = false;
    bool _isLockedUp = false;
    Platform::Tween _lerpTweener;
    // The running snap's completion, kept here so that the tween's own callback stays small enough not to
    // allocate.
    std::function<void()> _lerpComplete;
};

} // namespace Coloring1::Coloring::Tools::ScrollPanel
