#include "scenes/SplashScene.h"

#include "scenes/SceneKit.h"

#include "menu/MoreApps/SessionCounter.h"
#include "notify/FirebaseInvoker.h"
#include "notify/FirebaseMessage.h"
#include "notify/LogEvents.h"
#include "notify/NotificationChecker.h"
#include "server/ChildDataSender.h"
#include "server/DeviceInfoSender.h"
#include "shell/SceneFlow/MainMenuOpener.h"
#include "shell/SceneFlow/ScreenOrientationSetter.h"

#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TransformTweens.h"

namespace Scenes {

using namespace Platform;

namespace {

// The logo pops in with a little overshoot, then holds still: a still screen costs no drawing while the
// app starts behind it.
class LogoEntrance : public Component {
protected:
    void Start() override {
        transform().SetLocalScale({0.6f, 0.6f, 1});
        TransformTweens::Scale(transform(), 1.0f, 0.35f).SetEase(Ease::OutBack);
    }
};

} // namespace

void BuildSplash(Scene&) {
    AddMainCamera(Color::FromBytes(255, 244, 214));
    if (auto* background = AddPicture("Background", "background_splash", {0, 0, 0}, 0)) {
        background->sceneObject().AddComponent<CoverScreen>();
    }
    if (auto* logo = AddPicture("Logo", "logo", {0, 0.4f, 0}, 10)) {
        logo->sceneObject().AddComponent<LogoEntrance>();
    }

    auto* flow = SceneObject::Create("Scene Flow");
    flow->AddComponent<Coloring1::Common::ScreenOrientationSetter>();
    flow->AddComponent<Coloring1::Common::MainMenuOpener>()->_duration = 2;
    // A session is one start of the app.
    flow->AddComponent<Coloring1::Menu::MainMenu::MoreApps::SessionCounter>();

    // Start-up services: they start here and finish on their own after the splash is gone.
    auto* services = SceneObject::Create("Start-up Services");
    services->AddComponent<Corvelle::Utils::LogUtils::LogEvents>(); // first: the client starts before others log
    services->AddComponent<Corvelle::Server::DeviceInfoSender>();
    services->AddComponent<Corvelle::Server::ChildDataSender>();

    // Push messages arrive for the whole run: their listeners live on an object no scene change unloads.
    auto* push = SceneObject::Create("Push Notifications");
    auto* invoker = push->AddComponent<Corvelle::Notifications::FirebaseInvoker>();
    push->AddComponent<Corvelle::Notifications::FirebaseMessage>()->_firebaseInvoker = invoker;
    push->AddComponent<Corvelle::Notifications::NotificationChecker>();
    DontDestroyOnLoad(push);
}

} // namespace Scenes
