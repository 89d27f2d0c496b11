// The snapping list of the language pop-up: one item per drag, wrapping at both ends, a 0.2 s glide that
// reports where it came to rest, and the current language in the middle when the list is shown.

#include "menu/VerticalScrollLerp.h"
#include "menu/ScrollIDContainer.h"
#include "parental/Language/LanguageDataContainer.h"
#include "parental/ParentalViews.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/device/localization/Localization.h"
#include "platform/testing/Robot.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Platform;
using Coloring1::Menu::ScrollIDContainer;
using Coloring1::Menu::VerticalScrollLerp;
using Coloring1::Parental::Language::LanguageDataContainer;
namespace Views = Coloring1::Parental::Views;

namespace {

// The id is the list's size before the entry is added, so ids run 0, 1, 2 and equal the positions.
// The same string fills the first two fields of an entry.
std::shared_ptr<const LanguageDataContainer> Languages(const std::vector<std::string>& names) {
    auto data = std::make_shared<LanguageDataContainer>();
    for (const auto& name : names) {
        data->_languages.push_back({name, name, static_cast<int>(data->_languages.size())});
    }
    return data;
}

// Five names 100 canvas units apart in a 600 x 500 view in the middle of a 640 x 360 window (a canvas
// unit is a third of a pixel), the marker across the view's middle.
struct ListFixture {
    // The view stays inactive until a test activates it, so a test can still change the language
    // or add listeners before the list wakes. `firstId` other than 0 makes item ids disagree with
    // the language ids on purpose.
    explicit ListFixture(std::shared_ptr<const LanguageDataContainer> data = Languages({"English", "German", "French",
                                                                                        "Spanish", "Italian"}),
                         int itemCount = 5, int firstId = 0)
        : robot(640, 360) {
        // The current language outlives a fixture, and one test switches it to Spanish; setting it
        // here keeps that from reaching the next test.
        Localization::SetCurrentLanguage("English");
        auto* canvas = SceneObject::Create("Canvas");
        Views::AddCanvas(*canvas, 0);
        root = SceneObject::Create("View", canvas);
        root->SetActive(false);
        Views::Place(*root, {600, 500}, {0, 0});
        root->AddComponent<UI::Image>()->SetColor(Color(1, 1, 1, 0));
        pointer = &UI::RectTransform::Of(*SceneObject::Create("Pointer", root));
        pointer->SetSizeDelta({600, 100});
        auto* content = SceneObject::Create("Content", root);
        Views::Place(*content, {600, 100.0f * static_cast<float>(itemCount)}, {0, 0});
        list = root->AddComponent<VerticalScrollLerp>();
        list->SetContent(&UI::RectTransform::Of(*content));
        list->SetHorizontal(false);
        // Five items are exactly as tall as the view, so a list held to its bounds could not bring
        // the first or last item to the marker in the middle.
        list->movementType = UI::ScrollRect::MovementType::Unrestricted;
        list->_pointer = pointer;
        list->_languageDataContainer = std::move(data);
        for (int i = 0; i < itemCount; ++i) {
            auto* item = SceneObject::Create("Item " + std::to_string(i), content);
            // Centres the column on the content with item 0 on top: for five items the heights are
            // 200, 100, 0, -100 and -200.
            Views::Place(*item, {600, 100}, {0, 50.0f * static_cast<float>(itemCount - 1) - 100.0f * i});
            item->AddComponent<UI::Image>();
            auto* id = item->AddComponent<ScrollIDContainer>();
            id->_id = firstId + i;
            list->_itemIDs.emplace_back(id);
            items.push_back(id);
        }
        // The listener keeps a pointer to the fixture, so the fixture must stay where it was
        // built.
        list->OnScrollEnded.AddListener([this](int id) { ended.push_back(id); });
    }
    // Activating the list starts a glide to the current language. The 0.3 s outlast its 0.2 s, and
    // the report of that glide is dropped, so `ended` holds only what the test itself causes.
    void Show() {
        root->SetActive(true);
        robot.StepSeconds(0.3);
        ended.clear();
    }
    // Brings the list to a known start and forgets the report of getting there.
    void SnapTo(int id) {
        list->LerpByContentID(id);
        robot.StepSeconds(0.3);
        ended.clear();
    }
    // How far the marker lies above the middle of item `index`, in world units.
    float Offset(int index) const {
        return pointer->transform().Position().y - items[static_cast<std::size_t>(index)]->transform().Position().y;
    }
    // Starts on the marker and moves in three equal steps, with positive values going up. The
    // distance is in pixels: 40 are 120 canvas units, a little more than one item.
    void Drag(float pixelsUp) {
        robot.Drag({{320, 180}, {320, 180 + pixelsUp / 3}, {320, 180 + 2 * pixelsUp / 3}, {320, 180 + pixelsUp}});
        robot.StepSeconds(0.3);
    }

    // Declared first, so it is constructed before the constructor's body creates the scene.
    Testing::Robot robot;
    SceneObject* root = nullptr;
    UI::RectTransform* pointer = nullptr;
    VerticalScrollLerp* list = nullptr;
    std::vector<ScrollIDContainer*> items;
    std::vector<int> ended;
};

} // namespace

// The distance does not count: 150 pixels are 450 units, over four items, and still move the list
// by one. Comparing `ended` with a single entry also shows that a drag reports once and that the
// item passed over on a wrap is not reported.
TEST(VerticalScrollLerp, EachDragMovesOneItemAndWrapsAtTheEnds) {
    struct Case {
        int from;
        float pixelsUp;
        int to;
    };
    // Up brings the next item to the marker, down the previous one, however far the finger went.
    for (const Case& c : {Case{4, 40, 0}, Case{0, -40, 4}, Case{2, 40, 3}, Case{2, 150, 3}, Case{2, -40, 1}}) {
        ListFixture fixture;
        fixture.Show();
        fixture.SnapTo(c.from);
        fixture.Drag(c.pixelsUp);
        EXPECT_EQ(fixture.list->LastIndex(), c.to) << c.from << " dragged " << c.pixelsUp;
        EXPECT_EQ(fixture.ended, std::vector<int>{c.to}) << c.from << " dragged " << c.pixelsUp;
        EXPECT_NEAR(fixture.Offset(c.to), 0, 0.01) << "item " << c.to << " rests at the marker";
    }
}

// OnEndDrag is called with no drag before it, so the item lies exactly on the marker and neither
// direction is given. The tie goes the way of a downward drag, from 2 to 1.
TEST(VerticalScrollLerp, ADragEndingWithTheItemAtTheMarkerGoesToThePreviousOne) {
    ListFixture fixture;
    fixture.Show();
    fixture.SnapTo(2);
    ASSERT_NEAR(fixture.Offset(2), 0, 1e-3);
    UI::PointerEventData data;
    fixture.list->OnEndDrag(data);
    fixture.robot.StepSeconds(0.3);
    EXPECT_EQ(fixture.list->LastIndex(), 1);
}

TEST(VerticalScrollLerp, ASnapGlidesForAFifthOfASecondThenReportsThenCompletes) {
    ListFixture fixture;
    fixture.Show();
    std::vector<std::string> order;
    // Added after Show, so the report of the opening glide does not get into `order`.
    fixture.list->OnScrollEnded.AddListener([&](int id) { order.push_back("ended " + std::to_string(id)); });
    fixture.list->LerpByContentID(3, [&] { order.push_back("done"); });
    fixture.robot.StepSeconds(0.1);
    EXPECT_TRUE(order.empty()) << "still gliding";
    EXPECT_GT(std::abs(fixture.Offset(3)), 1);
    // Together with the first 0.1 s this makes 0.25 s, just past the end of the glide.
    fixture.robot.StepSeconds(0.15);
    EXPECT_EQ(order, (std::vector<std::string>{"ended 3", "done"}));
    EXPECT_NEAR(fixture.Offset(3), 0, 1e-3);
}

// Activates the view directly, since the language has to be set before the list wakes. Spanish is
// entry 3. The second half shows that centring happens at each activation and not just at the
// first one.
TEST(VerticalScrollLerp, WhenShownItCentresOnTheCurrentLanguage) {
    ListFixture fixture;
    ASSERT_TRUE(Localization::SetCurrentLanguage("Spanish"));
    fixture.root->SetActive(true);
    fixture.robot.StepSeconds(0.3);
    EXPECT_EQ(fixture.list->LastIndex(), 3);
    EXPECT_NEAR(fixture.Offset(3), 0, 1e-3);

    // Shown again after a snap elsewhere: back on the current language.
    fixture.SnapTo(1);
    fixture.root->SetActive(false);
    fixture.root->SetActive(true);
    fixture.robot.StepSeconds(0.3);
    EXPECT_EQ(fixture.ended, std::vector<int>{3});
}

// After Show item 0 is at the marker. A third of 100 pixels further down is 100 canvas units,
// which is the middle of item 1.
TEST(VerticalScrollLerp, ATapOnAnItemSnapsToIt) {
    ListFixture fixture;
    fixture.Show();
    fixture.robot.Tap({320, 180 - 100.0f / 3}); // the item below the marker
    fixture.robot.StepSeconds(0.3);
    EXPECT_EQ(fixture.ended, std::vector<int>{1});
    EXPECT_NEAR(fixture.Offset(1), 0, 1e-3);
}

// Three items with ids 1 to 3 against a language list whose only id is 0. The centring asks for id
// 0 and finds nothing. A later call with a missing id must leave the index and the position as
// they were and report no end of scrolling.
TEST(VerticalScrollLerp, IdsThatDoNotMatchTheItemsAreReportedAndAMissingIdKeepsTheListStill) {
    LogCapture log;
    ListFixture fixture(Languages({"English"}), 3, 1); // ids 1..3 for three items
    fixture.Show();
    EXPECT_TRUE(log.Contains("ids should run from 0 to 2"));
    EXPECT_TRUE(log.Contains("no item with id 0")) << "the centring asked for entry 0";

    fixture.SnapTo(2);
    auto before = fixture.list->content()->transform().Position();
    fixture.list->LerpByContentID(7);
    fixture.robot.StepSeconds(0.3);
    EXPECT_TRUE(log.Contains("no item with id 7"));
    EXPECT_EQ(fixture.list->LastIndex(), 2);
    EXPECT_EQ(fixture.list->content()->transform().Position().y, before.y);
    EXPECT_TRUE(fixture.ended.empty());
}

// Only the sign of the wheel counts: -1 goes on to the next item and 2 goes back by one, not two.
// `ended` is not cleared in between, so it holds both stops in order.
TEST(VerticalScrollLerp, AWheelStepMovesOneItemLikeADrag) {
    ListFixture fixture;
    fixture.Show();
    fixture.SnapTo(2);
    UI::PointerEventData data;
    data.scrollDelta = {0, -1};
    fixture.list->OnScroll(data);
    fixture.robot.StepSeconds(0.3);
    EXPECT_EQ(fixture.ended, std::vector<int>{3});
    data.scrollDelta = {0, 2};
    fixture.list->OnScroll(data);
    fixture.robot.StepSeconds(0.3);
    EXPECT_EQ(fixture.ended, (std::vector<int>{3, 2}));
    EXPECT_NEAR(fixture.Offset(2), 0, 1e-3);
}
