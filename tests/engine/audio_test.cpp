/*
 * Checks audio playback by measuring what comes out of it. Tests that open the loopback device
 * render samples and judge them by RMS level and zero crossings, which stand for volume and pitch.
 * The others leave the device closed, so sources move on with the world's frames and tests read
 * their state and time. Rendering and running frames are separate steps: a test that needs fades,
 * movement or transitions must run frames and then listen. The sound manager's fixture builds on
 * the basic one, while the WAV reader is fed bytes built in memory as well as real files.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_follow.h"
#include "engine/audio/sound_manager_base.h"
#include "engine/base/data_node.h"
#include "engine/base/errors.h"
#include "engine/base/serde.h"
#include "engine/register.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "support/source_path.h"

namespace engine {
namespace {

// Clips made here and the loopback device share this rate, so at pitch 1 one clip sample matches
// one rendered sample, and seconds times kRate gives a sample count.
constexpr int kRate = 44100;
// Low enough that two copies in phase peak at 0.8, still below 1.
constexpr float kAmplitude = 0.4f;
// The RMS of a sine is its amplitude over the square root of two, here about 0.283. Expected
// levels are fractions of this.
const float kFullRms = kAmplitude / std::sqrt(2.0f);

// A fresh world, sources on it and measures of what the loopback device renders.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterEngineTypes(); }
  void OpenLoopback() {
    if (!device().OpenLoopback(kRate)) GTEST_SKIP() << "no loopback sound device";
  }
  AudioDevice& device() { return world.Get<AudioDevice>(); }

  // Makes a mono clip that the world takes over. 441 Hz is exactly 100 samples per cycle at kRate,
  // so a one-second clip holds whole cycles and loops without a jump that would upset the crossing
  // count.
  Ref<AudioClip> Sine(float hz, float seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i)
      samples[i] = kAmplitude * std::sin(2 * 3.14159265f * hz * static_cast<float>(i) / kRate);
    return world.Adopt(AudioClip::FromSamples("sine", std::move(samples), 1, kRate), &TypeOf<AudioClip>());
  }
  // Each call makes its own scene object. Play on awake is switched off so that a sound starts
  // when the test asks for it, not when a frame runs.
  AudioSource& Source(Ref<AudioClip> clip, bool loop = true) {
    AudioSource* source = world.CreateSceneObject("Speaker")->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(clip);
    source->SetLoop(loop);
    return *source;
  }
  // Renders `seconds`, skipping the first few milliseconds where the mixer ramps gains.
  std::vector<float> Listen(float seconds) {
    // These 441 discarded samples still play: Listen(0.25f) moves a source on by 0.26 s.
    device().Render(kRate / 100);
    return device().Render(static_cast<int>(seconds * kRate));
  }
  // Runs world frames and renders the same span of sound after each, so game time and audio time
  // stay together. One frame at 60 per second is about 735 samples, and the sound itself is thrown
  // away.
  void Frames(int count, double each = 1.0 / 60) {
    for (int i = 0; i < count; ++i) {
      world.RunFrame(each);
      device().Render(static_cast<int>(each * kRate));
    }
  }
  // Sums in double, since tens of thousands of small squares would lose precision in float. An
  // empty buffer gives 0 instead of a division by zero.
  static float Rms(const std::vector<float>& samples) {
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0 : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
  }
  // Counts sign changes between neighbours. Zero counts as positive, so a sample landing exactly
  // on zero cannot be counted twice, and pure silence gives 0.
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
  // One source keeps playing while its pitch changes, so each change must take effect mid-play.
  // Pitch 2 over half a second expects 2 * 441 * 2 * 0.5 = 882 crossings. The five or so
  // clip-seconds of pitch add up to more than the clip holds, which is why it loops.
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
  // Source and listener volumes multiply: 0.5 and 0.5 leave 0.25 of the clip's level. The case
  // after the muted one also shows that unmuting brings the sound back.
  for (Case c : {Case{1, false, 1, 1}, Case{0.5f, false, 1, 0.5f}, Case{0.25f, false, 1, 0.25f},
                 Case{1, true, 1, 0}, Case{1, false, 0.5f, 0.5f}, Case{0.5f, false, 0.5f, 0.25f}}) {
    source.SetVolume(c.volume);
    source.SetMute(c.mute);
    AudioListener::SetVolume(c.listenerVolume);
    EXPECT_NEAR(Rms(Listen(0.2f)), kFullRms * c.expected, 0.01f)
        << "volume " << c.volume << " mute " << c.mute << " listener " << c.listenerVolume;
    // A muted source is silent but still counts as playing.
    EXPECT_TRUE(source.IsPlaying());
  }
}

TEST_F(AudioTest, ListenerPauseHoldsTimeAndSilences) {
  OpenLoopback();
  // Two seconds, so the 0.52 s played in total never reaches the loop point. A wrap would send the
  // time back and break the last comparison.
  AudioSource& source = Source(Sine(441, 2));
  source.Play();
  Listen(0.25f);
  AudioListener::SetPause(true);
  float held = source.GetTime();
  // Exact zero is fair here because Listen has already dropped the stretch in which the gain ramps
  // down.
  EXPECT_EQ(Rms(Listen(0.25f)), 0);
  EXPECT_FLOAT_EQ(source.GetTime(), held);
  AudioListener::SetPause(false);
  EXPECT_NEAR(Rms(Listen(0.25f)), kFullRms, 0.01f);
  EXPECT_GT(source.GetTime(), held + 0.2f);
}

TEST_F(AudioTest, DistanceAttenuatesSpatialSources) {
  OpenLoopback();
  AudioListener* listener = world.CreateSceneObject("Ears")->AddComponent<AudioListener>();
  // Listener and source share x = 10, so they are 4 m apart while the source is about 10.8 m from
  // the origin. Measuring from the origin would give a much lower level.
  listener->GetTransform().SetPosition({10, 0, 0});
  AudioSource& source = Source(Sine(441, 1));
  source.GetTransform().SetPosition({10, 0, 4});
  source.SetSpatialBlend(1);
  source.Play();
  EXPECT_NEAR(Rms(Listen(0.2f)), kFullRms / 4, 0.01f);  // min distance 1 at 4 m
  // With no spatial blend the distance stops mattering, though neither object has moved.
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
  // Play was never called on this source, so one-shots alone make it count as playing.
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
  // Frame counts set the expected level: 15 frames are 0.25 s of the one-second fade, 45 are 0.75
  // s, and 65 are past its end. The short listens between them run no frames.
  Frames(15);
  float quarter = Rms(Listen(0.02f));
  Frames(30);
  float threeQuarters = Rms(Listen(0.02f));
  Frames(20);
  EXPECT_NEAR(quarter, kFullRms * 0.25f, 0.03f);
  EXPECT_NEAR(threeQuarters, kFullRms * 0.75f, 0.03f);
  EXPECT_NEAR(Rms(Listen(0.1f)), kFullRms, 0.01f);

  // With a duration of 0 the final volume and the stop must be in place when the call returns. The
  // checks below run no frame first.
  manager->FadeSound(source, 0, source->GetVolume(), 0, nullptr, true);
  EXPECT_EQ(source->GetVolume(), 0);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(Rms(Listen(0.1f)), 0);
}

TEST_F(AudioTest, MixerGroupsAndSnapshotsScaleTheirSources) {
  OpenLoopback();
  // Takes a unique_ptr to any of the mixer types and looks up its type info from the pointer's
  // element type, so one helper serves groups, mixers and snapshots.
  auto adopt = [&](auto asset) {
    return world.Adopt(std::move(asset), FindTypeOf<typename decltype(asset)::element_type>());
  };
  AudioMixerGroup* master = adopt(std::make_unique<AudioMixerGroup>());
  AudioMixerGroup* music = adopt(std::make_unique<AudioMixerGroup>());
  music->SetParent(master);
  AudioMixer* mixer = adopt(std::make_unique<AudioMixer>());
  mixer->Groups() = {master, music};
  AudioMixerSnapshot* quiet = adopt(std::make_unique<AudioMixerSnapshot>());
  // A group's volume multiplies with its parent's: music at 0.5 under master at 0.5 is heard at
  // 0.25.
  quiet->Volumes() = {{master, 0.5f}, {music, 0.5f}};
  AudioMixerSnapshot* loud = adopt(std::make_unique<AudioMixerSnapshot>());
  // Lists music alone. Blended evenly with the quiet snapshot, music goes to (0.5 + 1) / 2 = 0.75
  // while master, named by just one of them, stays at 0.5.
  loud->Volumes() = {{music, 1.0f}};

  AudioSource& source = Source(Sine(441, 1));
  source.SetOutputAudioMixerGroup(music);
  source.Play();
  mixer->TransitionToSnapshots({quiet}, {1}, 0);
  Frames(1);
  EXPECT_NEAR(Rms(Listen(0.1f)), kFullRms * 0.25f, 0.01f);
  // Halfway along a one-second move to an even blend: music from 0.5 toward 0.75.
  mixer->TransitionToSnapshots({quiet, loud}, {1, 1}, 1);
  Frames(30);
  EXPECT_NEAR(music->GetVolume(), 0.625f, 0.02f);
  // 70 frames in total pass the one-second end, so the volumes must rest exactly on their targets.
  // The level heard is then 0.5 * 0.75 = 0.375.
  Frames(40);
  EXPECT_FLOAT_EQ(music->GetVolume(), 0.75f);
  EXPECT_FLOAT_EQ(master->GetVolume(), 0.5f);
  EXPECT_NEAR(Rms(Listen(0.1f)), kFullRms * 0.375f, 0.01f);
  // Snapshots and weights pair up by position, so lists of different lengths are refused.
  EXPECT_THROW(mixer->TransitionToSnapshots({quiet}, {}, 0), ArgumentError);
}

// Without a device nothing is heard but every source keeps time.
TEST_F(AudioTest, SilentSourcesPlayForTheClipsLengthAtTheirPitch) {
  ASSERT_FALSE(device().HasDevice());
  AudioSource& once = Source(Sine(441, 0.5f), false);
  AudioSource& looped = Source(Sine(441, 0.5f), true);
  // At pitch 2 the 0.5 s clip lasts 0.25 s of world time, so it ends during the third 0.1 s frame.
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
  // A source that ran out goes back to time 0, while the paused one below keeps its place at 0.1
  // s. Neither counts as playing.
  EXPECT_EQ(once.GetTime(), 0);
  EXPECT_FALSE(looped.IsPlaying());
  EXPECT_NEAR(looped.GetTime(), 0.1f, 1e-4f);
  looped.UnPause();
  for (int i = 0; i < 5; ++i) world.RunFrame(0.1);
  EXPECT_TRUE(looped.IsPlaying());
  EXPECT_NEAR(looped.GetTime(), 0.1f, 1e-4f);  // wrapped after 0.5 s
}

TEST_F(AudioTest, AFollowingSoundTakesItsTargetsPositionEachLateUpdateAndStaysWhenItIsGone) {
  SceneObject* car = world.CreateSceneObject("Car");
  car->GetTransform().SetPosition({1, 0, 0});
  SceneObject* sound = world.CreateSceneObject("Sound");
  sound->GetTransform().SetEulerAngles({0, 30, 0});
  auto* follow = sound->AddComponent<SoundFollow>();
  follow->SetTarget(&car->GetTransform());
  EXPECT_EQ(sound->GetTransform().GetPosition(), Vector3(1, 0, 0)) << "placed at once";
  car->GetTransform().SetPosition({4, 2, 0});
  // The target is turned as well as moved, to show that the follower takes over the position and
  // keeps its own 30 degrees.
  car->GetTransform().SetEulerAngles({60, 0, 0});
  world.RunFrame(1.0 / 60);
  EXPECT_EQ(sound->GetTransform().GetPosition(), Vector3(4, 2, 0));
  // A quaternion and its negation are the same rotation, hence the absolute value of the dot
  // product.
  EXPECT_GT(std::abs(glm::dot(sound->GetTransform().GetRotation(), math::Euler({0, 30, 0}))), 0.9999f)
      << "not its rotation";
  world.Destroy(car, true);
  world.RunFrame(1.0 / 60);
  EXPECT_EQ(follow->GetTarget(), nullptr);
  EXPECT_EQ(sound->GetTransform().GetPosition(), Vector3(4, 2, 0));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The sound manager on a silent world: pooling, tracking and the mended faults.
class SoundManagerTest : public AudioTest {
 protected:
  // The base set-up registers the engine types before the manager component is added. No device is
  // opened, so in these tests sounds run on world frames alone.
  void SetUp() override {
    AudioTest::SetUp();
    manager = world.CreateSceneObject("Sound")->AddComponent<SoundManagerBase>();
  }
  static SoundPlayOptions Options(SoundTrack track, bool loop, float pitch = 1) {
    SoundPlayOptions options;
    options.track = track;
    options.loop = loop;
    options.pitch = pitch;
    return options;
  }
  SoundManagerBase* manager = nullptr;
};

TEST_F(SoundManagerTest, IsOnePersistentInstance) {
  EXPECT_EQ(SoundManagerBase::Instance(), manager);
  // A Ref turns false once its object is destroyed, which is how the test sees that the surplus
  // manager took its whole scene object with it within a frame.
  Ref<SceneObject> second = world.CreateSceneObject("Second");
  second->AddComponent<SoundManagerBase>();
  world.RunFrame(1.0 / 60);
  EXPECT_FALSE(second);
  world.ReplaceActiveScene("Next");
  world.RunFrame(1.0 / 60);
  EXPECT_EQ(SoundManagerBase::Instance(), manager);
}

// At pitch zero a sound never moves towards its end, so its release has to go by elapsed time and
// not by playback position.
TEST_F(SoundManagerTest, PooledSourcesReturnAfterTheirReleaseTimeEvenAtPitchZero) {
  Ref<AudioClip> clip = Sine(441, 0.5f);
  std::vector<Ref<AudioSource>> taken;
  // Ten pooled sources, then the pool grows.
  for (int i = 0; i < 11; ++i) taken.push_back(manager->PlaySound(clip, Options(SoundTrack::Sfx, false, 0)));
  // Index 10 is the eleventh source, the one made by growing the pool. It must count as pooled
  // like the first ten.
  EXPECT_TRUE(manager->IsPooled(*taken[10]));
  for (Ref<AudioSource>& source : taken) manager->StopSound(source);
  Ref<AudioSource> frozen = manager->PlaySound(clip, Options(SoundTrack::Sfx, false, 0));
  for (int i = 0; i < 40; ++i) world.RunFrame(1.0 / 60);  // 0.67 s: past the clip's length
  EXPECT_EQ(manager->TakeFromPool(), frozen);
}

TEST_F(SoundManagerTest, TrackedSoundsAreLoopsAndTemporariesUntilTheirSourceDies) {
  // A second world whose manager has no pool, set as data would set it.
  World other;
  SceneObject* object = other.CreateSceneObject("Sound");
  // Inactive while the component is added, so the pool size and the expansion flag are in place
  // before the manager wakes.
  object->SetActive(false);
  auto* bare = object->AddComponent<SoundManagerBase>();
  // Fields are reached by name through the type info and written through a raw cast, so each cast
  // must match the field's declared type: int32_t for the size, bool for the flag.
  const TypeInfo& type = TypeOf<SoundManagerBase>();
  *static_cast<int32_t*>(type.FindField("_audioSourcePoolSize")->address(bare)) = 0;
  *static_cast<bool*>(type.FindField("_poolCanExpand")->address(bare)) = false;
  object->SetActive(true);

  std::vector<float> samples(kRate / 4, 0.1f);
  Ref<AudioClip> clip = other.Adopt(AudioClip::FromSamples("blip", samples, 1, kRate), &TypeOf<AudioClip>());
  Ref<AudioSource> temporary = bare->PlaySound(clip, Options(SoundTrack::UI, false));
  ASSERT_TRUE(temporary);
  EXPECT_EQ(temporary->GetSceneObject().GetName(), "MMAudio_blip");
  EXPECT_EQ(bare->TrackedSounds().size(), 1u);
  for (int i = 0; i < 20; ++i) other.RunFrame(1.0 / 60);  // 0.33 s: past the clip's 0.25
  // The temporary object is destroyed after its clip's length, and its entry leaves the tracked
  // list with it.
  EXPECT_FALSE(temporary);
  EXPECT_TRUE(bare->TrackedSounds().empty());
  bare->MuteTrack(SoundTrack::Master, true);  // touches no dead source
  // UI reads as muted although it was never muted itself: muting Master covers it, and the manager
  // remembers this with no sound left to carry the flag.
  EXPECT_TRUE(bare->IsTrackMuted(SoundTrack::UI));
}

TEST_F(SoundManagerTest, RoutesEachTrackToItsGroup) {
  SoundManagerSettings& settings = manager->GetSettings();
  std::vector<AudioMixerGroup*> groups;
  // Four groups go into the settings. The fifth is known to none of them and serves as the
  // explicit choice in the last case.
  for (int i = 0; i < 5; ++i)
    groups.push_back(world.Adopt(std::make_unique<AudioMixerGroup>(), &TypeOf<AudioMixerGroup>()));
  settings.masterAudioMixerGroup = groups[0];
  settings.musicAudioMixerGroup = groups[1];
  settings.sfxAudioMixerGroup = groups[2];
  settings.uiAudioMixerGroup = groups[3];
  Ref<AudioClip> clip = Sine(441, 0.5f);
  struct Case {
    SoundTrack track;
    AudioMixerGroup* given;
    AudioMixerGroup* expected;
  };
  for (Case c :
       {Case{SoundTrack::Sfx, nullptr, groups[2]}, Case{SoundTrack::Music, nullptr, groups[1]},
        Case{SoundTrack::UI, nullptr, groups[3]}, Case{SoundTrack::Master, nullptr, groups[0]},
        Case{SoundTrack::Other, nullptr, groups[0]}, Case{SoundTrack::Music, groups[4], groups[4]}}) {
    // A group given in the options wins over the track's own. Without one, Other falls back to the
    // master group.
    SoundPlayOptions options = Options(c.track, true);
    options.audioGroup = c.given;
    EXPECT_EQ(manager->PlaySound(clip, options)->GetOutputAudioMixerGroup(), c.expected)
        << static_cast<int>(c.track);
  }
}

TEST_F(SoundManagerTest, MutesTracksNowOrLater) {
  Ref<AudioClip> clip = Sine(441, 0.5f);
  Ref<AudioSource> music = manager->PlaySound(clip, Options(SoundTrack::Music, true));
  Ref<AudioSource> effect = manager->PlaySound(clip, Options(SoundTrack::Sfx, true));
  manager->MuteTrack(SoundTrack::Music, true);
  EXPECT_TRUE(music->GetMute());
  EXPECT_FALSE(effect->GetMute());
  // The delay is 0.5 s of world time: still muted after 0.25 s, open again after 0.55 s.
  manager->MuteTrack(SoundTrack::Music, false, 0.5f);
  world.RunFrame(0.25);
  EXPECT_TRUE(music->GetMute());
  world.RunFrame(0.3);
  EXPECT_FALSE(music->GetMute());
  manager->MuteAllSounds(true);
  EXPECT_TRUE(music->GetMute() && effect->GetMute());
  // The routine form waits its 0.2 s inside the manager, so one 0.25 s frame is enough to finish
  // it.
  manager->StartRoutine(manager->MuteAllSoundsRoutine(0.2f, false));
  world.RunFrame(0.25);
  EXPECT_FALSE(music->GetMute() || effect->GetMute());
}

TEST_F(SoundManagerTest, ListsTheSoundsPlayingOnATrack) {
  Ref<AudioClip> clip = Sine(441, 0.5f);
  Ref<AudioSource> first = manager->PlaySound(clip, Options(SoundTrack::Music, true));
  Ref<AudioSource> second = manager->PlaySound(clip, Options(SoundTrack::Music, false));
  manager->PlaySound(clip, Options(SoundTrack::Sfx, true));
  std::vector<TrackedSound> playing = manager->GetSoundsPlaying(SoundTrack::Music);
  ASSERT_EQ(playing.size(), 2u);
  // The list keeps the order in which the sounds were started.
  EXPECT_EQ(playing[0].source, first);
  EXPECT_EQ(playing[1].source, second);
  world.RunFrame(0.6);  // the one-time sound has ended
  playing = manager->GetSoundsPlaying(SoundTrack::Music);
  ASSERT_EQ(playing.size(), 1u);
  EXPECT_EQ(playing[0].source, first);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Builds a small WAV file at 22050 Hz around the given sample bytes. Between the format and data
// chunks sits a LIST chunk of odd length 3 with its pad byte, so a reader must skip chunks it does
// not use and round their size up to even.
std::string Wav(uint16_t format, uint16_t channels, uint16_t bits, const std::string& data) {
  // WAV numbers are little-endian, low byte first: 22050 is 0x5622 and becomes 22 56 00 00.
  auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  std::string fmt = u16(format) + u16(channels) + u32(22050) + u32(22050u * channels * bits / 8) +
                    u16(static_cast<uint16_t>(channels * bits / 8)) + u16(bits);
  std::string body = "WAVEfmt " + u32(16) + fmt + "LIST" + u32(3) + "abc" + std::string(1, '\0') + "data" +
                     u32(static_cast<uint32_t>(data.size())) + data;
  // The RIFF size counts what follows the first eight bytes, which is exactly the body.
  return "RIFF" + u32(static_cast<uint32_t>(body.size())) + body;
}

// Integer samples are scaled by half their range: 16-bit 0x4000 is 16384 / 32768 = 0.5. 8-bit
// samples are unsigned around 128, so 0xc0 gives (192 - 128) / 128 = 0.5. These fractions are
// exact in float, so the vectors can be compared for equality. Strings holding zero bytes need
// their explicit lengths, or they would end at the first zero.
TEST(AudioClipTest, ReadsWavSampleFormats) {
  struct Case {
    uint16_t format, channels, bits;
    std::string data;
    std::vector<float> expected;
  };
  float f = -0.25f;
  std::string floatBytes(reinterpret_cast<const char*>(&f), 4);
  for (const Case& c :
       {Case{1, 1, 16, std::string("\x00\x40\x00\xc0", 4), {0.5f, -0.5f}},
        Case{1, 2, 8, std::string("\x80\xc0", 2), {0.0f, 0.5f}},
        Case{1, 1, 24, std::string("\x00\x00\x40", 3), {0.5f}}, Case{3, 1, 32, floatBytes, {-0.25f}}}) {
    auto clip = AudioClip::FromWavBytes(Wav(c.format, c.channels, c.bits, c.data), "t.wav");
    EXPECT_EQ(clip->GetChannels(), c.channels);
    EXPECT_EQ(clip->GetFrequency(), 22050);
    EXPECT_EQ(clip->GetSamples(), c.expected) << c.bits << " bits";
  }
}

TEST(AudioClipTest, RefusesBrokenFilesNamingThem) {
  // Cutting two bytes off this file leaves a data chunk that declares four bytes and has two.
  std::string good = Wav(1, 1, 16, std::string(4, '\0'));
  struct Case {
    std::string bytes;
    std::string message;
  };
  for (const Case& c :
       {Case{"RIFX", "not a WAV file"}, Case{good.substr(0, good.size() - 2), "runs past the end"},
        Case{Wav(2, 1, 16, "ab"), "sample format 2"}, Case{Wav(1, 3, 16, "abcdef"), "3 channels"},
        Case{Wav(1, 1, 12, "ab"), "12-bit"}}) {
    try {
      AudioClip::FromWavBytes(c.bytes, "audio/bad.wav");
      // Reached when nothing was thrown. It records the failure and lets the remaining cases run.
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const DataError& error) {
      EXPECT_NE(std::string(error.what()).find("audio/bad.wav: "), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
  std::filesystem::path ogg = std::filesystem::temp_directory_path() / "tumbleshot-bad.ogg";
  // The unnamed stream closes at the end of this statement, so the bytes are on disk before the
  // clip is read.
  std::ofstream(ogg) << "OggS but not really";
  EXPECT_THROW(AudioClip::FromFile(ogg), DataError);
  std::filesystem::remove(ogg);
}

// Every shipped sound loads as a clip asset from the data folder.
TEST(AudioClipTest, LoadsTheGamesSounds) {
  // These tests have no fixture, so the types must be registered here before their fields are
  // looked up.
  RegisterEngineTypes();
  World world;
  world.Get<AudioDataFolder>().root = test_support::SourcePath("data");
  for (const char* name : {"ball_throw", "hit", "ragdoll_impact", "coin", "click", "win", "lose",
                           "music_loop", "laser", "spikes"}) {
    AudioClip clip;
    *static_cast<std::string*>(TypeOf<AudioClip>().FindField("_file")->address(&clip)) =
        std::string("audio/") + name + ".wav";
    // Called by hand once the file field is set, because the clip is built directly and not by an
    // asset loader. The clip takes its name from the file without folder or extension.
    clip.OnAssetCreated();
    EXPECT_EQ(clip.GetName(), name);
    EXPECT_EQ(clip.GetChannels(), 1);
    EXPECT_EQ(clip.GetFrequency(), 22050);
    EXPECT_GT(clip.GetLength(), 0.04f) << name;
    EXPECT_LE(clip.GetLength(), 8.0f) << name;
  }
  // A path that climbs out of the data folder must end in a DataError.
  AudioClip escaping;
  *static_cast<std::string*>(TypeOf<AudioClip>().FindField("_file")->address(&escaping)) = "../secret.wav";
  EXPECT_THROW(escaping.OnAssetCreated(), DataError);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Each key is a pair of position and value.
Curve Keys(std::vector<Vector2> keys) {
  Curve curve;
  curve._keys = std::move(keys);
  return curve;
}

TEST_F(AudioTest, RolloffModesAndCurvesShapeTheLevelOverDistance) {
  OpenLoopback();
  AudioSource& source = Source(Sine(441, 1));
  source.SetSpatialBlend(1);
  source.SetMinDistance(1);
  source.SetMaxDistance(10);
  source.Play();
  struct Case {
    AudioRolloffMode mode;
    Curve rolloff;
    Curve blend;
    float distance;
    float expected;  // times the clip's own level
  };
  // Distance curves are read at distance over max distance: 2 m of 10 is 0.2, where this line
  // gives 0.8. Beyond the last key its value holds, so 30 m gives 0.
  const Curve falling = Keys({{0, 1}, {1, 0}});
  for (const Case& c : {
           // Logarithmic is min over distance, 1 / 4. Linear falls from min to max distance: at
           // 5.5 m, (10 - 5.5) / (10 - 1) = 0.5. In the last case the blend curve at 2.5 / 10
           // gives 0.5, so half the sound is flat and half is at (10 - 2.5) / 9 = 0.8333. No
           // listener is created, so distances count from the origin.
           Case{AudioRolloffMode::Logarithmic, {}, {}, 4, 0.25f},
           Case{AudioRolloffMode::Logarithmic, {}, {}, 20, 0.1f},  // held at the max distance
           Case{AudioRolloffMode::Linear, {}, {}, 0.5f, 1},
           Case{AudioRolloffMode::Linear, {}, {}, 5.5f, 0.5f},
           Case{AudioRolloffMode::Linear, {}, {}, 12, 0},
           Case{AudioRolloffMode::Custom, falling, {}, 2, 0.8f},
           Case{AudioRolloffMode::Custom, falling, {}, 30, 0},
           Case{AudioRolloffMode::Custom, {}, {}, 30, 1},  // no curve: no rolloff
           // The blend curve turns the source flat from 5 m on, so it stops falling off.
           Case{AudioRolloffMode::Linear, {}, Keys({{0, 1}, {0.5f, 0}}), 5.5f, 1},
           Case{AudioRolloffMode::Linear, {}, Keys({{0, 1}, {0.5f, 0}}), 2.5f, 0.5f * 1 + 0.5f * 0.8333f},
       }) {
    source.SetRolloffMode(c.mode);
    // Both curves are set for each case, empty ones too, so that none carries over from the case
    // before.
    source.SetCustomRolloffCurve(c.rolloff);
    source.SetSpatialBlendCurve(c.blend);
    source.GetTransform().SetPosition({0, 0, c.distance});
    Frames(1);
    EXPECT_NEAR(Rms(Listen(0.1f)), kFullRms * c.expected, 0.01f)
        << "mode " << static_cast<int>(c.mode) << " at " << c.distance << " m";
  }
}

TEST_F(AudioTest, DopplerShiftsThePitchOfAMovingSource) {
  OpenLoopback();
  constexpr double kStep = 1.0 / 50;
  struct Case {
    float level;
    float speed;  // metres per second away from the listener
    float pitch;
  };
  // The expected pitch is 343 / (343 + level * speed), with the speed of sound in metres per
  // second. At level 2 that is 343 / (343 + 68.6), and at level 0 the shift is off.
  for (Case c : {Case{1, 34.3f, 343 / 377.3f}, Case{1, -34.3f, 343 / 308.7f}, Case{0, 34.3f, 1},
                 Case{2, 34.3f, 343 / 411.6f}}) {
    AudioSource& source = Source(Sine(441, 1));
    source.SetSpatialBlend(1);
    source.SetMinDistance(1000);  // no rolloff: only the pitch changes
    source.SetDopplerLevel(c.level);
    source.GetTransform().SetPosition({0, 0, 50});
    source.Play();
    std::vector<float> heard;
    for (int frame = 0; frame < 40; ++frame) {
      // The speed is never set, just seen from the change of position per frame, 0.686 m here. The
      // approaching source ends about 23 m away, so it does not pass the listener and flip the
      // shift.
      source.GetTransform().SetPosition({0, 0, 50 + c.speed * static_cast<float>(kStep * frame)});
      world.RunFrame(kStep);
      std::vector<float> out = device().Render(static_cast<int>(kStep * kRate));
      if (frame >= 5) heard.insert(heard.end(), out.begin(), out.end());  // moving for a few frames
    }
    float seconds = static_cast<float>(heard.size()) / kRate;
    EXPECT_NEAR(Crossings(heard), 2 * 441 * c.pitch * seconds, 6)
        << "level " << c.level << " speed " << c.speed;
    // Removes this case's looping sound, which would otherwise mix into the next one. The
    // reference must not be used after this.
    world.Destroy(&source.GetSceneObject(), true);
  }
}

TEST_F(AudioTest, PriorityDecidesWhoIsHeardWhenVoicesRunOut) {
  OpenLoopback();
  device().SetMaxVoices(1);
  // The two pitches tell the voices apart: half a second has 882 crossings for this source and 441
  // for the other.
  AudioSource& low = Source(Sine(882, 1));
  AudioSource& high = Source(Sine(441, 1));
  low.SetPriority(200);
  // The smaller number is the more important one.
  high.SetPriority(0);
  low.Play();
  high.Play();
  std::vector<float> out = Listen(0.5f);
  EXPECT_NEAR(Rms(out), kFullRms, 0.01f);
  EXPECT_NEAR(Crossings(out), 441, 4);  // only the important one
  float held = low.GetTime();
  EXPECT_GT(held, 0.4f);  // the unheard voice keeps its time
  EXPECT_TRUE(low.IsPlaying());

  high.Stop();
  out = Listen(0.5f);
  EXPECT_NEAR(Crossings(out), 882, 4);
  EXPECT_NEAR(Rms(out), kFullRms, 0.01f);

  high.Play();
  device().SetMaxVoices(2);
  // Tones of different frequency add in power, not amplitude, so two equal ones are the square
  // root of two louder, not twice as loud.
  EXPECT_NEAR(Rms(Listen(0.5f)), kFullRms * std::sqrt(2.0f), 0.02f);
}

TEST_F(AudioTest, PlayOptionsComeFromData) {
  // The options below name no objects, assets or events, so a context that resolves nothing is
  // enough to read them.
  struct NoContext : LoadContext {
    void ResolveObject(const DataNode&, std::function<void(SceneObject*)>) override {}
    Object* LoadAsset(const DataNode&, const TypeInfo*) override { return nullptr; }
    void WireEvent(const DataNode&, std::vector<const TypeInfo*>,
                   std::function<void(std::vector<WiredCall>)>) override {}
    Object* ResolveCopiedRef(const DataNode&) override { return nullptr; }
  } context;
  auto document = DataNode::Parse(R"({"rolloffMode": "Linear", "priority": 7, "dopplerLevel": 0.5,
      "spread": 90, "bypassReverbZones": true, "reverbZoneMix": 0.3,
      "useCustomRolloffCurve": true, "customRolloffCurve": {"_keys": [[0, 1], [1, 0.5]]}})",
                                  "options.json");
  SoundPlayOptions options;
  detail::ReadRecord(TypeOf<SoundPlayOptions>(), &options, DataNode::Root(document), context);
  EXPECT_EQ(options.rolloffMode, AudioRolloffMode::Linear);
  EXPECT_EQ(options.priority, 7);
  EXPECT_FLOAT_EQ(options.dopplerLevel, 0.5f);
  EXPECT_FLOAT_EQ(options.spread, 90);
  EXPECT_TRUE(options.bypassReverbZones);
  EXPECT_FLOAT_EQ(options.reverbZoneMix, 0.3f);
  EXPECT_TRUE(options.useCustomRolloffCurve);
  EXPECT_FLOAT_EQ(options.customRolloffCurve.Evaluate(1), 0.5f);
}

TEST_F(SoundManagerTest, PlayOptionsReachTheSourceAndCurvesOnlyWhenFlagged) {
  SoundPlayOptions options = Options(SoundTrack::Sfx, true);
  options.bypassEffects = options.bypassListenerEffects = options.bypassReverbZones = true;
  options.priority = 12;
  options.reverbZoneMix = 0.4f;
  options.dopplerLevel = 2;
  options.spread = 120;
  options.rolloffMode = AudioRolloffMode::Custom;
  options.customRolloffCurve = options.spatialBlendCurve = Keys({{0, 0.5f}});
  options.spreadCurve = options.reverbZoneMixCurve = Keys({{0, 0.25f}});
  // Four curves are filled in but two are flagged. The blend and reverb curves must therefore stay
  // empty on the source.
  options.useCustomRolloffCurve = options.useSpreadCurve = true;
  Ref<AudioSource> source = manager->PlaySound(Sine(441, 1), options);
  ASSERT_TRUE(source);
  EXPECT_TRUE(source->GetBypassEffects() && source->GetBypassListenerEffects() &&
              source->GetBypassReverbZones());
  EXPECT_EQ(source->GetPriority(), 12);
  EXPECT_FLOAT_EQ(source->GetReverbZoneMix(), 0.4f);
  EXPECT_FLOAT_EQ(source->GetDopplerLevel(), 2);
  EXPECT_FLOAT_EQ(source->GetSpread(), 120);
  EXPECT_EQ(source->GetRolloffMode(), AudioRolloffMode::Custom);
  EXPECT_FALSE(source->GetCustomRolloffCurve().IsEmpty());
  EXPECT_FALSE(source->GetSpreadCurve().IsEmpty());
  EXPECT_TRUE(source->GetSpatialBlendCurve().IsEmpty());
  EXPECT_TRUE(source->GetReverbZoneMixCurve().IsEmpty());
  // The settings handed to the device show the outcome: the curve's 0.25 of 360 degrees is 90 and
  // replaces the plain spread of 120.
  AudioDevice::VoiceSettings settings = source->CurrentSettings();
  EXPECT_FLOAT_EQ(settings.spread, 90);  // the spread curve's quarter of a turn
  EXPECT_EQ(settings.priority, 12);
}

}  // namespace
}  // namespace engine
