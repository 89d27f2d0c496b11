#include "menu/InfiniteScroll.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Platform;
using Coloring1::Menu::InfiniteScroll;
using Coloring1::Menu::UI_InfiniteScroll;

namespace {

struct List {
    UI::ScrollRect* scroll = nullptr;
    UI::RectTransform* content = nullptr;
    std::vector<SceneObject*> items;
};

// Five items 100 apart going down from the view's centre, in a vertical view 300 high.
template <typename Endless> List MakeList() {
    List list;
    auto* view = SceneObject::Create("View");
    view->SetActive(false);
    UI::RectTransform::Of(*view).SetSizeDelta({100, 300});
    auto* content = SceneObject::Create("Content", view);
    list.content = &UI::RectTransform::Of(*content);
    for (int i = 0; i < 5; ++i) {
        auto* item = SceneObject::Create("Item " + std::to_string(i), content);
        auto& rect = UI::RectTransform::Of(*item);
        rect.SetSizeDelta({100, 100});
        rect.SetAnchoredPosition({0, -100.0f * static_cast<float>(i)});
        list.items.push_back(item);
    }
    list.scroll = view->AddComponent<UI::ScrollRect>();
    list.scroll->SetContent(list.content);
    list.scroll->SetHorizontal(false);
    view->AddComponent<Endless>();
    view->SetActive(true);
    return list;
}

float Y(const SceneObject* item) {
    return UI::RectTransform::Find(item)->anchoredPosition().y;
}

// The content's children, top to bottom on screen, hold the order they are drawn and hit in.
bool ChildrenInVisualOrder(const List& list) {
    auto& content = list.content->sceneObject();
    for (int i = 1; i < content.ChildCount(); ++i) {
        if (Y(content.GetChild(i - 1)) < Y(content.GetChild(i))) {
            return false;
        }
    }
    return true;
}

template <typename Endless> void CheckWrap(float margin) {
    List list = MakeList<Endless>();
    Engine::Step(2.0 / 60);
    // The set-up scroll already wrapped the two items below -margin to the top.
    EXPECT_FLOAT_EQ(Y(list.items[3]), 200);
    EXPECT_FLOAT_EQ(Y(list.items[4]), 100);
    EXPECT_TRUE(ChildrenInVisualOrder(list));

    // Up to the margin plus the threshold on the positive side nothing wraps; past it the item goes down.
    list.content->SetAnchoredPosition({0, margin + 30 - 1 - 200});
    list.scroll->onValueChanged.Invoke({});
    EXPECT_FLOAT_EQ(Y(list.items[3]), 200);
    list.content->SetAnchoredPosition({0, margin + 30 + 1 - 200});
    list.scroll->onValueChanged.Invoke({});
    EXPECT_FLOAT_EQ(Y(list.items[3]), -300);
    EXPECT_TRUE(ChildrenInVisualOrder(list));
}

} // namespace

TEST(InfiniteScroll, WrapsAtHalfTheListRoundedDownAndTheThresholdAbove) {
    CheckWrap<InfiniteScroll>(200);
}

TEST(UI_InfiniteScroll, WrapsAtHalfTheListExactly) {
    CheckWrap<UI_InfiniteScroll>(250);
}

TEST(InfiniteScroll, SpacingAndMarginComeFromTheFirstTwoItems) {
    List list = MakeList<InfiniteScroll>();
    Engine::Step(2.0 / 60);
    auto* endless = list.scroll->GetComponent<InfiniteScroll>();
    EXPECT_FLOAT_EQ(endless->RecordOffset(), 100);
    EXPECT_FLOAT_EQ(endless->DisableMargin(), 200);
}
