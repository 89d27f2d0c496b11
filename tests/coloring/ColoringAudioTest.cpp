/*
 * Runs the coloring page's sound components against the silent audio backend and judges them by
 * the plays it records. Each test builds a few scene objects, sets the parents' switches in
 * SoundSessionState, then sends the page-end signal or presses the music button and steps the
 * engine's clock. The switches are static, so the fixture puts them back after each test. Objects
 * stay inactive while their fields are filled, because activation wakes the components that read
 * them.
 */
#include "coloring/Audio/ColoringMusicPlayer.h"
#include "coloring/Audio/ColoringSoundPlayer.h"
#include "coloring/Audio/CompleteSound.h"
#include "coloring/Audio/ImageSwitcher.h"
#include "parental/SoundSessionState.h"
#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

using namespace Platform;
using namespace Coloring1::Paintingzone;
using Coloring1::PaintingZone::SignalEvents::GameAutomaticEndingSignal;
using Coloring1::ParentalZone::SoundSessionState;

namespace {

struct ColoringAudioTest : testing::Test {
    void SetUp() override { AudioMixer::Init(AudioMode::Silent); }
    // The switches outlive a test, so one that turned a sound off would otherwise silence the
    // tests after it.
    void TearDown() override {
        SoundSessionState::IsBackgroundSoundsOn = true;
        SoundSessionState::IsUISoundsOn = true;
        Engine::Reset();
    }

    // Counts each recorded start of the clip, also those that have ended. A test for "once" can
    // therefore step past the clip's end and still expect 1.
    static int Plays(const std::string& clip) {
        const auto& played = AudioMixer::Silent()->Played();
        return static_cast<int>(
            std::count_if(played.begin(), played.end(), [&](const auto& p) { return p.clip == clip; }));
    }

    static ColoringSoundPlayer* MakeSounds() {
        auto* object = SceneObject::Create("Coloring Sounds");
        object->SetActive(false);
        object->AddComponent<AudioSource>();
        auto* sounds = object->AddComponent<ColoringSoundPlayer>();
        // The tests depend on this length: a tap is dropped during the win's one second and heard
        // after a step of 1.2 seconds.
        sounds->_completedSound = AudioClip::Silent("win", 1.0f);
        sounds->_brushSound = AudioClip::Silent("brush", 0.2f);
        sounds->_UISound = AudioClip::Silent("tap", 0.2f);
        object->SetActive(true);
        return sounds;
    }

    struct Music {
        ColoringMusicPlayer* player;
        AudioSource* source;
        SceneObject* off;
        ImageSwitcher* switcher;
        // One press makes both calls, since the tests check the volume and the off picture after
        // it.
        void Press() {
            player->SwitchVolume();
            switcher->SwitchImage();
        }
    };
    // Without a name the player gets a ready clip, so playback can be checked straight after the
    // first frame. With a name the song has to be loaded first, and callers must wait for it.
    static Music MakeMusic(const char* songName = nullptr) {
        auto* object = SceneObject::Create("Zone");
        object->SetActive(false);
        auto* source = SceneObject::Create("Music", object)->AddComponent<AudioSource>();
        auto* player = object->AddComponent<ColoringMusicPlayer>();
        if (songName) {
            player->_musicSongNames = {songName};
        } else {
            player->_musicSongs = {AudioClip::Silent("coloring_loop", 30)};
        }
        player->_musicPlayer = source;
        auto* button = SceneObject::Create("Music Button", object);
        auto* off = SceneObject::Create("Off", button);
        auto* switcher = button->AddComponent<ImageSwitcher>();
        switcher->_offImage = off;
        object->SetActive(true);
        Engine::StepFrames(1); // Start
        return {player, source, off, switcher};
    }
};

} // namespace

TEST_F(ColoringAudioTest, ButtonSoundsFollowTheSoundSwitchTheWinSoundDoesNot) {
    auto* sounds = MakeSounds();
    SoundSessionState::IsUISoundsOn = false;
    sounds->PlayTapSound();
    sounds->PlayBrushSound();
    EXPECT_EQ(Plays("tap") + Plays("brush"), 0) << "game sounds are off";

    ::Messaging::Signals::Get<GameAutomaticEndingSignal>().Dispatch();
    EXPECT_EQ(Plays("win"), 1) << "the win plays regardless";

    SoundSessionState::IsUISoundsOn = true;
    sounds->PlayTapSound();
    // The count covers the whole test, so 0 here also confirms that the tap made with the switch
    // off was not kept for later.
    EXPECT_EQ(Plays("tap"), 0) << "dropped while the win still sounds, which is not cut off";
    Engine::Step(1.2);
    sounds->PlayTapSound();
    EXPECT_EQ(Plays("tap"), 1);
}

TEST_F(ColoringAudioTest, JinglePlaysOnceWhenThePageEnds) {
    auto* object = SceneObject::Create("Zone");
    object->SetActive(false);
    auto* source = SceneObject::Create("Complete Jingle", object)->AddComponent<AudioSource>();
    source->SetClip(AudioClip::Silent("complete_jingle", 2));
    // The clip is already in place, so the disabled source is what keeps the jingle quiet until
    // the signal.
    source->SetEnabled(false);
    object->AddComponent<CompleteSound>()->_audioSource = source;
    object->SetActive(true);
    Engine::StepFrames(2);
    EXPECT_EQ(Plays("complete_jingle"), 0) << "waits for the page's end";

    // Switched off before the signal to show that the jingle, like the win sound, does not follow
    // this switch.
    SoundSessionState::IsUISoundsOn = false;
    ::Messaging::Signals::Get<GameAutomaticEndingSignal>().Dispatch();
    EXPECT_EQ(Plays("complete_jingle"), 1);
    EXPECT_FALSE(source->Loop());
    // Three seconds outlast the two-second clip, leaving time for a second start to show up in the
    // count.
    Engine::Step(3);
    EXPECT_EQ(Plays("complete_jingle"), 1) << "once";
}

TEST_F(ColoringAudioTest, MusicFadesInAndTwoMutePressesRestoreFullVolumeAtOnce) {
    Music music = MakeMusic();
    EXPECT_TRUE(music.source->IsPlaying());
    EXPECT_TRUE(music.source->Loop());
    EXPECT_LT(music.source->Volume(), 0.1f) << "fades in";
    EXPECT_FALSE(music.off->ActiveSelf());
    // Lands inside the fade. The bounds are wide on purpose: they require a volume between start
    // and end, not a certain curve.
    Engine::Step(0.75);
    float halfway = music.source->Volume();
    EXPECT_GT(halfway, 0.1f);
    EXPECT_LT(halfway, 1.0f);

    music.Press();
    EXPECT_FLOAT_EQ(music.source->Volume(), 0);
    EXPECT_TRUE(music.off->ActiveSelf());
    // A fade still running would have lifted the volume again by now, as 0.75 seconds were enough
    // to pass 0.1 above.
    Engine::Step(1.0);
    EXPECT_FLOAT_EQ(music.source->Volume(), 0) << "the fade was stopped";

    music.Press();
    EXPECT_FLOAT_EQ(music.source->Volume(), 1) << "full volume, no fade";
    EXPECT_FALSE(music.off->ActiveSelf());
    // Muting by stopping the source and starting it again would have recorded a second play.
    EXPECT_EQ(Plays("coloring_loop"), 1) << "the song went on under the mute";
}

TEST_F(ColoringAudioTest, WithTheMusicSwitchOffThePageStartsSilentAndOnePressTurnsItOn) {
    // Has to come before MakeMusic, which steps the frame in which the player starts.
    SoundSessionState::IsBackgroundSoundsOn = false;
    Music music = MakeMusic();
    Engine::Step(2);
    EXPECT_FALSE(music.source->IsPlaying());
    EXPECT_EQ(Plays("coloring_loop"), 0);
    EXPECT_TRUE(music.player->IsMute());
    EXPECT_TRUE(music.off->ActiveSelf()) << "the button shows the music off";

    // Nothing has played yet, so this press must start the source as well as give it full volume.
    // The next one brings the volume back to 0.
    music.Press();
    EXPECT_TRUE(music.source->IsPlaying());
    EXPECT_FLOAT_EQ(music.source->Volume(), 1);
    EXPECT_FALSE(music.off->ActiveSelf());
    music.Press();
    EXPECT_FLOAT_EQ(music.source->Volume(), 0);
    EXPECT_TRUE(music.off->ActiveSelf());
}

// The shipped loop, decoded on a worker: steps frames until it plays or about four seconds have passed.
static bool PlaysSoon(AudioSource* source) {
    // The sleep gives the worker real time, which stepping frames alone would not, and the frame
    // lets the player notice the finished song. The limit is a number of rounds, so a busy machine
    // may wait longer than 2000 x 2 ms.
    for (int i = 0; i < 2000 && !source->IsPlaying(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Engine::StepFrames(1);
    }
    return source->IsPlaying();
}

TEST_F(ColoringAudioTest, ASongByNameStartsWhenDecodedAndAMutedPageWaitsForThePress) {
    Music music = MakeMusic("music/coloring_loop");
    EXPECT_FALSE(music.source->IsPlaying()) << "the frame that builds the page does not wait for the song";
    // An assert, because the lines below read the source's clip and the start of its fade.
    ASSERT_TRUE(PlaysSoon(music.source));
    EXPECT_EQ(music.source->Clip()->name(), "music/coloring_loop");
    EXPECT_LT(music.source->Volume(), 0.1f) << "fades in from the moment it is ready";

    SoundSessionState::IsBackgroundSoundsOn = false;
    // Uses the song that the first zone has already had decoded, so silence here comes from the
    // switch and not from a slow load.
    Music muted = MakeMusic("music/coloring_loop");
    Engine::Step(0.5);
    EXPECT_FALSE(muted.source->IsPlaying()) << "decoded already, but the parents switched the music off";
    muted.Press();
    EXPECT_TRUE(muted.source->IsPlaying());
    EXPECT_FLOAT_EQ(muted.source->Volume(), 1);
}
