/*
 * Makes a vertical strip settle with one entry at the pointer and reports that entry through
 * OnPropertyChanged. Start measures the entries and derives the limits; LateUpdate watches the
 * content's height against them and locks the strip when it goes past. OnEndDrag then chooses the
 * move, back inside from a lock or else to the nearest entry, and Lerp carries it out. _isLerping
 * is shared by all of these and holds back the limit check while a move or a lock is in force.
 */
#include "coloring/Tools/CustomScrollRect.h"

#include "coloring/Tools/PropertyContainer.h"

#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Screen.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Canvas.h"

#include <cmath>
#include <limits>

namespace Coloring1::Coloring::Tools::ScrollPanel {

using namespace Platform;

float CustomScrollRect::ChildY(int index) const {
    SceneObject* child = content() ? content()->sceneObject().GetChild(index) : nullptr;
    return child ? child->transform().Position().y : 0;
}

float CustomScrollRect::ContentY() const {
    return content() ? content()->transform().Position().y : 0;
}

float CustomScrollRect::PointerY() const {
    return _pointer ? _pointer->transform().Position().y : transform().Position().y;
}

// Gives -1 when there is no content or it has no entries; callers must check before using the
// index.
int CustomScrollRect::NearestIndex() const {
    if (!content()) {
        return -1;
    }
    const float pointer = PointerY();
    int nearest = -1;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < content()->sceneObject().ChildCount(); ++i) {
        float distance = std::fabs(ChildY(i) - pointer);
        // The strict comparison lets the lower index win a tie: with the pointer at 500 and
        // entries at 450 and 550, the one at 450 stays if it comes first.
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

void CustomScrollRect::Start() {
    ScrollRect::Start();
    if (!content() || content()->sceneObject().ChildCount() == 0) {
        Log::Error("The color strip has no entries", this);
        return;
    }
    auto* canvas = _canvas ? _canvas : GetComponentInParent<UI::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1;
    const float height = static_cast<float>(Screen::height());
    auto& first = UI::RectTransform::Of(*content()->sceneObject().GetChild(0));
    // The canvas scale turns the entry's height into the units of Screen::height. The first entry
    // stands for all, so the limits below assume entries of equal height.
    _itemContentSize = first.rect().height * scale;
    _halfOfItemContentSize = _itemContentSize * 0.5f;
    // With a height of 1000 and entries of 100, the content locks below 500 or above 800 and is
    // brought back to 550 or 750. Both targets lie inside the limits, so the strip does not lock
    // again on arrival.
    _upperBoundaryItemPosition = (_itemContentSize + height) * 0.5f;
    _lowerBoundaryItemPosition = 2 * _itemContentSize + _upperBoundaryItemPosition;
    _upperLimit = height * 0.5f;
    _lowerLimit = height * 0.5f + 3 * _itemContentSize;
    _centralIndex = content()->sceneObject().ChildCount() / 2;
    StartRoutine(SnapToStartItem());
}

Routine CustomScrollRect::SnapToStartItem() {
    // Positions are read once the frame is over rather than in the middle of Start.
    co_await EndOfFrame();
    if (_startItem) {
        // Passing false centres the start entry without reporting it as a choice.
        LerpByContentItemId(_startItem->sceneObject().GetSiblingIndex(), false);
    }
}

void CustomScrollRect::Lerp(float targetPositionY, std::function<void()> complete, bool changeProperty) {
    StopMovement();
    _lerpTweener.Kill();
    if (!content()) {
        return;
    }
    // Set before the tween starts, so LateUpdate does not lock the strip while the move passes a
    // limit.
    _isLerping = true;
    _lerpComplete = std::move(complete);
    _lerpTweener = TransformTweens::MoveY(content()->transform(), targetPositionY, SNAP_SECONDS)
                       .OnComplete([this, changeProperty] {
                           std::function<void()> done;
                           done.swap(_lerpComplete); // empty again, whatever `done` starts
                           // Runs ahead of the report below, so the strip has already left its
                           // moving state when listeners hear of the entry.
                           if (done) {
                               done();
                           }
                           if (!changeProperty || !content()) {
                               return;
                           }
                           // Looked up on arrival, since a move back from a limit aims at a height
                           // and not at a certain entry.
                           int index = NearestIndex();
                           SceneObject* child = index >= 0 ? content()->sceneObject().GetChild(index) : nullptr;
                           auto* property = child ? child->GetComponent<PropertyContainer>() : nullptr;
                           if (property) {
                               OnPropertyChanged.Invoke(property);
                           }
                       });
}

void CustomScrollRect::LerpFree() {
    StopMovement();
    SetVertical(true);
    _isLerping = false;
}

void CustomScrollRect::LerpByContentItemId(int id, bool changeProperty) {
    if (!content() || id < 0 || id >= content()->sceneObject().ChildCount()) {
        Log::Warning("The color strip has no entry " + std::to_string(id), this);
        return;
    }
    StopMovement();
    // Entries move along with the content, so the content must travel the gap between entry and
    // pointer. Pointer 500, entry 620 and content 700 give a target of 580, which is 120 lower.
    float target = PointerY() - ChildY(id) + ContentY();
    Lerp(
        target, [this] { LerpFree(); }, changeProperty);
}

void CustomScrollRect::OnBeginDrag(UI::PointerEventData& data) {
    // The finger takes over from a running snap, and clearing the flag lets LateUpdate check the
    // limits again during the drag.
    _lerpTweener.Kill();
    _isLerping = false;
    ScrollRect::OnBeginDrag(data);
}

void CustomScrollRect::OnEndDrag(UI::PointerEventData& data) {
    ScrollRect::OnEndDrag(data);
    // Stops what movement the release left behind, so it does not pull against the snap that
    // follows.
    StopMovement();
    // Locks are handled before the nearest entry, because vertical scrolling was switched off and
    // has to be given back first.
    if (_isLockedUp) {
        SetVertical(true);
        Lerp(
            _upperBoundaryItemPosition,
            [this] {
                StopMovement();
                _isLerping = false;
                // The lock is released on arrival, not at the start of the move.
                _isLockedUp = false;
            },
            true);
        return;
    }
    if (_isLockedDown) {
        SetVertical(true);
        Lerp(
            _lowerBoundaryItemPosition,
            [this] {
                StopMovement();
                _isLerping = false;
                _isLockedDown = false;
            },
            true);
        return;
    }
    int nearest = NearestIndex();
    if (nearest < 0) {
        return;
    }
    // Signed distance: pointer 500 and entry 480 give 20, so content at 600 goes to 620.
    float d = PointerY() - ChildY(nearest);
    Lerp(
        ContentY() + d, [this] { LerpFree(); }, true);
}

void CustomScrollRect::LateUpdate() {
    ScrollRect::LateUpdate();
    // An open strip has no limits, and a lock still pending is dropped so that the next release
    // snaps to the nearest entry.
    if (_isOpen) {
        _isLockedUp = false;
        _isLockedDown = false;
        return;
    }
    if (_isLerping) {
        return;
    }
    float y = ContentY();
    if (y < _upperLimit) {
        SetVertical(false);
        _isLockedUp = true;
        // No tween runs yet. The flag makes later frames return above, so the lock is set once and
        // stays until a drag begins or a move ends.
        _isLerping = true;
    } else if (y > _lowerLimit) {
        SetVertical(false);
        _isLockedDown = true;
        _isLerping = true;
    }
}

} // namespace Coloring1::Coloring::Tools::ScrollPanel
