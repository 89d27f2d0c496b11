/*
 * Builds the swipe list in code and hands back pointers to its parts, so a test can drive the
 * simulation directly and read the result from the boxes. BuildSwipeList puts the tree together
 * while the list object is inactive, lets the caller change settings, and activates it last. The
 * returned SwipeList then answers what stands where, reading the live positions at each call. A
 * test has to step at least one frame before it looks at the boxes, as the tests using it do.
 */
#pragma once
// A scene with one swipe list, for tests: a canvas of 1920 x 1080 units, the list across its middle with
// `boxes` boxes (each a button with a label) and a container of the numbers 0 .. contents-1.

#include "menu/SwipeList/HorizontalMenuComponent.h"
#include "menu/SwipeList/HorizontalSwipeSimulation.h"
#include "menu/SwipeList/MenuComponentsContainer.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

namespace SwipeListTesting {

using Coloring1::Menu::MainMenu::HorizontalSwipeSimulation;
using Coloring1::Menu::MainMenu::Component::HorizontalMenuComponent;
using Coloring1::Menu::MainMenu::Component::MenuComponentsContainer;

// Holds plain pointers into the scene and owns nothing. Once `root` is destroyed the other
// pointers must not be used.
struct SwipeList {
    Platform::SceneObject* root = nullptr;
    HorizontalSwipeSimulation* simulation = nullptr;
    MenuComponentsContainer* container = nullptr;
    // In order of creation, the same as the simulation's menuComponents. As the ring turns this
    // differs from the order on screen, which is why ContentsLeftToRight sorts by x.
    std::vector<HorizontalMenuComponent*> boxes;

    // Content indices of the visible boxes from left to right.
    std::vector<int> ContentsLeftToRight() const {
        std::vector<HorizontalMenuComponent*> sorted;
        for (auto* box : boxes) {
            if (box->sceneObject().ActiveSelf()) {
                sorted.push_back(box);
            }
        }
        std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return X(*a) < X(*b); });
        std::vector<int> contents;
        for (auto* box : sorted) {
            contents.push_back(box->GetCurrentContentID());
        }
        return contents;
    }
    // The visible box nearest the centre.
    HorizontalMenuComponent* Middle() const {
        HorizontalMenuComponent* middle = nullptr;
        for (auto* box : boxes) {
            if (box->sceneObject().ActiveSelf() && (!middle || std::abs(X(*box)) < std::abs(X(*middle)))) {
                middle = box;
            }
        }
        return middle;
    }
    static float X(const HorizontalMenuComponent& box) { return box.transform().LocalPosition().x; }
};

// The result's pointers stay good until the canvas is destroyed. `configure` runs after boxes,
// contents and buttons are wired and before the simulation wakes, so it can change settings that
// are read only at the start.
inline SwipeList BuildSwipeList(int boxCount, int contentCount,
                                const std::function<void(HorizontalSwipeSimulation&)>& configure = {}) {
    using namespace Platform;
    auto* canvasObject = SceneObject::Create("Canvas");
    canvasObject->AddComponent<UI::CanvasScaler>()->matchWidthOrHeight = 1;
    canvasObject->AddComponent<UI::Canvas>()->FitToScreen();

    auto* listObject = SceneObject::Create("List", canvasObject);
    listObject->SetActive(false); // the simulation wakes with its boxes and contents in place
    auto& rect = UI::RectTransform::Of(*listObject);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    listObject->AddComponent<UI::Image>()->SetColor(Color(1, 1, 1, 0));
    SwipeList list;
    list.root = canvasObject;
    list.container = listObject->AddComponent<MenuComponentsContainer>();
    // Zero is allowed and gives an empty container; a negative count would turn into a huge size
    // in the cast.
    list.container->_contents.resize(static_cast<std::size_t>(contentCount));
    // Content i is the number i, so a label's text can be compared with the content index.
    std::iota(list.container->_contents.begin(), list.container->_contents.end(), 0);
    list.simulation = listObject->AddComponent<HorizontalSwipeSimulation>();
    list.simulation->container = list.container;
    for (int i = 0; i < boxCount; ++i) {
        auto* box = SceneObject::Create("Box " + std::to_string(i), listObject);
        UI::RectTransform::Of(*box).SetSizeDelta({300, 300});
        box->AddComponent<UI::Image>();
        box->AddComponent<UI::Button>();
        auto* component = box->AddComponent<HorizontalMenuComponent>();
        auto* label = SceneObject::Create("Label", box);
        component->content = label->AddComponent<UI::Text>();
        list.boxes.push_back(component);
        list.simulation->menuComponents.push_back(component);
    }
    // Button 0 steps back to the previous content and button 1 on to the next. They hang on the
    // canvas beside the list, so they are no children of the list object.
    for (int i = 0; i < 2; ++i) {
        auto* button = SceneObject::Create("Step " + std::to_string(i), canvasObject);
        button->AddComponent<UI::Image>();
        list.simulation->componentsMovementButtons.push_back(button->AddComponent<UI::Button>());
    }
    // The default is an empty function, and calling that would throw.
    if (configure) {
        configure(*list.simulation);
    }
    listObject->SetActive(true);
    return list;
}

} // namespace SwipeListTesting
