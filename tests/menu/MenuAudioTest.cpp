// The menu's music follows the parents' music switch; its sounds answer every swipe and choice.

#include "audio/MusicPlayer.h"
#include "audio/main/SoundPlayer.h"
#include "menu/MainMenu/Scroll/ScrollComponentClickHandler.h"
#include "parental/SoundSessionState.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

using namespace Platform;
using Coloring1::Common::Audio::MusicPlayer;
using Coloring1::Menu::MainMenu::Scroll::ScrollComponentClickHandler;
using Coloring1::ParentalZone::SoundSessionState;

namespace {

// Sets the static music switch for one test. The destructor turns it back on even when an ASSERT
// leaves the test early; it restores true, not the value found before.
struct MusicSwitch {
    explicit MusicSwitch(bool on) { SoundSessionState::IsBackgroundSoundsOn = on; }
    ~MusicSwitch() { SoundSessionState::IsBackgroundSoundsOn = true; }
};

AudioSource* AddMusic() {
    auto* object = SceneObject::Create("Music");
    object->SetActive(false); // as a scene builder does: fields first, then the object wakes up
    auto* source = object->AddComponent<AudioSource>();
    // The song is given as a ready clip, so playback can start within SetActive, with no decoding
    // to wait for.
    object->AddComponent<MusicPlayer>()->_musicSongs = {AudioClip::Silent("menu_loop", 30)};
    object->SetActive(true);
    return source;
}

} // namespace

TEST(MenuMusic, FadesInAtTheStartAndOutWhenACategoryIsChosen) {
    MusicSwitch on(true);
    auto* source = AddMusic();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->Loop());
    // Playback begins at volume 0 in the same call that wakes the object. The fade needs engine
    // time, and 1.6 s is enough to bring it to full volume.
    EXPECT_FLOAT_EQ(source->Volume(), 0);
    Engine::Step(1.6);
    EXPECT_FLOAT_EQ(source->Volume(), 1);

    ScrollComponentClickHandler::OnSceneTransition.Invoke();
    // After 0.75 s the fade-out is more than half done but still audible. A second later it has
    // ended and the source is stopped, not merely silent.
    Engine::Step(0.75);
    EXPECT_GT(source->Volume(), 0);
    EXPECT_LT(source->Volume(), 0.5f);
    Engine::Step(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST(MenuMusic, WithTheMusicSwitchedOffTheMenuIsSilentAndTheChoiceLeavesTheSourceAlone) {
    MusicSwitch off(false);
    auto* source = AddMusic();
    EXPECT_FALSE(source->IsPlaying());
    // A value that neither a finished fade-in (1) nor a finished fade-out (0) would leave, so a
    // fade started by the choice would show.
    source->SetVolume(0.7f); // whatever the scene left there
    ScrollComponentClickHandler::OnSceneTransition.Invoke();
    Engine::Step(2);
    EXPECT_FLOAT_EQ(source->Volume(), 0.7f);
    EXPECT_TRUE(AudioMixer::Silent()->Played().empty());
}

TEST(MenuSounds, ASwipeRestartsTheSwipeSoundAndAChoicePlaysTheChoiceSound) {
    auto* object = SceneObject::Create("Sounds");
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    auto* player = object->AddComponent<Coloring1::Main::Audio::SoundPlayer>();
    player->_swipeSound = AudioClip::Silent("swipe", 1);
    player->_choiceSound = AudioClip::Silent("choice", 1);
    object->SetActive(true);

    ScrollComponentClickHandler::OnSwipe.Invoke(-1);
    // Lets the one second clip play half way, so the restart shows as a jump of the time from
    // about 0.5 back to the beginning. The second swipe goes the other way: the direction does not
    // change the sound.
    Engine::Step(0.5);
    EXPECT_GT(source->Time(), 0.4f);
    ScrollComponentClickHandler::OnSwipe.Invoke(1);
    EXPECT_LT(source->Time(), 0.05f) << "from its beginning, though it still played";
    ScrollComponentClickHandler::OnSceneTransition.Invoke();
    // Refers to the mixer's live list, so the swipe made further down appears in it as the fourth
    // entry without asking again.
    const auto& played = AudioMixer::Silent()->Played();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].clip, "swipe");
    EXPECT_EQ(played[1].clip, "swipe");
    EXPECT_EQ(played[2].clip, "choice");

    SoundSessionState::IsUISoundsOn = false;
    ScrollComponentClickHandler::OnSwipe.Invoke(1);
    // Switched back before the check, because the static switch would otherwise stay off for the
    // tests that follow.
    SoundSessionState::IsUISoundsOn = true;
    EXPECT_EQ(played.size(), 4u) << "the menu's own sounds do not follow the sound switch";
}

TEST(MenuMusic, ASongByNameIsDecodedOffTheFrameOnceAndKeptForTheNextMenu) {
    MusicSwitch on(true);
    // Gives the player a song name instead of a clip, so it has to fetch the song itself after
    // waking up.
    auto add = [] {
        auto* object = SceneObject::Create("Music");
        object->SetActive(false);
        auto* source = object->AddComponent<AudioSource>();
        object->AddComponent<MusicPlayer>()->_musicSongNames = {"music/menu_loop"};
        object->SetActive(true);
        return source;
    };
    auto* first = add();
    EXPECT_FALSE(first->IsPlaying()) << "the frame that builds the menu does not wait for the song";
    // Decoding runs in real time beside the frames, and stepping the engine alone could use up the
    // frames too early. The sleeps give it at least 2000 * 2 ms = 4 s, and the loop ends as soon
    // as the song plays.
    for (int i = 0; i < 2000 && !first->IsPlaying(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Engine::StepFrames(1);
    }
    ASSERT_TRUE(first->IsPlaying());
    EXPECT_EQ(first->Clip()->name(), "music/menu_loop");
    EXPECT_GT(first->Clip()->length(), 1.0f);
    EXPECT_TRUE(first->Loop());

    auto* second = add();
    // Checked without a frame in between: the second player finds the song already decoded. Both
    // sources then share the very same clip, not two equal ones.
    EXPECT_TRUE(second->IsPlaying()) << "decoded once, the next menu starts it at once";
    EXPECT_EQ(second->Clip(), first->Clip());
}

TEST(MenuMusic, ASongNoPlayerHoldsIsReleasedWhenTheNextScreenAsksForAnother) {
    MusicSwitch on(true);
    // Starts a song by name, waits until it plays, and returns the object with a way to watch its
    // clip.
    auto play = [](const std::string& song) {
        auto* object = SceneObject::Create("Music");
        object->SetActive(false);
        auto* source = object->AddComponent<AudioSource>();
        object->AddComponent<MusicPlayer>()->_musicSongNames = {song};
        object->SetActive(true);
        for (int i = 0; i < 2000 && !source->IsPlaying(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Engine::StepFrames(1);
        }
        EXPECT_TRUE(source->IsPlaying()) << song;
        // A weak pointer, so that the test does not itself keep the song alive and spoil the
        // checks on what is released.
        return std::make_pair(object, std::weak_ptr<const AudioClip>(source->Clip()));
    };
    auto [menu, menuSong] = play("music/menu_loop");
    auto [page, pageSong] = play("music/coloring_loop");
    // Removes the only player of the second song, and the frame after it lets the removal take
    // effect. The menu's player is left running, so its song still has a holder when the third one
    // is asked for.
    Destroy(page);
    Engine::StepFrames(1);
    auto [water, waterSong] = play("music/water_loop");
    EXPECT_TRUE(pageSong.expired()) << "held by nothing, it went when another song was decoded";
    EXPECT_FALSE(menuSong.expired()) << "a song still playing is kept";
    EXPECT_FALSE(waterSong.expired());
}

TEST(MenuMusic, ASongArrivingAfterTheChoiceStaysSilent) {
    MusicSwitch on(true);
    auto* object = SceneObject::Create("Music");
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    object->AddComponent<MusicPlayer>()->_musicSongNames = {"music/coloring_loop"};
    object->SetActive(true);
    // The choice is announced before any frame has run, while the song is still on its way. The
    // player has to remember it and not start the song on arrival.
    ScrollComponentClickHandler::OnSceneTransition.Invoke();
    // Waits the full 600 * 2 ms = 1.2 s with no early end, because the expected result is that
    // nothing happens. The song needs time to arrive for the check to mean something.
    for (int i = 0; i < 600; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Engine::StepFrames(1);
    }
    EXPECT_FALSE(source->IsPlaying());
}
