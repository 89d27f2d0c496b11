// Popups that scale open and shut, the reward ring, sound and stars of a finished figure, and the finger trail.

#include "audio/LoopScaler.h"
#include "audio/ParticleSoundPlayer.h"
#include "audio/PopupScaler.h"
#include "audio/ScreenParticles.h"
#include "audio/StarParticlesPlayer.h"

#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/testing/Robot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;
using namespace Coloring1::Utils::Particles;
using Coloring1::Utils::Popups::PopupScaler;

namespace {

// Writes down the popup's four events in the order they arrive. The listeners capture this, so the
// log must stay at its address and outlive the events the popup raises.
struct PopupLog {
    std::vector<std::string> events;
    explicit PopupLog(PopupScaler& popup) {
        popup.OnOpening.AddListener([this] { events.push_back("opening"); });
        popup.OnOpened.AddListener([this] { events.push_back("opened"); });
        popup.OnClosing.AddListener([this] { events.push_back("closing"); });
        popup.OnClosed.AddListener([this] { events.push_back("closed"); });
    }
};

// The scaler sits on the outer object and scales the child panel, so the tests read the scale from
// the panel and not from the popup's own object.
PopupScaler* MakePopup() {
    auto* object = SceneObject::Create("Popup");
    auto* panel = SceneObject::Create("Panel", object);
    auto* popup = object->AddComponent<PopupScaler>();
    popup->_popupTransform = &panel->transform();
    return popup;
}

// Raises the signal rather than calling the effects directly, so the tests also cover how they
// subscribe and unsubscribe.
void Show(Vector2 position) {
    ::Messaging::Signals::Get<ParticleShowSignal>().Dispatch(position);
}

} // namespace

TEST(PopupScaler, ASecondCloseIsIgnoredAndTheCloseReportsOnceWhenTheScaleHasEnded) {
    auto* popup = MakePopup();
    PopupLog log(*popup);
    popup->Close();
    Engine::Step(0.1);
    // This comes 0.1 s into the first close. Were it to start a new one, "closing" would be logged
    // twice.
    popup->Close();
    EXPECT_EQ(log.events, (std::vector<std::string>{"closing"}));
    // 0.5 s after the first call the close is over: one "closed", and the panel is scaled to 0.
    Engine::Step(0.4);
    EXPECT_EQ(log.events, (std::vector<std::string>{"closing", "closed"}));
    EXPECT_FALSE(popup->IsClosing());
    EXPECT_FLOAT_EQ(popup->_popupTransform->LocalScale().x, 0);
}

TEST(PopupScaler, OpenDuringACloseTakesOverAndTheCloseNeverReports) {
    auto* popup = MakePopup();
    PopupLog log(*popup);
    popup->Close();
    // Early enough to catch the panel between full size and nothing, which the two checks below
    // make sure of.
    Engine::Step(0.15);
    float halfway = popup->_popupTransform->LocalScale().x;
    EXPECT_LT(halfway, 1);
    EXPECT_GT(halfway, 0);
    popup->Open();
    EXPECT_FALSE(popup->IsClosing());
    // Opening takes more than 0.2 s and at most 0.4 s, so this step ends before it is done and the
    // next one completes it.
    Engine::Step(0.2);
    EXPECT_EQ(log.events, (std::vector<std::string>{"closing", "opening"})) << "not open before full size";
    Engine::Step(0.2);
    EXPECT_EQ(log.events, (std::vector<std::string>{"closing", "opening", "opened"}));
    EXPECT_FLOAT_EQ(popup->_popupTransform->LocalScale().x, 1);
    // A full second is longer than the rest of the interrupted close, so a leftover tween would
    // have logged "closed" by now.
    Engine::Step(1);
    EXPECT_EQ(log.events.size(), 3u) << "the interrupted close stays silent";

    // A popup destroyed mid-animation stops its tween without reporting.
    popup->Close();
    // The log is still alive here, so a late "closed" would be recorded and would replace
    // "closing" as the last event.
    Destroy(&popup->sceneObject());
    Engine::Step(1);
    EXPECT_EQ(log.events.back(), "closing");
}

TEST(Rewards, TwoQuickSignalsMakeTwoRingsTwoSoundsAndRestartTheStarsAtTheSecondPlace) {
    AudioMixer::Init(AudioMode::Silent);
    auto* effects = SceneObject::Create("Rewards");
    auto* rings = effects->AddComponent<LoopScaler>();
    // The ring needs a SpriteRenderer, since its fade is read from the alpha of that renderer's
    // colour.
    rings->_sprite = Prefab{"Ring", [](SceneObject& root) { root.AddComponent<SpriteRenderer>(); }};
    // Rings are created under the effects object, which has no other children, so its child count
    // is the number of rings.
    rings->_parent = effects;
    auto* sound = effects->AddComponent<ParticleSoundPlayer>();
    sound->_audioSource = effects->AddComponent<AudioSource>();
    sound->_clip = AudioClip::Silent("reward", 0.4f);
    // The stars get an object of their own outside the effects, which keeps them out of the ring
    // count and lets their position be checked separately.
    auto* starsObject = SceneObject::Create("Stars");
    auto* stars = starsObject->AddComponent<ParticleSystem>();
    stars->main.playOnAwake = false;
    stars->main.looping = false;
    stars->main.duration = 0.2f;
    // With no steady rate and no looping, the stars come from the burst at the start of the
    // system, so a restart is what brings a new one.
    stars->emission.rateOverTime = 0;
    stars->emission.bursts = {{0, 10, 1, 0.01f}};
    effects->AddComponent<StarParticlesPlayer>()->_particle = stars;

    Show({1, 2});
    Engine::Step(0.1);
    // The second signal arrives 0.1 s after the first, while the 0.4 s clip is still playing. Both
    // sounds must be recorded, so this player does not drop overlapping ones.
    Show({-3, 4});
    EXPECT_EQ(effects->ChildCount(), 2);
    auto* first = effects->Children()[0];
    auto* second = effects->Children()[1];
    EXPECT_FLOAT_EQ(first->transform().Position().x, 1);
    EXPECT_FLOAT_EQ(second->transform().Position().y, 4);
    EXPECT_EQ(AudioMixer::Silent()->Played().size(), 2u);
    // Rings are created per signal, but there is one star system: it moves to the latest place.
    EXPECT_FLOAT_EQ(starsObject->transform().Position().x, -3);
    EXPECT_FLOAT_EQ(starsObject->transform().Position().y, 4);
    EXPECT_TRUE(stars->isPlaying());
    EXPECT_NEAR(stars->time(), 0, 1e-6) << "the burst starts over";

    // Mid-way a ring has grown and faded part of the way; each goes when its own fade ends.
    Engine::Step(0.2);
    Vector3 scale = first->transform().LocalScale();
    EXPECT_GT(scale.x, 1);
    EXPECT_LT(scale.x, 2);
    EXPECT_LT(first->GetComponent<SpriteRenderer>()->color().a, 1);
    // A Ref reads as null once its object is destroyed, whereas the plain pointers would dangle
    // after the steps below.
    Ref<SceneObject> firstRef = first, secondRef = second;
    // Ages of the rings: 0.1 + 0.2 + 0.25 = 0.55 s for the first, past its 0.5 s, and 0.45 s for
    // the second. The next step of 0.1 s brings the second to 0.55 s as well.
    Engine::Step(0.25); // the first ring's 0.5 s are up, the second's not yet
    EXPECT_FALSE(firstRef.Get());
    EXPECT_TRUE(secondRef.Get());
    Engine::Step(0.1);
    EXPECT_FALSE(secondRef.Get());

    // Disabled, they hear nothing.
    effects->SetActive(false);
    // Disabling the effects must take the sound player off the signal; a listener still attached
    // would raise the count to 3.
    Show({0, 0});
    EXPECT_EQ(AudioMixer::Silent()->Played().size(), 2u);
}

TEST(ScreenParticles, ATouchBurstsOnceWhereItBeginsAndTheTrailEmitsOnlyWhileTheFingerMoves) {
    Testing::Robot robot(960, 540);
    auto* cameraObject = SceneObject::Create("Main Camera");
    // ScreenParticles is given no camera by the test, so the camera carries the main camera tag to
    // be found by.
    cameraObject->SetTag(Camera::MAIN_CAMERA_TAG);
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 5.4f;
    auto* object = SceneObject::Create("Screen Particles");
    object->SetActive(false); // as a scene builder makes it: set up before it wakes
    auto* trailObject = SceneObject::Create("Trail", object);
    auto* trail = trailObject->AddComponent<ParticleSystem>();
    auto* burstObject = SceneObject::Create("Burst", object);
    auto* burst = burstObject->AddComponent<ParticleSystem>();
    burst->main.playOnAwake = false;
    burst->main.looping = false;
    burst->main.duration = 0.1f;
    burst->emission.rateOverTime = 0;
    // One burst is 12 particles and nothing else feeds this system, so the particle count tells
    // how many bursts were fired.
    burst->emission.bursts = {{0, 12, 1, 0.01f}};
    auto* particles = object->AddComponent<ScreenParticles>();
    particles->_particle = trail;
    particles->_particleTransform = &trailObject->transform();
    particles->_clickParticle = burst;
    object->SetActive(true);
    // The test left the trail's emission as it was created, so it is the component that switches
    // it off on waking.
    EXPECT_FALSE(trail->emission.enabled) << "no trail before a finger moves";

    // Half of 960 by 540, the middle of the screen, which should land at world x = 0 under a
    // camera at the origin.
    robot.TouchDown({480, 270});
    robot.StepFrames(1);
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_NEAR(burstObject->transform().Position().x, 0, 1e-3) << "the screen's middle is the camera's centre";
    robot.TouchUp({480, 270});
    robot.StepFrames(3);
    // A second burst on release would make 24.
    EXPECT_EQ(burst->particleCount(), 12) << "one burst for one tap";
    EXPECT_FALSE(trail->emission.enabled);
    EXPECT_EQ(trail->particleCount(), 0) << "a tap leaves the trail off";

    robot.TouchDown({100, 100});
    robot.StepFrames(1);
    // The finger has to move after the touch: the tap above, with no move between down and up,
    // left the trail off.
    robot.TouchMove({300, 200});
    robot.StepFrames(1);
    EXPECT_TRUE(trail->emission.enabled);
    // The expected place is worked out with the same camera, so the check holds for any view size.
    Vector3 expected = camera->ScreenToWorldPoint({300, 200, 0});
    EXPECT_NEAR(trailObject->transform().Position().x, expected.x, 1e-3);
    EXPECT_NEAR(trailObject->transform().Position().y, expected.y, 1e-3);
    robot.TouchUp({300, 200});
    robot.StepFrames(1);
    EXPECT_FALSE(trail->emission.enabled);
}
