/*
 * Plays generated clips through the sound manager on a loopback device and checks fading, tracking
 * and muting. SetUp opens the device before it creates the manager, and the tests are skipped
 * where no device can be opened. The fade checks count frames of 0.02 s, so 50 frames stand for
 * one second.
 */
#include "core/audio/custom_sound_manager.h"

#include "core/core_fixture.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"

namespace core::test {
namespace {

using engine::Ref;
using engine::SoundTrack;

struct SoundTest : CoreTest {
  void SetUp() override {
    // GTEST_SKIP returns from SetUp, so manager stays null, but the test body is not run in that
    // case.
    if (!world.Get<engine::AudioDevice>().OpenLoopback(44100)) GTEST_SKIP() << "no loopback sound device";
    manager = world.CreateSceneObject("Sound")->AddComponent<CustomSoundManager>();
  }
  // Makes a mono clip at the rate of the device, with 441000 samples for 10 s, for example.
  Ref<engine::AudioClip> Clip(const char* name, float seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * 44100), 0.1f);
    return world.Adopt(engine::AudioClip::FromSamples(name, std::move(samples), 1, 44100),
                       &engine::TypeOf<engine::AudioClip>());
  }
  static engine::SoundPlayOptions Music(float volume = 1) {
    engine::SoundPlayOptions options;
    options.track = SoundTrack::Music;
    options.loop = true;
    options.volume = volume;
    return options;
  }
  CustomSoundManager* manager = nullptr;
};

TEST_F(SoundTest, InitializesAndIsTheCustomInstance) {
  EXPECT_EQ(CustomSoundManager::CustomInstance(), manager);
  EXPECT_TRUE(manager->GetInitialized());
}

// Asking for the clip that is already playing completes with an empty result and leaves its volume
// alone. A different clip starts at once while the old one fades out.
TEST_F(SoundTest, ReplacingMusicFadesTheOldOutAlongTheQuarticCurve) {
  Ref<engine::AudioClip> theme = Clip("theme", 10), battle = Clip("battle", 10);
  Ref<engine::AudioSource> old = manager->PlaySound(theme, Music(0.8f));
  auto same = manager->ReplaceMusic(theme, Music(), 2);
  ASSERT_TRUE(same.IsDone());
  EXPECT_FALSE(same.Result());
  Frames(5);
  EXPECT_FLOAT_EQ(old->GetVolume(), 0.8f);

  auto replaced = manager->ReplaceMusic(battle, Music(), 2);
  ASSERT_TRUE(replaced.IsDone());
  Ref<engine::AudioSource> now = replaced.Result();
  ASSERT_TRUE(now);
  EXPECT_TRUE(now->IsPlaying());
  Frames(50);  // 1 s: half way along ease in and out
  // The curve is symmetric, so after 1 s of 2 s the volume is half of 0.8.
  EXPECT_NEAR(old->GetVolume(), 0.4f, 0.02f);
  EXPECT_TRUE(old->IsPlaying());
  // The 50 frames that remain and one more, so that the end of the fade has been handled.
  Frames(51);
  EXPECT_FALSE(old->IsPlaying());
  EXPECT_FLOAT_EQ(old->GetVolume(), 0);
  ASSERT_EQ(manager->GetSoundsPlaying(SoundTrack::Music).size(), 1u);
  EXPECT_EQ(manager->GetSoundsPlaying(SoundTrack::Music)[0].source, now);
}

// A one-shot plays but is missing from the list of playing sounds, so muting passes it by. The
// same clip is tracked once it loops.
TEST_F(SoundTest, PooledOneShotsAreNotTrackedAndMuteAllReachesTrackedSoundsOnly) {
  Ref<engine::AudioClip> blip = Clip("blip", 1);
  engine::SoundPlayOptions effect;
  Ref<engine::AudioSource> shot = manager->PlaySound(blip, effect);
  ASSERT_TRUE(shot);
  EXPECT_TRUE(manager->GetSoundsPlaying(SoundTrack::Sfx).empty());
  effect.loop = true;
  Ref<engine::AudioSource> loop = manager->PlaySound(blip, effect);
  EXPECT_EQ(manager->GetSoundsPlaying(SoundTrack::Sfx).size(), 1u);

  manager->MuteAllSounds(true);
  EXPECT_TRUE(loop->GetMute());
  EXPECT_FALSE(shot->GetMute());
  Ref<engine::AudioSource> later = manager->PlaySound(Clip("theme", 5), Music());
  // Muting reaches the sounds tracked at the time of the call. One started later is not muted,
  // although the manager still reports the muted state.
  EXPECT_FALSE(later->GetMute());
  EXPECT_TRUE(manager->GetIsAllSoundMuted());
}

}  // namespace
}  // namespace core::test
