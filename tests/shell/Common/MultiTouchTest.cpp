/*
 * Checks that adding the component is enough to turn the event system's multi-touch flag off,
 * without a frame being stepped.
 */
#include "shell/Common/MultiTouch.h"

#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

TEST(MultiTouch, SwitchesMultiTouchOffWhenCreated) {
    EXPECT_TRUE(Platform::UI::EventSystem::current().multiTouchEnabled);
    Platform::SceneObject::Create("Input")->AddComponent<Coloring1::Common::MultiTouch>();
    EXPECT_FALSE(Platform::UI::EventSystem::current().multiTouchEnabled);
}
