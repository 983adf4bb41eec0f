#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_manager_base.h"
#include "engine/register.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr float kAmplitude = 0.4f;
const float kFullRms = kAmplitude / std::sqrt(2.0f);

// A fresh world, sources on it and measures of what the loopback device renders.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterEngineTypes(); }
  void OpenLoopback() {
    if (!device().OpenLoopback(kRate)) GTEST_SKIP() << "no loopback sound device";
  }
  AudioDevice& device() { return world.Get<AudioDevice>(); }

  Ref<AudioClip> Sine(float hz, float seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i)
      samples[i] = kAmplitude * std::sin(2 * 3.14159265f * hz * static_cast<float>(i) / kRate);
    return world.Adopt(AudioClip::FromSamples("sine", std::move(samples), 1, kRate), &TypeOf<AudioClip>());
  }
  AudioSource& Source(Ref<AudioClip> clip, bool loop = true) {
    AudioSource* source = world.CreateSceneObject("Speaker")->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(clip);
    source->SetLoop(loop);
    return *source;
  }
  // Renders `seconds`, skipping the first few milliseconds where the mixer ramps gains.
  std::vector<float> Listen(float seconds) {
    device().Render(kRate / 100);
    return device().Render(static_cast<int>(seconds * kRate));
  }
  void Frames(int count, double each = 1.0 / 60) {
    for (int i = 0; i < count; ++i) {
      world.RunFrame(each);
      device().Render(static_cast<int>(each * kRate));
    }
  }
  static float Rms(const std::vector<float>& samples) {
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0 : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
  }
  static int Crossings(const std::vector<float>& samples) {
    int count = 0;
    for (size_t i = 1; i < samples.size(); ++i) count += (samples[i - 1] < 0) != (samples[i] < 0);
    return count;
  }

  World world;
};

TEST_F(AudioTest, RenderedPitchFollowsTheSource) {
  OpenLoopback();
  AudioSource& source = Source(Sine(441, 1));
  source.Play();
  for (float pitch : {1.0f, 0.5f, 2.0f, 1.5f}) {
    source.SetPitch(pitch);
    std::vector<float> out = Listen(0.5f);
    // A sine crosses zero twice a cycle.
    EXPECT_NEAR(Crossings(out), 2 * 441 * pitch * 0.5f, 3) << "pitch " << pitch;
  }
}

TEST_F(AudioTest, RenderedLevelFollowsVolumeMuteAndTheListener) {
  OpenLoopback();
  AudioSource& source = Source(Sine(441, 1));
  source.Play();
  struct Case {
    float volume;
    bool mute;
    float listenerVolume;
    float expected;  // times the clip's own level
  };
  for (Case c : {Case{1, false, 1, 1}, Case{0.5f, false, 1, 0.5f}, Case{0.25f, false, 1, 0.25f},
                 Case{1, true, 1, 0}, Case{1, false, 0.5f, 0.5f}, Case{0.5f, false, 0.5f, 0.25f}}) {
    source.SetVolume(c.volume);
    source.SetMute(c.mute);
    AudioListener::SetVolume(c.listenerVolume);
    EXPECT_NEAR(Rms(Listen(0.2f)), kFullRms * c.expected, 0.01f)
        << "volume " << c.volume << " mute " << c.mute << " listener " << c.listenerVolume;
    EXPECT_TRUE(source.IsPlaying());
  }
}

TEST_F(AudioTest, ListenerPauseHoldsTimeAndSilences) {
  OpenLoopback();
  AudioSource& source = Source(Sine(441, 2));
  source.Play();
  Listen(0.25f);
  AudioListener::SetPause(true);
  float held = source.GetTime();
  EXPECT_EQ(Rms(Listen(0.25f)), 0);
  EXPECT_FLOAT_EQ(source.GetTime(), held);
  AudioListener::SetPause(false);
  EXPECT_NEAR(Rms(Listen(0.25f)), kFullRms, 0.01f);
  EXPECT_GT(source.GetTime(), held + 0.2f);
}

TEST_F(AudioTest, DistanceAttenuatesSpatialSources) {
  OpenLoopback();
  AudioListener* listener = world.CreateSceneObject("Ears")->AddComponent<AudioListener>();
  listener->GetTransform().SetPosition({10, 0, 0});
  AudioSource& source = Source(Sine(441, 1));
  source.GetTransform().SetPosition({10, 0, 4});
  source.SetSpatialBlend(1);
  source.Play();
  EXPECT_NEAR(Rms(Listen(0.2f)), kFullRms / 4, 0.01f);  // min distance 1 at 4 m
  source.SetSpatialBlend(0);
  EXPECT_NEAR(Rms(Listen(0.2f)), kFullRms, 0.01f);
}

TEST_F(AudioTest, OneShotsOverlapAndStopWithTheSource) {
  OpenLoopback();
  Ref<AudioClip> clip = Sine(441, 1);
  AudioSource& source = Source(clip, false);
  source.PlayOneShot(clip);
  source.PlayOneShot(clip);
  // The two start within one mix, in phase: twice the level.
  EXPECT_NEAR(Rms(Listen(0.2f)), 2 * kFullRms, 0.02f);
  EXPECT_TRUE(source.IsPlaying());
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(Rms(Listen(0.1f)), 0);
}

TEST_F(AudioTest, ManagerFadesInAndAZeroFadeStopsAtOnce) {
  OpenLoopback();
  SoundManagerBase* manager = world.CreateSceneObject("Sound")->AddComponent<SoundManagerBase>();
  SoundPlayOptions options;
  options.loop = true;
  options.fade = true;
  options.fadeInitialVolume = 0;
  options.fadeDuration = 1;
  Ref<AudioSource> source = manager->PlaySound(Sine(441, 1), options);
  ASSERT_TRUE(source);
  Frames(15);
  float quarter = Rms(Listen(0.02f));
  Frames(30);
  float threeQuarters = Rms(Listen(0.02f));
  Frames(20);
  EXPECT_NEAR(quarter, kFullRms * 0.25f, 0.03f);
  EXPECT_NEAR(threeQuarters, kFullRms * 0.75f, 0.03f);
  EXPECT_NEAR(Rms(Listen(0.1f)), kFullRms, 0.01f);

  manager->FadeSound(source, 0, source->GetVolume(), 0, nullptr, true);
  EXPECT_EQ(source->GetVolume(), 0);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(Rms(Listen(0.1f)), 0);
}

// Without a device nothing is heard but every source keeps time.
TEST_F(AudioTest, SilentSourcesPlayForTheClipsLengthAtTheirPitch) {
  ASSERT_FALSE(device().HasDevice());
  AudioSource& once = Source(Sine(441, 0.5f), false);
  AudioSource& looped = Source(Sine(441, 0.5f), true);
  once.SetPitch(2);
  once.Play();
  looped.Play();
  world.RunFrame(0.1);
  EXPECT_NEAR(once.GetTime(), 0.2f, 1e-4f);
  EXPECT_TRUE(once.IsPlaying());
  looped.Pause();
  world.RunFrame(0.1);
  EXPECT_TRUE(once.IsPlaying());  // 0.4 s of its 0.5 s clip
  world.RunFrame(0.1);
  EXPECT_FALSE(once.IsPlaying());
  EXPECT_EQ(once.GetTime(), 0);
  EXPECT_FALSE(looped.IsPlaying());
  EXPECT_NEAR(looped.GetTime(), 0.1f, 1e-4f);
  looped.UnPause();
  for (int i = 0; i < 5; ++i) world.RunFrame(0.1);
  EXPECT_TRUE(looped.IsPlaying());
  EXPECT_NEAR(looped.GetTime(), 0.1f, 1e-4f);  // wrapped after 0.5 s
}

}  // namespace
}  // namespace engine
