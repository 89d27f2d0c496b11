#pragma once
// VerticalScrollLerp: a vertical scroll view that always comes to rest with one item exactly at a marker
// (`_pointer`). Each drag moves one item, whichever way and however far it went: up to the next id, down
// to the previous one, wrapping from the last item to the first and back. A snap glides for 0.2 s and then
// raises OnScrollEnded with the id it settled on. When shown, it centres on the current language.
//
// The content should not be clamped or elastic: the first and last items rest at the marker, past the
// content's own ends.

#include "parental/Language/ILanguageList.h"
#include "parental/Language/LanguageDataContainer.h"

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/ScrollRect.h"

#include <functional>
#include <memory>
#include <vector>

namespace Coloring1::Menu {

class ScrollIDContainer;

class VerticalScrollLerp : public Platform::UI::ScrollRect, public Parental::Language::ILanguageList {
public:
    static constexpr float LERP_SECONDS = 0.2f;

    // Scene-set.
    Platform::Ref<Platform::UI::RectTransform> _pointer;
    std::vector<Platform::Ref<ScrollIDContainer>> _itemIDs;
    std::shared_ptr<const Parental::Language::LanguageDataContainer> _languageDataContainer;

    Platform::Event<> OnBeginScroll;
    Platform::Event<> OnEndScroll;

    int LastIndex() const { return _lastIndex; }
    bool IsSnapping() const { return _lerpTweener.IsActive(); }

    void NextItem();
    void PreviousItem();
    void LerpByContentID(int id, std::function<void()> completeAction);
    void LerpByContentID(int id) { LerpByContentID(id, nullptr); }
    // Stops the glide of a released drag.
    void LerpFree() { StopMovement(); }
    // The first item with that id, or none.
    ScrollIDContainer* TargetReturner(int id) const;

    void OnBeginDrag(Platform::UI::PointerEventData& data) override;
    void OnDrag(Platform::UI::PointerEventData& data) override;
    void OnEndDrag(Platform::UI::PointerEventData& data) override;
    // A wheel step moves one item too, so the list never rests between two.
    void OnScroll(Platform::UI::PointerEventData& data) override;

protected:
    void Start() override;
    void OnEnable() override;

private:
    Platform::Routine Centre();
    void StartCentring();
    int ItemCount() const;

    Platform::Tween _lerpTweener;
    Platform::RoutineHandle _centring;
    int _lastIndex = 0;
};

} // namespace Coloring1::Menu
