/*
 * Tests a full-screen image that blocks touches by becoming a raycast target above the other
 * controls. Two global events switch it, and the blocker subscribes to them when enabled and
 * unsubscribes when disabled. Simulated taps and the button's click count show which touches got
 * through.
 */
#include "shell/Touch/ImageTouchSwitcher.h"

#include "platform/core/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

using namespace UiTest;

namespace {

Event<> g_blockTouches;
Event<> g_allowTouches;

// A blocker in the way the scenes derive one: it listens while enabled.
class TestBlocker : public Coloring1::Common::Touch::ImageTouchSwitcher {
public:
    int added = 0;
    int removed = 0;

protected:
    void AddListener() override {
        ++added;
        g_blockTouches.AddListener(Self(), &ImageTouchSwitcher::DisableTouch);
        g_allowTouches.AddListener(Self(), &ImageTouchSwitcher::EnableTouch);
    }
    // Has to mirror AddListener with the same targets and methods, because the events are global
    // and outlast the component.
    void RemoveListener() override {
        ++removed;
        g_blockTouches.RemoveListener(Self(), &ImageTouchSwitcher::DisableTouch);
        g_allowTouches.RemoveListener(Self(), &ImageTouchSwitcher::EnableTouch);
    }

private:
    // Event deduces the target type from the member function's class.
    ImageTouchSwitcher* Self() { return this; }
};

} // namespace

TEST(ImageTouchSwitcher, TheBlockerSwallowsEveryTouchUntilItLetsThemThrough) {
    SetScreen(1920, 1080);
    Canvas* canvas = MakeCanvas();
    auto* buttonImage = MakeGraphic(canvas->sceneObject(), "Button", {300, 300});
    auto* button = buttonImage->sceneObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    // Made after the button under the same canvas, so it lies on top and is hit first.
    auto* blockerImage = MakeGraphic(canvas->sceneObject(), "Blocker");
    // Corner anchors with a zero size delta stretch the image over the whole canvas, so it covers
    // the tap at (5, 5) as well as the button in the middle.
    blockerImage->rectTransform().SetAnchors({0, 0}, {1, 1});
    blockerImage->rectTransform().SetSizeDelta({});
    blockerImage->SetRaycastTarget(false);
    auto* blocker = blockerImage->sceneObject().AddComponent<TestBlocker>();
    EXPECT_EQ(blocker->added, 1);

    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
    g_blockTouches.Invoke();
    Tap({960, 540});
    Tap({5, 5});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(EventSystem::IsScreenPointOverRaycastTarget({5, 5})) << "painting asks this";
    g_allowTouches.Invoke();
    Tap({960, 540});
    EXPECT_EQ(clicks, 2);

    blocker->SetEnabled(false);
    EXPECT_EQ(blocker->removed, 1);
    g_blockTouches.Invoke();
    Tap({960, 540});
    EXPECT_EQ(clicks, 3) << "a disabled blocker no longer listens";
}
