/*
 * Starts the app at its first scene, lets the splash give way to the main menu and then raises a
 * push message through a double. The double has to be installed before the scene loads, because
 * the splash is what attaches the listeners. The message counts as shown when its title and body
 * appear in the log.
 */
#include "app/BuildList.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/device/LocalNotifications.h"
#include "platform/device/PushMessaging.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Platform;

// The splash starts the push listeners on an object that outlives it.
TEST(SplashPush, AMessageAfterTheSplashHasGoneIsStillShown) {
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS"); // shown notifications are logged
    LocalNotifications::ResetForTest();
    auto push = std::make_shared<PushMessagingDouble>();
    PushMessaging::SetForTest(push);
    AudioMixer::Init(AudioMode::Silent);
    App::RegisterScenes();
    SceneManager::LoadScene(0);
    Engine::Step(3);
    ASSERT_EQ(SceneManager::GetActiveScene()->Name(), "MainMenu");
    LogCapture log;
    push->RaiseMessage({PushNotification{"Hello", "from the server"}, {}});
    Engine::Step(0.1);
    // Showing may still be under way after the step, so it is waited for before the log is read.
    LocalNotifications::WaitForPending();
    EXPECT_TRUE(log.Contains("Hello - from the server"));
    // The engine is reset while the double is still installed; the messaging service is put back
    // after that.
    Engine::Reset();
    PushMessaging::SetForTest(nullptr);
    LocalNotifications::ResetForTest();
}
