/*
 * Runs the pool of one-shot sources, the volume fades, the sound player and the voice library on
 * real scene objects. Time passes only where a test calls Engine::Step or loads a scene, so the
 * order and size of the steps decide which clips and fades have ended. Results are read from the
 * sources, from the names of child objects, or from the silent mixer's record of what was played.
 * The last test also drives scene changes and the unloading of assets, since these decide how long
 * a voice lives.
 */
#include "audio/AudioPooling.h"
#include "audio/AudioSourceExtension.h"
#include "audio/SoundPlayer.h"
#include "audio/VoiceLibrary.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Platform;
using Coloring1::Common::Audio::AudioPooling;
using Coloring1::Common::Extensions::Audio::AudioSourceExtension;

namespace {

// The pool names a source's object after its clip while it plays and "Empty" once idle, so the
// child names show the state of every source in order.
std::vector<std::string> ChildNames(const SceneObject& object) {
    std::vector<std::string> names;
    for (auto* child : object.Children()) {
        names.push_back(child->Name());
    }
    return names;
}

// Counts the listener hooks, to show that enabling and disabling the object calls them once.
class Player : public Coloring::Common::Audio::SoundPlayer {
public:
    int added = 0;
    int removed = 0;

protected:
    void AddListener() override { ++added; }
    void RemoveListener() override { ++removed; }
};

} // namespace

TEST(AudioPooling, OverlappingOneShotsGrowThePoolOnceAndComeBackAsEmpty) {
    auto* pooling = SceneObject::Create("Sounds")->AddComponent<AudioPooling>();
    EXPECT_EQ(pooling->IdleCount(), 3u);
    // Four sounds for three idle sources: the fourth forces the pool to create one more.
    for (const char* name : {"tap", "star", "pop", "swipe"}) {
        pooling->PlaySoundOneShot(AudioClip::Silent(name, 0.3f));
    }
    EXPECT_EQ(ChildNames(pooling->sceneObject()), (std::vector<std::string>{"tap", "star", "pop", "swipe"}));
    EXPECT_EQ(pooling->IdleCount(), 0u);

    // 0.5 s outlasts the 0.3 s clips, so all four sources return, the added one included.
    Engine::Step(0.5);
    EXPECT_EQ(pooling->IdleCount(), 4u);
    EXPECT_EQ(ChildNames(pooling->sceneObject()), std::vector<std::string>(4, "Empty"));

    pooling->PlaySoundOneShot(AudioClip::Silent("again", 0.3f));
    EXPECT_EQ(pooling->sceneObject().ChildCount(), 4) << "no new source once the pool has grown";
}

TEST(AudioSourceExtension, VolumeChangesAndSmoothStops) {
    auto* source = SceneObject::Create("Music")->AddComponent<AudioSource>();
    AudioSourceExtension::ChangeSoundSharply(*source, AudioClip::Silent("menu", 10), true);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->Loop());

    // With the volume already at the target there is nothing to animate, and the returned handle
    // is inactive from the start.
    EXPECT_FALSE(AudioSourceExtension::ChangeVolume(*source, 1.0f, 1.0f).IsActive()) << "already at 1";
    auto fade = AudioSourceExtension::ChangeVolume(*source, 0.2f, 0.5f);
    EXPECT_TRUE(fade.IsActive());
    Engine::Step(0.6);
    EXPECT_FLOAT_EQ(source->Volume(), 0.2f);
    EXPECT_FALSE(fade.IsActive()) << "the fade disposed of itself";

    int calls = 0;
    AudioSourceExtension::StopSoundSmoothly(*source, 0.5f, [&] { ++calls; });
    // The steps fall on both sides of the 0.5 s fade: at 0.25 s the source still plays, and at 0.6
    // s it has stopped and reported once.
    Engine::Step(0.25);
    EXPECT_TRUE(source->IsPlaying());
    Engine::Step(0.35);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(source->IsPlaying());

    source->SetVolume(0);
    source->Play();
    // No engine step follows, so the callback must run inside the call itself: calls is already 2
    // on the next line.
    EXPECT_FALSE(AudioSourceExtension::StopSoundSmoothly(*source, 1.0f, [&] { ++calls; }).IsActive());
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(source->IsPlaying()) << "a silent source stops at once";
}

TEST(SoundPlayer, SecondSoundWhilePlayingIsDroppedAndHooksFollowEnabling) {
    auto* object = SceneObject::Create("Player");
    // The object is assembled while inactive, so the player finds its AudioSource in place when
    // SetActive(true) enables it and the hook runs.
    object->SetActive(false);
    object->AddComponent<AudioSource>();
    auto* player = object->AddComponent<Player>();
    object->SetActive(true);
    EXPECT_EQ(player->added, 1);

    player->PlaySound(AudioClip::Silent("first", 1.0f));
    player->PlaySound(AudioClip::Silent("second", 1.0f));
    // The first clip lasts 1.0 s. After 1.1 s the source is free again and takes "third", while
    // "second" was dropped rather than queued, as the record below shows.
    Engine::Step(1.1);
    player->PlaySound(AudioClip::Silent("third", 1.0f));
    std::vector<std::string> played;
    for (auto& record : AudioMixer::Silent()->Played()) {
        played.push_back(record.clip);
    }
    EXPECT_EQ(played, (std::vector<std::string>{"first", "third"}));
    object->SetActive(false);
    EXPECT_EQ(player->removed, 1);
}

// A voice is held by the screen that loaded it: after a change of screen and the cleaning that follows, the
// voices of the page left behind are released (a run through many pages does not keep them all), and the
// next page that asks loads them again.
TEST(VoiceLibrary, TheVoicesOfAScreenLeftBehindAreReleased) {
    using Coloring1::Common::Audio::VoiceLibrary;
    AudioMixer::Silent(); // installs the clip loader
    // A weak pointer watches the clip without keeping it alive; a shared one would hold the voice
    // itself and the test could not see it released.
    std::weak_ptr<AudioClip> spoken;
    SceneManager::SetBuildList({"Scenes/Page.scene", "Scenes/Menu.scene"});
    SceneManager::RegisterScene("Scenes/Page.scene", [&spoken](Scene&) { spoken = VoiceLibrary::Get("color_red"); });
    SceneManager::RegisterScene("Scenes/Menu.scene", [](Scene&) {});

    SceneManager::LoadScene("Page");
    ASSERT_FALSE(spoken.expired());
    EXPECT_EQ(VoiceLibrary::Get("color_red"), spoken.lock()) << "found again while its screen lives";

    SceneManager::LoadScene("Menu");
    // Release is checked after both steps, the change of scene and this cleaning; the test says
    // nothing about the moment between them.
    Resources::UnloadUnusedAssets();
    EXPECT_TRUE(spoken.expired());
    auto again = VoiceLibrary::Get("color_red");
    ASSERT_TRUE(again);
    EXPECT_GT(again->length(), 0.1f);
}
