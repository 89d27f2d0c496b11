#pragma once
// ScrollIDContainer: the id of one item of a snapping list (VerticalScrollLerp). Ids run from 0 to the
// number of items less one, in the order the items are laid out. A tap on the item snaps the list to it.

#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"

namespace Coloring1::Menu {

class ScrollIDContainer : public Platform::Component, public Platform::UI::IPointerClickHandler {
public:
    int _id = 0; // scene-set

    int ItemID() const { return _id; }

    void OnPointerClick(Platform::UI::PointerEventData& data) override;
};

} // namespace Coloring1::Menu
