/*
 * Turns a scroll view's fixed set of items into an endless list. Both components work alike: Awake
 * gathers the items and starts SetUp, whose OnScroll at the end of the frame measures the spacing
 * and switches the layout off, unless a scroll event came first. Each later OnScroll passes the
 * items through WrapItem, which shifts an item by a whole list length and rotates the child order
 * to match. The spacing is measured once, between the first two items, so the wrap relies on equal
 * spacing.
 */
#include "menu/InfiniteScroll.h"

#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace Coloring1::Menu {

using namespace Platform;
using UI::RectTransform;

namespace {

// The content's children in child order.
std::vector<RectTransform*> Children(UI::ScrollRect& scroll) {
    // The callers keep this list from Awake on: its order stays fixed while the sibling order
    // changes, so an index into it is not a sibling index, and children added later do not wrap.
    std::vector<RectTransform*> items;
    if (RectTransform* content = scroll.content()) {
        for (int i = 0; i < content->sceneObject().ChildCount(); ++i) {
            items.push_back(&RectTransform::Of(*content->sceneObject().GetChild(i)));
        }
    }
    return items;
}

void MoveChild(RectTransform& content, int from, int to) {
    if (SceneObject* child = content.sceneObject().GetChild(from)) {
        child->SetSiblingIndex(to);
    }
}

// One item's wrap along the list (`at`: its place in the view along the axis, positive at the far end). Past
// the far end by the margin and the threshold it jumps back by the whole list, past the near end by the
// margin forward, and the content's child order follows. `farIsFirst`: the children start at the far end
// (a vertical list, top first).
void WrapItem(RectTransform& item, RectTransform& content, float at, float Vector2::*axis, float margin,
              float threshold, float jump, int itemCount, bool farIsFirst) {
    const int first = 0;
    const int last = itemCount - 1;
    // With 6 items 100 apart and a threshold of 30, the margin is 300 and the jump 600: an item at
    // 331 lands at -269, inside the near bound, and one at -301 lands at 299, inside the far one.
    if (at > margin + threshold) {
        Vector2 position = item.anchoredPosition();
        position.*axis -= jump;
        item.SetAnchoredPosition(position);
        // This moves the end child, which need not be this item when several wrap in one pass. One
        // rotation per wrap still gives the right order: if items 4 and 5 of 0 to 5 drop off the
        // bottom, 5 goes to the front, then 4 before it.
        MoveChild(content, farIsFirst ? first : last, farIsFirst ? last : first);
    } else if (at < -margin) {
        Vector2 position = item.anchoredPosition();
        position.*axis += jump;
        item.SetAnchoredPosition(position);
        MoveChild(content, farIsFirst ? last : first, farIsFirst ? first : last);
    }
}

} // namespace

// --- InfiniteScroll

void InfiniteScroll::Awake() {
    _scrollRect = GetComponent<UI::ScrollRect>();
    // On this exit _itemCount stays 0, so a later OnScroll stops at its count check before it
    // reaches the content.
    if (!_scrollRect || !_scrollRect->content()) {
        Log::Error("InfiniteScroll needs a scroll view with content on its object", this);
        return;
    }
    _scrollRect->movementType = _type;
    _items = Children(*_scrollRect);
    auto& content = _scrollRect->content()->sceneObject();
    _layoutGroup = content.GetComponent<UI::LayoutGroup>();
    _contentSizeFitter = content.GetComponent<UI::ContentSizeFitter>();
    _itemCount = static_cast<int>(_items.size());
    StartRoutine(SetUp());
}

Routine InfiniteScroll::SetUp() {
    // The wait gives the layout a frame to place the items, since the first OnScroll takes the
    // spacing from their positions.
    co_await EndOfFrame();
    OnScroll({});
}

void InfiniteScroll::OnEnable() {
    if (_scrollRect) {
        _scrollRect->onValueChanged.AddListener(this, &InfiniteScroll::OnScroll);
    }
}

void InfiniteScroll::OnDisable() {
    if (_scrollRect) {
        _scrollRect->onValueChanged.RemoveListener(this, &InfiniteScroll::OnScroll);
    }
}

void InfiniteScroll::OnScroll(Vector2) {
    if (_itemCount < 2) {
        // Here the flag only keeps the warning from repeating; the layout components stay on.
        if (!_hasDisabledGridComponents) {
            Log::Warning("InfiniteScroll needs at least two items to wrap; it stays still", this);
            _hasDisabledGridComponents = true;
        }
        return;
    }
    if (!_hasDisabledGridComponents) {
        DisableGridComponents();
    }
    for (int i = 0; i < _itemCount; ++i) {
        (this->*_checkItemsAction)(i);
    }
}

void InfiniteScroll::DisableGridComponents() {
    if (_scrollRect->horizontal()) {
        _recordOffset = _items[1]->anchoredPosition().x - _items[0]->anchoredPosition().x;
        _checkItemsAction = &InfiniteScroll::CheckHorizontal;
    } else {
        // Later items lie lower, so the subtraction is reversed from the horizontal case to keep
        // the spacing positive: -50 and -150 give 100.
        _recordOffset = _items[0]->anchoredPosition().y - _items[1]->anchoredPosition().y;
        _checkItemsAction = &InfiniteScroll::CheckVertical;
    }
    _disableMargin = _recordOffset * static_cast<float>(_itemCount / 2);
    if (_layoutGroup) {
        _layoutGroup->SetEnabled(false);
    }
    if (_contentSizeFitter) {
        _contentSizeFitter->SetEnabled(false);
    }
    _hasDisabledGridComponents = true;
}

Vector2 InfiniteScroll::InViewSpace(const RectTransform& item) const {
    // Measured in this object's space, an item's place changes as the content scrolls under it,
    // while its anchored position changes only when it wraps.
    Vector3 local = transform().InverseTransformPoint(item.transform().Position());
    return {local.x, local.y};
}

void InfiniteScroll::CheckVertical(int i) {
    RectTransform& item = *_items[static_cast<std::size_t>(i)];
    WrapItem(item, *_scrollRect->content(), InViewSpace(item).y, &Vector2::y, _disableMargin, _treshold,
             _recordOffset * static_cast<float>(_itemCount), _itemCount, true);
}

void InfiniteScroll::CheckHorizontal(int i) {
    RectTransform& item = *_items[static_cast<std::size_t>(i)];
    WrapItem(item, *_scrollRect->content(), InViewSpace(item).x, &Vector2::x, _disableMargin, _treshold,
             _recordOffset * static_cast<float>(_itemCount), _itemCount, false);
}

// --- UI_InfiniteScroll

void UI_InfiniteScroll::Awake() {
    _scrollRect = GetComponent<UI::ScrollRect>();
    if (!_scrollRect || !_scrollRect->content()) {
        Log::Error("UI_InfiniteScroll needs a scroll view with content on its object", this);
        return;
    }
    // Replaces whatever movement type the scene set, as the list has no ends to stop at.
    _scrollRect->movementType = UI::ScrollRect::MovementType::Unrestricted;
    items = Children(*_scrollRect);
    auto& content = _scrollRect->content()->sceneObject();
    _verticalLayoutGroup = content.GetComponent<UI::LayoutGroup>();
    _contentSizeFitter = content.GetComponent<UI::ContentSizeFitter>();
    _itemCount = static_cast<int>(items.size());
    StartRoutine(SetUp());
}

Routine UI_InfiniteScroll::SetUp() {
    co_await EndOfFrame();
    OnScroll({});
}

void UI_InfiniteScroll::OnEnable() {
    if (_scrollRect) {
        _scrollRect->onValueChanged.AddListener(this, &UI_InfiniteScroll::OnScroll);
    }
}

void UI_InfiniteScroll::OnDisable() {
    if (_scrollRect) {
        _scrollRect->onValueChanged.RemoveListener(this, &UI_InfiniteScroll::OnScroll);
    }
}

float UI_InfiniteScroll::ViewY(int i) const {
    const RectTransform& item = *items[static_cast<std::size_t>(i)];
    return transform().InverseTransformPoint(item.transform().Position()).y;
}

bool UI_InfiniteScroll::Check(int i) const {
    if (i < 0 || i >= _itemCount) {
        return false;
    }
    // The margin is 0 until the first OnScroll has measured the list, so the answer is meaningful
    // only after that.
    float y = ViewY(i);
    return y > _disableMarginY + _treshold || y < -_disableMarginY;
}

void UI_InfiniteScroll::OnScroll(Vector2) {
    if (_itemCount < 2) {
        if (!_hasDisabledGridComponents) {
            Log::Warning("UI_InfiniteScroll needs at least two items to wrap; it stays still", this);
            _hasDisabledGridComponents = true;
        }
        return;
    }
    if (!_hasDisabledGridComponents) {
        _recordOffsetY = items[0]->anchoredPosition().y - items[1]->anchoredPosition().y;
        // Multiplying as float keeps the half of an odd count: 5 items 100 apart give a margin of
        // 250.
        _disableMarginY = _recordOffsetY * static_cast<float>(_itemCount) * 0.5f;
        if (_verticalLayoutGroup) {
            _verticalLayoutGroup->SetEnabled(false);
        }
        if (_contentSizeFitter) {
            _contentSizeFitter->SetEnabled(false);
        }
        _hasDisabledGridComponents = true;
    }
    RectTransform& content = *_scrollRect->content();
    float jump = _recordOffsetY * static_cast<float>(_itemCount);
    for (int i = 0; i < _itemCount; ++i) {
        WrapItem(*items[static_cast<std::size_t>(i)], content, ViewY(i), &Vector2::y, _disableMarginY, _treshold, jump,
                 _itemCount, true);
    }
}

} // namespace Coloring1::Menu
