/*
 * Turns the canvas size into the size of the card area and into ScrollData::gap, on which the rest
 * of the carousel depends. Layout does this once and then has the list place its cards; Update
 * repeats the sizing when the screen size changes and has the list stretch the existing ring
 * instead.
 */
#include "menu/MainMenu/Scroll/ScrollArea.h"

#include "menu/MainMenu/Scroll/ScrollData.h"

#include "platform/core/Log.h"
#include "platform/render/Screen.h"

namespace Coloring1::Menu::MainMenu::Scroll {

void ScrollArea::Layout() {
    auto* canvas = _canvas.Get();
    auto* list = _componentsList.Get();
    if (!canvas || !list) {
        Platform::Log::Error("ScrollArea needs its canvas and card list", this);
        return;
    }
    // The gap must be set before the list reads it to place the cards.
    SizeArea(*canvas);
    list->InitializeComponentsState();
    _laidOut = true;
}

void ScrollArea::SizeArea(Platform::UI::Canvas& canvas) {
    Platform::Vector2 canvasSize = canvas.rectTransform().size();
    // With a canvas 900 high, a scale factor of 1 and a text share of 0.2, the height is 900 / 1.8
    // = 500.
    float height = canvasSize.y / (2 - _occupiedSpaceByTextPercentage * canvas.scaleFactor());
    auto& rect = Platform::UI::RectTransform::Of(sceneObject());
    rect.SetSizeDelta({canvasSize.x, height});
    rect.SetAnchoredPosition(
        {0, -0.5f * height * _occupiedSpaceByTextPercentage - 0.03f * static_cast<float>(Platform::Screen::height())});
    ScrollData::gap = static_cast<int>(canvasSize.x) >> 1;
    _screen = Platform::UI::ScreenSize();
}

void ScrollArea::Update() {
    auto* canvas = _canvas.Get();
    auto* list = _componentsList.Get();
    if (!_laidOut || !canvas || !list || Platform::UI::ScreenSize() == _screen) {
        return;
    }
    // SizeArea overwrites the gap, and Relayout needs the old one to work out the stretch.
    int oldGap = ScrollData::gap;
    SizeArea(*canvas);
    list->Relayout(oldGap);
}

} // namespace Coloring1::Menu::MainMenu::Scroll
