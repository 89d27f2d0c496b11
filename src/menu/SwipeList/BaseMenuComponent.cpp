/*
 * Places one box of the ring, picks the content it shows and passes its taps on. Start copies the
 * geometry the simulation worked out in its Awake, then places the box and gives it content. When
 * a box later changes ends, its new content is counted on from a neighbour's, so the ring links
 * and content numbers must stay in step. In a finite list, boxes past either end are hidden and
 * counted in the simulation.
 */
#include "menu/SwipeList/BaseMenuComponent.h"

#include "menu/SwipeList/BaseSwipeSimulation.h"
#include "menu/SwipeList/MenuComponentsContainer.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Coloring1::Menu::MainMenu::Component {

using Platform::Vector3;

void BaseMenuComponent::Start() {
    swipeSimulation = GetComponentInParent<BaseSwipeSimulation>();
    if (!swipeSimulation || !swipeSimulation->IsUsable()) {
        sceneObject().SetActive(false); // the simulation said why
        return;
    }
    _container = swipeSimulation->container;
    maxCurvePosition = swipeSimulation->CanvasCenterPointPosition * swipeSimulation->listCurvature;
    unitPosition = swipeSimulation->UnitPosition;
    lowerBoundPosition = swipeSimulation->LowerBoundPosition;
    upperBoundPosition = swipeSimulation->UpperBoundPosition;
    // A box changes ends 0.3 unit before the bound: five boxes have bounds 3 units either side and
    // change at 2.7, past their resting places of -2 to 2.
    changeSideLowerBoundPos = lowerBoundPosition + unitPosition * 0.3f;
    changeSideUpperBoundPos = upperBoundPosition - unitPosition * 0.3f;
    cosValueAdjust = swipeSimulation->positionAdjust;
    // Taken before InitialPosition, which may already resize the box.
    _initialLocalScale = transform().LocalScale();
    // Placing comes before content: a box that changes ends while it is placed records a slot
    // shift, which InitialContent adds.
    InitialPosition();
    InitialContent();
    AddClickEvent();
    _started = true;
}

Vector3 BaseMenuComponent::LocalPosition() const {
    return transform().LocalPosition();
}

void BaseMenuComponent::SetLocalPosition(Vector3 position) {
    transform().SetLocalPosition(position);
}

float BaseMenuComponent::GetPositionRelativeToCenterCoefficent(float smallestAt, float value) {
    if (smallestAt == 0) {
        return 0;
    }
    // With smallestAt 300, a value of 150 gives (150 - 300) / -300 = 0.5, and 450 gives -0.5,
    // clamped to 0.
    return std::clamp((std::abs(value) - smallestAt) / (0 - smallestAt), 0.0f, 1.0f);
}

void BaseMenuComponent::UpdateSize(float coefficient) {
    const float ratio = swipeSimulation ? swipeSimulation->centerComponentScaleRatio : 0;
    // Scaled from the starting size, so repeated calls don't add up; a ratio of 0.32 gives 1.32
    // times at the centre.
    transform().SetLocalScale(_initialLocalScale * (1 + ratio * coefficient));
}

int BaseMenuComponent::Length() const {
    return _container ? _container->GetListLength() : 0;
}

void BaseMenuComponent::UpdateToNextContent() {
    if (!_started) {
        _startSlotShift += swipeSimulation ? static_cast<int>(swipeSimulation->menuComponents.size()) : 0;
        return; // the content comes from the box's place once it is placed
    }
    const int length = Length();
    if (length <= 0 || !lastComponent) {
        return;
    }
    _contentID = lastComponent->_contentID + 1;
    if (_contentID == length) {
        _contentID = 0;
    }
    if (swipeSimulation->listType == MenuComponentsListType::Finite) {
        // A hidden box arriving here comes from the upper end, so it leaves that count whichever
        // branch follows. Content 0 or a hidden neighbour means the new place lies past the last
        // content.
        const bool hidden = !sceneObject().ActiveSelf();
        if (_contentID != 0 && lastComponent->sceneObject().ActiveSelf()) {
            if (hidden) {
                sceneObject().SetActive(true);
                --swipeSimulation->numberOfUpperDisabledBoxes;
            }
        } else {
            if (hidden) {
                --swipeSimulation->numberOfUpperDisabledBoxes;
            }
            sceneObject().SetActive(false);
            ++swipeSimulation->numberOfLowerDisabledBoxes;
        }
    }
    ShowContent();
}

void BaseMenuComponent::UpdateToLastContent() {
    if (!_started) {
        _startSlotShift -= swipeSimulation ? static_cast<int>(swipeSimulation->menuComponents.size()) : 0;
        return;
    }
    const int length = Length();
    if (length <= 0 || !nextComponent) {
        return;
    }
    _contentID = nextComponent->_contentID - 1;
    if (_contentID < 0) {
        _contentID = length - 1;
    }
    if (swipeSimulation->listType == MenuComponentsListType::Finite) {
        const bool hidden = !sceneObject().ActiveSelf();
        if (_contentID != length - 1 && nextComponent->sceneObject().ActiveSelf()) {
            if (hidden) {
                sceneObject().SetActive(true);
                --swipeSimulation->numberOfLowerDisabledBoxes;
            }
        } else {
            if (hidden) {
                --swipeSimulation->numberOfLowerDisabledBoxes;
            }
            sceneObject().SetActive(false);
            ++swipeSimulation->numberOfUpperDisabledBoxes;
        }
    }
    ShowContent();
}

void BaseMenuComponent::InitialContent() {
    const int length = Length();
    if (length <= 0) {
        sceneObject().SetActive(false);
        return;
    }
    const int count = static_cast<int>(swipeSimulation->menuComponents.size());
    // The middle box takes centeredContentID: with five boxes and 0 there, box 0 gets -2. In a
    // horizontal ring of four, a shift of 4 turns box 0's -2 into 2.
    _contentID = swipeSimulation->centeredContentID + listBoxID + _startSlotShift - count / 2;
    if (swipeSimulation->listType == MenuComponentsListType::Finite) {
        if (_contentID < 0) {
            sceneObject().SetActive(false);
            ++swipeSimulation->numberOfUpperDisabledBoxes;
        } else if (_contentID >= length) {
            sceneObject().SetActive(false);
            ++swipeSimulation->numberOfLowerDisabledBoxes;
        }
    }
    // A loop, as a ring longer than the list can need several lengths: -4 in a list of three goes
    // to -1, then 2.
    while (_contentID < 0) {
        _contentID += length;
    }
    _contentID %= length;
    ShowContent();
}

void BaseMenuComponent::AddClickEvent() {
    if (auto* button = GetComponent<Platform::UI::Button>()) {
        button->onClick.AddListener([this] {
            // Reads the content number at the tap, since it changes as the box goes round.
            if (swipeSimulation) {
                swipeSimulation->onComponentClick.Invoke(_contentID);
            }
        });
    }
}

void BaseMenuComponent::ShowContent() {
    if (content && _container) {
        content->SetText(_container->GetListContent(_contentID));
    }
}

} // namespace Coloring1::Menu::MainMenu::Component
