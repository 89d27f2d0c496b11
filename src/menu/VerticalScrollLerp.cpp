/*
 * Moves the list's content until the item with a chosen id stands at the pointer's height, and
 * keeps that id in `_lastIndex`. The end of a drag, a wheel step and the centring after Start or
 * OnEnable lead to LerpByContentID, which looks up the item, works out the target and starts the
 * tween. NextItem and PreviousItem count from `_lastIndex`, which changes when a snap starts, not
 * when it ends.
 */
#include "menu/VerticalScrollLerp.h"

#include "menu/ScrollIDContainer.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

#include <set>

namespace Coloring1::Menu {

using namespace Platform;

void VerticalScrollLerp::Start() {
    ScrollRect::Start();
    // Wrapping counts the content's children, so the ids must be exactly 0 .. children - 1.
    std::set<int> ids;
    for (const auto& item : _itemIDs) {
        if (auto* container = item.Get()) {
            ids.insert(container->ItemID());
        }
    }
    int count = ItemCount();
    // A set is sorted and drops duplicates, so its size, first and last value are enough to rule
    // out gaps. With three children, ids 0, 1, 2 pass; 0, 1, 3 fail on the last value; 0, 1, 1
    // shrink to two entries and fail on the size.
    bool matches =
        static_cast<int>(ids.size()) == count && (ids.empty() || (*ids.begin() == 0 && *ids.rbegin() == count - 1));
    if (!matches) {
        Log::Warning("Snapping list: " + std::to_string(ids.size()) + " distinct item ids for " +
                         std::to_string(count) + " items; ids should run from 0 to " + std::to_string(count - 1),
                     this);
    }
    StartCentring();
}

void VerticalScrollLerp::OnEnable() {
    ScrollRect::OnEnable();
    StartCentring();
}

void VerticalScrollLerp::StartCentring() {
    // Start and OnEnable both ask for centring; stopping the earlier routine leaves one snap
    // pending instead of two.
    StopRoutine(_centring);
    _centring = StartRoutine(Centre());
}

Routine VerticalScrollLerp::Centre() {
    co_await EndOfFrame();
    // The language id doubles as the item id; without a container the list goes to item 0.
    LerpByContentID(_languageDataContainer ? _languageDataContainer->GetCurrentLanguageID() : 0);
}

int VerticalScrollLerp::ItemCount() const {
    auto* content = this->content();
    return content ? content->sceneObject().ChildCount() : 0;
}

void VerticalScrollLerp::OnBeginDrag(UI::PointerEventData& data) {
    ScrollRect::OnBeginDrag(data);
    OnBeginScroll.Invoke();
}

void VerticalScrollLerp::OnDrag(UI::PointerEventData& data) {
    ScrollRect::OnDrag(data);
}

void VerticalScrollLerp::OnEndDrag(UI::PointerEventData& data) {
    ScrollRect::OnEndDrag(data);
    OnEndScroll.Invoke();
    // The glide is stopped before measuring, so the snap starts from where the finger let go.
    LerpFree();
    auto* item = TargetReturner(_lastIndex);
    auto* pointer = _pointer.Get();
    if (!item || !pointer) {
        Log::Warning("Snapping list: no item " + std::to_string(_lastIndex) + " to measure the drag from", this);
        return;
    }
    // An item dragged above the pointer gives a negative difference: pointer at 0 and item at 30
    // make -30, so the next item follows. A difference of exactly 0 counts as a downward drag.
    if (pointer->transform().Position().y - item->transform().Position().y < 0) {
        NextItem();
    } else {
        PreviousItem();
    }
}

void VerticalScrollLerp::OnScroll(UI::PointerEventData& data) {
    // Turned away from the user the wheel shows what lies above: the previous item.
    if (data.scrollDelta.y > 0) {
        PreviousItem();
    } else if (data.scrollDelta.y < 0) {
        NextItem();
    }
}

void VerticalScrollLerp::NextItem() {
    // With three items, 2 + 1 reaches the count and wraps to 0; going back from 0 gives 2.
    LerpByContentID(_lastIndex + 1 >= ItemCount() ? 0 : _lastIndex + 1);
}

void VerticalScrollLerp::PreviousItem() {
    LerpByContentID(_lastIndex == 0 ? ItemCount() - 1 : _lastIndex - 1);
}

ScrollIDContainer* VerticalScrollLerp::TargetReturner(int id) const {
    for (const auto& item : _itemIDs) {
        if (auto* container = item.Get(); container && container->ItemID() == id) {
            return container;
        }
    }
    return nullptr;
}

// When the item, pointer or content is missing, `_lastIndex` stays as it was and `completeAction`
// is not run.
void VerticalScrollLerp::LerpByContentID(int id, std::function<void()> completeAction) {
    LerpFree();
    auto* item = TargetReturner(id);
    auto* pointer = _pointer.Get();
    auto* content = this->content();
    if (!item || !pointer || !content) {
        // Stay where the list is: a snap to nothing would leave it between items.
        Log::Warning("Snapping list: no item with id " + std::to_string(id) + "; staying at " +
                         std::to_string(_lastIndex),
                     this);
        return;
    }
    Transform& contentTransform = content->transform();
    // The content has to travel as far as the item is from the pointer: pointer 100, item 40 and
    // content 250 give 310, a move of 60.
    float target = pointer->transform().Position().y - item->transform().Position().y + contentTransform.Position().y;
    _lastIndex = id;
    // The previous snap must end here, or two tweens would pull the content to different heights.
    _lerpTweener.Kill();
    // The callback holds a Ref, not `this`, so a list destroyed during the glide is noticed when
    // the tween completes.
    Ref<VerticalScrollLerp> self(this);
    _lerpTweener = TransformTweens::MoveY(contentTransform, target, LERP_SECONDS)
                       .OnComplete([self, action = std::move(completeAction)] {
                           auto* list = self.Get();
                           if (!list) {
                               return;
                           }
                           list->LerpFree();
                           list->OnScrollEnded.Invoke(list->_lastIndex);
                           if (action) {
                               action();
                           }
                       });
}

} // namespace Coloring1::Menu
