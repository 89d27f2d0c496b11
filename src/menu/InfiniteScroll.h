#pragma once
// InfiniteScroll: makes the equally spaced items of a scroll view's content wrap around without end. An item
// that passes one end of the view by more than half the list moves to the other end (its anchored position
// jumps by the whole list's length) and the content's child order follows, so the children stay in visual
// order. The content's layout components are switched off at the first scroll: from then on the positions
// are this component's.
//
// UI_InfiniteScroll is the vertical-only variant: always Unrestricted, margin half the list exactly.

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/ui/ScrollRect.h"

#include <functional>
#include <vector>

namespace Platform::UI {
class ContentSizeFitter;
class LayoutGroup;
class RectTransform;
} // namespace Platform::UI

namespace Coloring1::Menu {

class InfiniteScroll : public Platform::Component {
public:
    // Scene-set.
    Platform::UI::ScrollRect::MovementType _type = Platform::UI::ScrollRect::MovementType::Unrestricted;
    float _treshold = 30;

    void OnScroll(Platform::Vector2 value);
    float DisableMargin() const { return _disableMargin; }
    float RecordOffset() const { return _recordOffset; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Routine SetUp();
    void DisableGridComponents();
    void CheckVertical(int i);
    void CheckHorizontal(int i);
    Platform::Vector2 InViewSpace(const Platform::UI::RectTransform& item) const;

    Platform::UI::ScrollRect* _scrollRect = nullptr;
    Platform::UI::ContentSizeFitter* _contentSizeFitter = nullptr;
    Platform::UI::LayoutGroup* _layoutGroup = nullptr;
    float _disableMargin = 0;
    bool _hasDisabledGridComponents = false;
    std::vector<Platform::UI::RectTransform*> _items;
    int _itemCount = 0;
    float _recordOffset = 0;
    void (InfiniteScroll::*_checkItemsAction)(int) = nullptr;
};

class UI_InfiniteScroll : public Platform::Component {
public:
    float _treshold = 30;

    void OnScroll(Platform::Vector2 value);
    // Whether item i lies beyond either wrap bound.
    bool Check(int i) const;
    float DisableMarginY() const { return _disableMarginY; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Routine SetUp();
    float ViewY(int i) const;

    Platform::UI::ScrollRect* _scrollRect = nullptr;
    Platform::UI::ContentSizeFitter* _contentSizeFitter = nullptr;
    Platform::UI::LayoutGroup* _verticalLayoutGroup = nullptr;
    float _disableMarginY = 0;
    bool _hasDisabledGridComponents = false;
    std::vector<Platform::UI::RectTransform*> items;
    int _itemCount = 0;
    float _recordOffsetY = 0;
};

} // namespace Coloring1::Menu
