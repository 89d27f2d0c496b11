#pragma once
// ScrollArea: the rectangle that holds the cards. At its first frame it sizes itself from the canvas (leaving
// room above for the titles), sets the card spacing and has the list lay the cards out.

#include "menu/MainMenu/Scroll/ScrollList.h"

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"

namespace Coloring1::Menu::MainMenu::Scroll {

class ScrollArea : public Platform::Component {
public:
    Platform::Ref<Platform::UI::Canvas> _canvas;
    Platform::Ref<ScrollList> _componentsList;
    float _occupiedSpaceByTextPercentage = 0.2f;

    void Layout();

protected:
    void Start() override { Layout(); }
    // A desktop window can be resized at any time: the area and the ring follow the new canvas.
    void Update() override;

private:
    void SizeArea(Platform::UI::Canvas& canvas);
    bool _laidOut = false;
    Platform::Vector2 _screen;
};

} // namespace Coloring1::Menu::MainMenu::Scroll
