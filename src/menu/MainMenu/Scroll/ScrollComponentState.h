#pragma once
// ScrollComponentState: one card of the carousel. Its Position is the card's anchored x (the card is
// anchored at the middle of the area, so that is also its local x); the list moves it and recomputes the
// card's scale, reporting the card's closeness to the middle (1 in the middle, 0 one gap away or more).

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/RectTransform.h"

namespace Coloring1::Menu::MainMenu::Scroll {

class ScrollComponentState : public Platform::Component {
public:
    // Copied from the list when it lays the cards out.
    static inline float deltaScale = 0;
    static inline float initialScale = 0;

    Platform::Event<float> OnPercentageOfPositionRelativeToCenterChange;

    float Position() const;
    void SetPosition(float x);
    Platform::UI::RectTransform& rectTransform() const { return Platform::UI::RectTransform::Of(sceneObject()); }

    // Sets the scale for closeness `p` and reports it.
    void ApplyCloseness(float p);
};

} // namespace Coloring1::Menu::MainMenu::Scroll
