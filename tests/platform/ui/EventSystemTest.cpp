/*
 * Sends made-up touches and scrolls through the event system and checks which objects hear of
 * them, in what order, and when a click, drag or hover is withheld. Listener components on
 * graphics append to the shared g_journal, and a test compares that journal with the calls it
 * expects. Tap and Swipe are complete gestures whose results can be read at once, while a bare
 * Touch or QueueScroll needs Engine::StepFrames before its effect shows. EventFixture empties the
 * journal and builds a canvas for each test, and a test with several gestures clears the journal
 * between them where it compares the whole of it.
 */
#include "UiTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace UiTest;

namespace {

// One journal for all listeners, so the order of its entries is the order of calls across objects,
// not only within one object.
std::vector<std::string> g_journal;

// Writes every pointer event it receives as "Name.Event".
class Listener : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler {
public:
    bool takesDrags = true;
    void OnPointerEnter(PointerEventData&) override { Write("Enter"); }
    void OnPointerExit(PointerEventData&) override { Write("Exit"); }
    void OnPointerDown(PointerEventData&) override { Write("Down"); }
    void OnPointerUp(PointerEventData&) override { Write("Up"); }
    void OnPointerClick(PointerEventData&) override { Write("Click"); }
    void OnBeginDrag(PointerEventData&) override { Write("BeginDrag"); }
    void OnDrag(PointerEventData&) override { Write("Drag"); }
    void OnEndDrag(PointerEventData&) override { Write("EndDrag"); }
    void OnScroll(PointerEventData& data) override {
        // The cast drops any fraction of the scroll amount, so a delta of 2 is written as
        // "Scroll2" and not as "Scroll2.000000".
        Write("Scroll" + std::to_string(static_cast<int>(data.scrollDelta.y)));
    }

private:
    // Entries are told apart by object name alone, so listeners alive in the same test need
    // different names.
    void Write(const std::string& what) { g_journal.push_back(Name() + "." + what); }
};

// Only clicks, to see bubbling past objects without handlers.
class ClickOnly : public Component, public IPointerClickHandler {
public:
    // Adds up over all gestures of a test, so finding 1 again after a second gesture means that
    // gesture did not click.
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

// The screen size is set anew each time because one of the tests changes it. At 1920 x 1080 the
// centre is {960, 540}, which is where graphics made without a position lie and where most
// gestures start.
struct EventFixture : testing::Test {
    void SetUp() override {
        g_journal.clear();
        SetScreen(1920, 1080);
        canvas = MakeCanvas();
    }
    void TearDown() override { g_journal.clear(); }
    Canvas* canvas = nullptr;
};

} // namespace

TEST_F(EventFixture, TapSendsEnterDownUpClickExitToTheObjectHit) {
    auto* image = MakeGraphic(canvas->sceneObject(), "Box", {200, 200});
    image->sceneObject().AddComponent<Listener>();
    Tap({960, 540});
    // A finger has no hover before it lands, so the press itself brings Enter ahead of Down, and
    // lifting it brings Exit after the click.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"Box.Enter", "Box.Down", "Box.Up", "Box.Click", "Box.Exit"}));

    // The 200-wide box spans x 860 to 1060, so the next tap at x = 100 is well clear of it.
    g_journal.clear();
    Tap({100, 100}); // nothing there
    EXPECT_TRUE(g_journal.empty());
}

TEST_F(EventFixture, ReleaseElsewhereDoesNotClickAndEventsBubbleToTheNearestHandler) {
    auto* parent = MakeGraphic(canvas->sceneObject(), "Card", {400, 400});
    auto* clicks = parent->sceneObject().AddComponent<ClickOnly>();
    auto* label = MakeGraphic(parent->sceneObject(), "Label", {100, 100});
    // The second gesture moves 540 pixels. Keeping that below the threshold means the missing
    // click comes from where the finger is lifted and not from a drag.
    EventSystem::current().dragThreshold = 1000; // no drags here
    Tap({960, 540});
    EXPECT_EQ(clicks->clicks, 1) << "the label has no handler: the card takes the click";

    Touch(0, PointerPhase::Began, {960, 540});
    Engine::StepFrames(1);
    // The card spans x 760 to 1160, so 1500 is off it. The last argument is the movement since the
    // previous touch: 1500 - 960 = 540.
    Touch(0, PointerPhase::Moved, {1500, 540}, {540, 0});
    Engine::StepFrames(1);
    Touch(0, PointerPhase::Ended, {1500, 540});
    Engine::StepFrames(1);
    EXPECT_EQ(clicks->clicks, 1) << "released off the card";
    (void)label;
}

// The threshold is 10 pixels at a height of 1080 and grows with the height, so 2160 gives 20. The
// pairs 9/10 and 19/20 show that a move of exactly the threshold already counts as a drag. The
// test does not set dragThreshold, so it needs the default to be in force and not the 1000 that
// other tests set.
TEST_F(EventFixture, DragBeginsAtTheThresholdScaledWithTheScreen) {
    struct Case {
        float screenHeight;
        float move;
        bool drags;
    };
    const Case cases[] = {{1080, 9, false}, {1080, 10, true}, {2160, 19, false}, {2160, 20, true}};
    for (const auto& c : cases) {
        g_journal.clear();
        SetScreen(c.screenHeight * 16 / 9, c.screenHeight);
        Engine::StepFrames(1);
        Vector2 centre = UiScreen::Size() * 0.5f;
        auto* box = MakeGraphic(canvas->sceneObject(), "Box", {300, 300});
        box->sceneObject().AddComponent<Listener>();
        // The move is at most 20 pixels and the box is 300 wide, so the finger is lifted on the
        // box in every case. Only a drag can therefore take the click away.
        Swipe(centre, centre + Vector2{c.move, 0}, 1);
        bool began = std::find(g_journal.begin(), g_journal.end(), "Box.BeginDrag") != g_journal.end();
        bool clicked = std::find(g_journal.begin(), g_journal.end(), "Box.Click") != g_journal.end();
        EXPECT_EQ(began, c.drags) << c.screenHeight << " " << c.move;
        EXPECT_EQ(clicked, !c.drags) << "a drag on the same object still ends the click";
        // The next case makes another "Box" in the same place. The old one has to be gone by then,
        // or both would write under the same name.
        Destroy(&box->sceneObject());
        Engine::StepFrames(1);
    }
}

TEST_F(EventFixture, ADragInAScrollListCancelsTheButtonsClick) {
    auto* view = MakeGraphic(canvas->sceneObject(), "View", {600, 600});
    auto* scroll = view->sceneObject().AddComponent<ScrollRect>();
    // Twice the height of the view, which leaves 600 units to scroll.
    auto* content = MakeRect(view->sceneObject(), "Content", {600, 1200});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    auto* buttonImage = MakeGraphic(content->sceneObject(), "Button", {200, 100});
    // The button takes the press, but the drag finds its handler further up, in the ScrollRect on
    // "View". The two gestures below therefore end at different objects.
    auto* button = buttonImage->sceneObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Engine::StepFrames(1);

    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
    // The 160 pixels of travel are far over the drag threshold and are spread over 4 steps, so the
    // list gets moves after the drag has begun.
    Swipe({960, 540}, {960, 700}, 4);
    EXPECT_EQ(clicks, 1) << "the drag went to the list";
    EXPECT_FALSE(button->IsPressed()) << "the button was let go when the drag began";
    EXPECT_GT(content->anchoredPosition().y, 100);
}

TEST_F(EventFixture, AControlSwitchedOffOrDestroyedMidGestureLosesThePointerQuietly) {
    auto* box = MakeGraphic(canvas->sceneObject(), "Box", {300, 300});
    box->sceneObject().AddComponent<Listener>();
    // Spans x 1310 to 1610 while "Box" spans 810 to 1110, so no touch meant for one can hit the
    // other.
    auto* other = MakeGraphic(canvas->sceneObject(), "Other", {300, 300}, {500, 0});
    other->sceneObject().AddComponent<Listener>();
    Vector2 centre{960, 540};

    // Pressed, then its object switched off: no up, no click, no crash.
    Touch(0, PointerPhase::Began, centre);
    Engine::StepFrames(1);
    box->sceneObject().SetActive(false);
    Touch(0, PointerPhase::Ended, centre);
    Engine::StepFrames(1);
    // The whole journal is compared, so this rules out an Exit as well as the Up and the Click.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"Box.Enter", "Box.Down"}));

    // Dragging, then the component disabled: the drag ends without events to it.
    box->sceneObject().SetActive(true);
    g_journal.clear();
    Touch(0, PointerPhase::Began, centre);
    Engine::StepFrames(1);
    // 40 pixels pass the threshold, so this one move both begins the drag and sends the single
    // "Box.Drag" counted below.
    Touch(0, PointerPhase::Moved, centre + Vector2{40, 0}, {40, 0});
    Engine::StepFrames(1);
    // Only the component goes off. The object and its image stay active, so the finger is still
    // over something that can be hit, unlike in the first part.
    box->sceneObject().GetComponent<Listener>()->SetEnabled(false);
    Touch(0, PointerPhase::Moved, centre + Vector2{80, 0}, {40, 0});
    Engine::StepFrames(1);
    Touch(0, PointerPhase::Ended, centre + Vector2{80, 0});
    Engine::StepFrames(1);
    EXPECT_EQ(std::count(g_journal.begin(), g_journal.end(), "Box.Drag"), 1);
    EXPECT_EQ(std::count(g_journal.begin(), g_journal.end(), "Box.EndDrag"), 0);

    // Dragging, then destroyed: the next touch elsewhere works normally.
    box->sceneObject().GetComponent<Listener>()->SetEnabled(true);
    Touch(0, PointerPhase::Began, centre);
    Engine::StepFrames(1);
    Touch(0, PointerPhase::Moved, centre + Vector2{40, 0}, {40, 0});
    Engine::StepFrames(1);
    // Destroyed while it is the target of a running drag, so the move and the release that follow
    // have to be handled without it.
    Destroy(&box->sceneObject());
    Touch(0, PointerPhase::Moved, centre + Vector2{60, 0}, {20, 0});
    Engine::StepFrames(1);
    Touch(0, PointerPhase::Ended, centre + Vector2{60, 0});
    Engine::StepFrames(1);
    // Drops what the broken-off gesture wrote, so that the comparison covers only the tap on
    // "Other" at x = 1460.
    g_journal.clear();
    Tap(centre + Vector2{500, 0});
    EXPECT_EQ(g_journal,
              (std::vector<std::string>{"Other.Enter", "Other.Down", "Other.Up", "Other.Click", "Other.Exit"}));
}

TEST_F(EventFixture, EnterAndExitFollowThePointerAcrossNestedObjects) {
    auto* outer = MakeGraphic(canvas->sceneObject(), "Outer", {600, 600});
    outer->sceneObject().AddComponent<Listener>();
    auto* inner = MakeGraphic(outer->sceneObject(), "Inner", {100, 100});
    inner->sceneObject().AddComponent<Listener>();
    // Listener also takes drags, so without this the move of 200 would add drag entries to the
    // journal.
    EventSystem::current().dragThreshold = 1000;
    Touch(0, PointerPhase::Began, {960, 540});
    Engine::StepFrames(1);
    // x = 1160 is outside "Inner" (910 to 1010) but still inside "Outer" (660 to 1260), so only
    // the inner object is left here.
    Touch(0, PointerPhase::Moved, {1160, 540}, {200, 0});
    Engine::StepFrames(1);
    Touch(0, PointerPhase::Ended, {1160, 540});
    Engine::StepFrames(1);
    // Down goes to the nearest handler alone, while Enter reaches both objects. Up goes to "Inner"
    // because it took the press, even though the finger has left it. There is no Click because the
    // release is over "Outer", which is left only when the finger lifts.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"Inner.Enter", "Outer.Enter", "Inner.Down", "Inner.Exit", "Inner.Up",
                                                   "Outer.Exit"}));
}

TEST_F(EventFixture, BlockerAndPointerOverQueriesAndScroll) {
    auto* list = MakeGraphic(canvas->sceneObject(), "List", {400, 400});
    list->sceneObject().AddComponent<Listener>();
    // A position and a delta. Scrolling needs no touch, and the journal shows that it does not
    // enter the object either.
    EventSystem::current().QueueScroll({{960, 540}, {0, 2}});
    Engine::StepFrames(1);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"List.Scroll2"}));

    // A full-screen blocker on a higher canvas stops everything below, painting included.
    Canvas* top = MakeCanvas("Top", 0.5f, 50);
    auto* blocker = MakeGraphic(top->sceneObject(), "Blocker");
    // Anchors at opposite corners with a zero size delta make the blocker exactly as large as its
    // canvas.
    blocker->rectTransform().SetAnchors({0, 0}, {1, 1});
    blocker->rectTransform().SetSizeDelta({0, 0});
    g_journal.clear();
    EXPECT_TRUE(EventSystem::IsScreenPointOverRaycastTarget({10, 10}));
    // The blocker has no handlers of its own. It still stops the tap, since a handler is looked
    // for among the parents of the object hit and not among the objects beneath it.
    Tap({960, 540});
    EXPECT_TRUE(g_journal.empty());

    Touch(3, PointerPhase::Began, {10, 10});
    Engine::StepFrames(1);
    // The query goes by pointer id: 3 is held down on the blocker, and 4 has never touched the
    // screen.
    EXPECT_TRUE(EventSystem::current().IsPointerOverGameObject(3));
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject(4));
    blocker->SetRaycastTarget(false);
    EXPECT_FALSE(EventSystem::IsScreenPointOverRaycastTarget({10, 10}));
    // The canvas goes off before the blocker becomes a target again, so the last check can only
    // fail to hit because of the canvas.
    top->SetEnabled(false);
    blocker->SetRaycastTarget(true);
    EXPECT_FALSE(EventSystem::IsScreenPointOverRaycastTarget({10, 10})) << "a canvas switched off is not hit";
}

TEST_F(EventFixture, WithMultiTouchOffASecondFingerIsIgnored) {
    auto* a = MakeGraphic(canvas->sceneObject(), "A", {200, 200}, {-400, 0});
    a->sceneObject().AddComponent<Listener>();
    auto* b = MakeGraphic(canvas->sceneObject(), "B", {200, 200}, {400, 0});
    b->sceneObject().AddComponent<Listener>();
    EventSystem::current().multiTouchEnabled = false;
    // Both fingers land in the same frame, so the order of the queue decides that finger 0 is the
    // one that counts.
    Touch(0, PointerPhase::Began, {560, 540});
    Touch(1, PointerPhase::Began, {1360, 540});
    Engine::StepFrames(1);
    // The ignored finger lifts first and must not end the press that finger 0 still holds on "A".
    Touch(1, PointerPhase::Ended, {1360, 540});
    Touch(0, PointerPhase::Ended, {560, 540});
    Engine::StepFrames(1);
    // rfind with position 0 is a prefix test, so no event of any kind may have reached "B".
    EXPECT_EQ(std::count_if(g_journal.begin(), g_journal.end(), [](auto& l) { return l.rfind("B.", 0) == 0; }), 0);
    EXPECT_EQ(std::count(g_journal.begin(), g_journal.end(), "A.Click"), 1);
}
