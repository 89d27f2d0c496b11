/*
 * Exercises clip loading, source playback and the mixer by stepping the engine by hand and reading
 * back state. Clips come from small WAV files written into the persistent data folder, or from
 * AudioClip::Silent, which takes just a name and a length. Engine::Step moves playback on by a
 * given number of seconds, so the expected positions and endings follow from adding up the steps.
 * What reached the mixer is read from the silent backend: its list of started clips, its active
 * voices and its master volume.
 */
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

using namespace Platform;

namespace {

// A mono 16-bit PCM WAV of `seconds` of a quiet tone.
std::filesystem::path WriteWav(const std::string& name, float seconds, int rate = 22050) {
    auto path = Paths::PersistentDataPath() / (name + ".wav");
    // The cast drops a fraction of a sample; half a second at 22050 gives 11025 samples and so
    // 22050 data bytes.
    auto samples = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
    std::uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // Both helpers write the integer's bytes as they lie in memory, which matches WAV's
    // little-endian fields on a little-endian host.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first eight bytes: 36 bytes of remaining header plus the
    // samples, so 22086 for half a second.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // A 16-byte format block follows: PCM, one channel, the rate, bytes per second, bytes per
    // frame, bits per sample. The last three must agree with the 16-bit mono samples below.
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // The sign flips every 20 samples, giving a square wave. The cast keeps the bit pattern of
        // a negative sample, so -800 is stored as 0xFCE0.
        u16(static_cast<std::uint16_t>((i / 20) % 2 ? 800 : -800));
    }
    return path;
}

AudioSource* MakeSource() {
    return SceneObject::Create("Speaker")->AddComponent<AudioSource>();
}

} // namespace

TEST(Audio, WavClipKnowsItsLengthAndDamagedFilesAreSilent) {
    auto clip = AudioClip::Load(WriteWav("tone", 0.5f));
    EXPECT_FALSE(clip->IsEmpty());
    EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
    EXPECT_EQ(clip->name(), "tone");

    auto broken = Paths::PersistentDataPath() / "broken.ogg";
    std::ofstream(broken, std::ios::binary) << "OggS but then nothing useful";
    // Capture starts after the good clip has loaded, so the single entry expected below belongs to
    // the damaged file.
    LogCapture log;
    auto silent = AudioClip::Load(broken);
    EXPECT_TRUE(silent->IsEmpty());
    EXPECT_EQ(silent->length(), 0);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);

    auto* source = MakeSource();
    source->SetClip(silent);
    source->Play();
    EXPECT_FALSE(source->IsPlaying()) << "an empty clip plays as silence for no time";
}

TEST(Audio, SourcePlaysOnTheFrameClockWithOneShotsOnTop) {
    auto* source = MakeSource();
    source->SetClip(AudioClip::Silent("music", 1.0f));
    source->SetLoop(false);
    source->Play();
    source->PlayOneShot(AudioClip::Silent("star", 0.2f), 0.5f);
    EXPECT_TRUE(source->IsPlaying());
    Engine::Step(0.5);
    EXPECT_NEAR(source->Time(), 0.5f, 0.02f);
    // The steps add up to 1.1 seconds, past the end of both the 1.0 second clip and the 0.2 second
    // one-shot.
    Engine::Step(0.6);
    EXPECT_FALSE(source->IsPlaying());

    source->PlayOneShot(AudioClip::Silent("pop", 0.3f));
    EXPECT_TRUE(source->IsPlaying()) << "a one-shot alone keeps the source playing";
    Engine::Step(0.35);
    EXPECT_FALSE(source->IsPlaying());

    auto& played = AudioMixer::Silent()->Played();
    // Finished sounds stay in this list, in the order they started: music, star, pop. The size is
    // asserted first because index 1 is read next.
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[1].clip, "star");
    EXPECT_FLOAT_EQ(played[1].volume, 0.5f);
}

TEST(Audio, LoopPauseVolumeAndStopOnDisable) {
    auto* source = MakeSource();
    source->SetClip(AudioClip::Silent("loop", 0.25f));
    source->SetLoop(true);
    source->SetVolume(0.8f);
    source->Play();
    // One second is four passes of the 0.25 second clip, so only looping can keep the source
    // playing.
    Engine::Step(1.0);
    EXPECT_TRUE(source->IsPlaying());
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    float at = source->Time();
    Engine::Step(0.1);
    EXPECT_FLOAT_EQ(source->Time(), at);
    source->UnPause();
    source->SetVolume(0.3f);
    EXPECT_TRUE(source->IsPlaying());

    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(AudioMixer::Silent()->ActiveVoiceCount(), 0u);
}

TEST(Audio, PlayOnEnableAndGlobalMute) {
    auto* object = SceneObject::Create("Music");
    // The object is inactive while the flag and clip are set, so that its activation below is the
    // first enable and finds both in place.
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->playOnEnable = true;
    source->SetClip(AudioClip::Silent("menu", 3.0f));
    object->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());

    AudioMixer::SetMuted(true);
    EXPECT_EQ(AudioMixer::Silent()->MasterVolume(), 0);
    AudioMixer::SetMuted(false);
    EXPECT_EQ(AudioMixer::Silent()->MasterVolume(), 1);
}

TEST(Audio, ClipsLoadByNameFromTheSoundFolderOnce) {
    auto assets = Paths::PersistentDataPath() / "assets";
    std::filesystem::create_directories(assets / "sound");
    std::filesystem::copy_file(WriteWav("tap", 0.1f), assets / "sound" / "tap.wav");
    Paths::SetAssetsOverride(assets);
    AudioMixer::Backend();
    auto first = Resources::Load<AudioClip>("tap");
    auto second = Resources::Load<AudioClip>("tap");
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_NEAR(first->length(), 0.1f, 0.01f);

    LogCapture log;
    auto missing = Resources::Load<AudioClip>("nothing-here");
    // An unknown name still yields a clip object, an empty one, plus one log entry, so callers get
    // no null here.
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->IsEmpty());
    EXPECT_EQ(log.Entries().size(), 1u);
}
