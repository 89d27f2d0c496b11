#pragma once
// A bare carousel on a canvas of one unit per pixel: the scroll, the area and its list, `count` plain cards
// (a button and a click handler each, no titles), laid out at the first frame.

// Before any header that declares Platform::Image: the helpers name the UI image unqualified.
#include "platform/ui/UiTestSupport.h"

#include "menu/MainMenu/Scroll/Scroll.h"
#include "menu/MainMenu/Scroll/ScrollArea.h"
#include "menu/MainMenu/Scroll/ScrollComponentClickHandler.h"
#include "menu/MainMenu/Scroll/ScrollComponentState.h"
#include "menu/MainMenu/Scroll/ScrollData.h"
#include "menu/MainMenu/Scroll/ScrollList.h"

#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiSystem.h"

#include <string>
#include <vector>

namespace MenuTest {

using namespace Coloring1::Menu::MainMenu::Scroll;

struct Carousel {
    Platform::UI::Canvas* canvas = nullptr;
    Scroll* scroll = nullptr;
    ScrollList* list = nullptr;
    std::vector<ScrollComponentState*> cards;

    explicit Carousel(int count, float width = 1920, float height = 1080) {
        UiTest::SetScreen(width, height);
        canvas = UiTest::MakePixelCanvas();
        auto* scrollRect = UiTest::MakeRect(canvas->sceneObject(), "Scroll", {width, height});
        scroll = scrollRect->sceneObject().AddComponent<Scroll>();
        scroll->_canvas = canvas;
        auto* areaRect = UiTest::MakeRect(scrollRect->sceneObject(), "Area", {0, 0});
        list = areaRect->sceneObject().AddComponent<ScrollList>();
        auto* area = areaRect->sceneObject().AddComponent<ScrollArea>();
        area->_canvas = canvas;
        area->_componentsList = list;
        scroll->_componentsList = list;
        for (int i = 0; i < count; ++i) {
            auto* image = UiTest::MakeGraphic(areaRect->sceneObject(), "Card " + std::to_string(i), {120, 150});
            image->sceneObject().AddComponent<Platform::UI::Button>();
            auto* card = image->sceneObject().AddComponent<ScrollComponentState>();
            image->sceneObject().AddComponent<ScrollComponentClickHandler>();
            list->_components.emplace_back(card);
            cards.push_back(card);
        }
        Platform::Engine::StepFrames(1); // the area lays the cards out at its first frame
    }

    ScrollComponentClickHandler& Handler(int i) const {
        return *cards[static_cast<std::size_t>(i)]->GetComponent<ScrollComponentClickHandler>();
    }
    std::vector<float> Positions() const {
        std::vector<float> out;
        for (auto* card : cards) {
            out.push_back(card->Position());
        }
        return out;
    }

    // Drag events straight to the scroll, in screen pixels (= canvas units here).
    void Begin(float x) {
        Platform::UI::PointerEventData data;
        data.position = {x, 540};
        scroll->OnBeginDrag(data);
    }
    void Move(float x, float dx) {
        Platform::UI::PointerEventData data;
        data.position = {x, 540};
        data.delta = {dx, 0};
        scroll->OnDrag(data);
    }
    void End(float x) {
        Platform::UI::PointerEventData data;
        data.position = {x, 540};
        scroll->OnEndDrag(data);
    }
    void StepUntilIdle(int limit = 400) {
        for (int i = 0; i < limit && scroll->IsMoving(); ++i) {
            Platform::Engine::StepFrames(1);
        }
    }
};

// Counts what the carousel's static events raise while it lives.
struct Heard {
    std::vector<int> swipes;
    int transitions = 0;
    std::vector<std::string> chosen;
    Platform::ScopedConnection a = ScrollComponentClickHandler::OnSwipe.Connect([this](int u) { swipes.push_back(u); });
    Platform::ScopedConnection b = ScrollComponentClickHandler::OnSceneTransition.Connect([this] { ++transitions; });
    Platform::ScopedConnection c =
        ScrollComponentClickHandler::OnCentralIconClick.Connect([this](const std::string& s) { chosen.push_back(s); });
};

} // namespace MenuTest
