/*
 * Covers the small gameplay components and the sound components, mostly by sending event messages
 * and checking the effect a frame or two later. The sound tests play through a loopback device and
 * count the sources on the manager's tracks. The others use the shipped templates and the shared
 * player variable, through which components learn which object is the player. Where a component
 * reads its fields on being enabled, the test sets them while it is off or switches it off and on
 * again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/audio/custom_sound_manager.h"
#include "core/debug/debug_manager.h"
#include "core/events/event_controller.h"
#include "core/events/names.h"
#include "core/popups/popup_info.h"
#include "engine/assets/assets.h"
#include "engine/assets/scenes.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/base/type_info.h"
#include "engine/canvas/canvas.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/storage.h"
#include "game/ball/ball_controller.h"
#include "game/behaviours/audio_components.h"
#include "game/behaviours/gameplay_showcaser.h"
#include "game/behaviours/gameplay_start_stop_listener.h"
#include "game/behaviours/ignore_player_collider.h"
#include "game/behaviours/play_music_on_target_completed.h"
#include "game/behaviours/tutorial_controller.h"
#include "game/game_fixture.h"

namespace game::test {
namespace {

using engine::Ref;
using engine::SoundTrack;

struct SoundsTest : GameTest {
  // Without a loopback device the skip leaves SetUp at once and the test body does not run.
  // Otherwise the saves are emptied, so that no earlier sound choice affects the defaults.
  void SetUp() override {
    if (!world.Get<engine::AudioDevice>().OpenLoopback(44100)) GTEST_SKIP() << "no loopback sound device";
    engine::Storage::Saves().DeleteAll();
  }
  core::CustomSoundManager* MakeManager() {
    return world.CreateSceneObject("Sound")->AddComponent<core::CustomSoundManager>();
  }
  // Five seconds of constant mono samples, 220500 in all. The tests step only a few frames of 0.02
  // s, so a clip that was started cannot run out before it is counted.
  Ref<engine::AudioClip> Clip(const char* name) {
    std::vector<float> samples(44100 * 5, 0.1f);
    return world.Adopt(engine::AudioClip::FromSamples(name, std::move(samples), 1, 44100),
                       &engine::TypeOf<engine::AudioClip>());
  }
  // Counts the sources on a track that are playing this very clip, so a result of 2 exposes a
  // duplicate. A tracked entry can have lost its source, which is why that is checked before it is
  // used.
  int Playing(core::CustomSoundManager& manager, SoundTrack track, const Ref<engine::AudioClip>& clip) {
    int count = 0;
    for (const engine::TrackedSound& sound : manager.GetSoundsPlaying(track))
      if (sound.source && sound.source->GetClip() == clip && sound.source->IsPlaying()) ++count;
    return count;
  }
};

TEST_F(SoundsTest, TheFirstMusicPressStoresOffAndMutesAndTheChoicesComeBackAtTheNextStart) {
  core::CustomSoundManager* manager = MakeManager();
  auto* switcher = world.CreateSceneObject("Switches")->AddComponent<AudioSwitcher>();
  int musicOff = 0;
  switcher->OnMusicDisabled.AddListener(engine::Unowned([&musicOff] { ++musicOff; }));
  Frames(1);
  EXPECT_FALSE(manager->IsTrackMuted(SoundTrack::Music)) << "nothing saved: music on";
  // With nothing saved the music counts as on, so the first press has to store false rather than
  // true.
  switcher->OnMusicButton();
  EXPECT_FALSE(engine::Storage::Saves().Get("MusicEnabled", true));
  EXPECT_TRUE(manager->IsTrackMuted(SoundTrack::Music));
  EXPECT_EQ(musicOff, 1);
  switcher->OnSoundButton();
  EXPECT_TRUE(manager->IsTrackMuted(SoundTrack::Sfx));
  EXPECT_TRUE(manager->IsTrackMuted(SoundTrack::UI)) << "the interface track follows the sound switch";

  // Turns both tracks back on without touching the saved choice. The next switcher finds "off" in
  // the saves and mutes again; if these calls saved as well, it would leave the tracks on.
  switcher->SwitchMusic(true);
  switcher->SwitchSound(true);
  world.CreateSceneObject("Next scene's switches")->AddComponent<AudioSwitcher>();
  Frames(1);
  EXPECT_TRUE(manager->IsTrackMuted(SoundTrack::Music)) << "the saved choice wins at start";
  EXPECT_TRUE(manager->IsTrackMuted(SoundTrack::Sfx));
}

TEST_F(SoundsTest, AStopAskedWhileTheMusicWaitsForTheManagerSilencesItOnceItStarts) {
  Ref<engine::AudioClip> theme = Clip("theme");
  auto* music = world.CreateSceneObject("Music")->AddComponent<BackgroundMusicController>();
  music->_playOptions.track = SoundTrack::Music;
  music->_playOptions.loop = true;
  // There is no sound manager yet, so the request has to wait for one.
  music->PlayMusic(theme);
  Frames(3);
  // The stop arrives while the play request is still pending. It has to be remembered, or the
  // theme would be heard as soon as the manager appears.
  music->StopMusic();
  core::CustomSoundManager* manager = MakeManager();
  Frames(3);
  EXPECT_EQ(Playing(*manager, SoundTrack::Music, theme), 0);
  EXPECT_TRUE(music->GetIsMusicStopped());

  music->PlayMusic(theme);
  Frames(2);
  EXPECT_EQ(Playing(*manager, SoundTrack::Music, theme), 1);
  // A repeated request for the clip that is already playing must not add a second source; the
  // count stays at 1.
  music->PlayMusic(theme);
  Frames(2);
  EXPECT_EQ(Playing(*manager, SoundTrack::Music, theme), 1) << "the same clip goes on";
}

TEST_F(SoundsTest, TargetsCompletedWhileTheirClipPlaysStartNoSecondCopy) {
  core::CustomSoundManager* manager = MakeManager();
  Ref<engine::AudioClip> cheer = Clip("cheer");
  auto* player = world.CreateSceneObject("Cheer")->AddComponent<PlayMusicOnTargetCompleted>();
  core::FastAssetReferenceSettings<engine::AudioClip> settings;
  // Caching with the loaded asset already filled in lets the reference deliver the clip from
  // memory, so the test needs no sound asset in the data folder.
  settings._cacheAsset = true;
  settings._loadedAsset = cheer;
  player->_musicAssetReference = core::FastAssetReference<engine::AudioClip>(settings);
  player->_playOptions.track = SoundTrack::Music;
  player->_playOptions.loop = true;
  Frames(1);
  core::EventController::Invoke(core::DefaultEventMessage::OnTargetCompleted);
  Frames(1);
  // The clip is five seconds long, loops and started a frame ago, so this second message arrives
  // while it is certainly playing.
  core::EventController::Invoke(core::DefaultEventMessage::OnTargetCompleted);
  Frames(1);
  EXPECT_EQ(Playing(*manager, SoundTrack::Music, cheer), 1);
}

// A fixture of its own, so that these tests also run on machines where the sound tests are
// skipped.
struct SmallComponentsTest : GameTest {};

TEST_F(SmallComponentsTest, TheTutorialClosesOnEveryAimAndThrowOfThePlayersBall) {
  auto& assets = world.Get<engine::Assets>();
  Ref<core::VariableSceneObject> player = assets.Load<core::VariableSceneObject>("variables/player");
  auto* tutorial = world.CreateSceneObject("Tutorial")->AddComponent<TutorialController>();
  tutorial->_playerSceneObject = player;
  tutorial->_tutorialPopupInfo =
      world.Adopt(std::make_unique<core::PopupInfo>(), &engine::TypeOf<core::PopupInfo>());
  // The component was added to an active object and so was enabled before its two fields were set.
  // Switching it off and on repeats the enabling with the fields in place.
  tutorial->SetEnabled(false);
  tutorial->SetEnabled(true);
  int closes = 0;
  core::EventController::AddListener(
      core::DefaultEventMessage::ClosePopupByInfo,
      engine::Delegate<Ref<core::PopupInfo>>(engine::Unowned([&](Ref<core::PopupInfo> info) {
        EXPECT_EQ(info, tutorial->_tutorialPopupInfo);
        ++closes;
      })));
  engine::SceneObject* ball = engine::InstantiateTemplate(world, "templates/ball");  // writes the variable
  Frames(2);
  // An assert, because without the ball in the player variable the tutorial would have nothing to
  // listen to and the count below would mean little.
  ASSERT_EQ(player->GetValue(), Ref<engine::SceneObject>(ball));
  core::EventController::Invoke(core::DefaultEventMessage::OnGameplayStart);
  engine::Input& input = world.Get<engine::Input>();
  input.SetScreenSize({500, 1000});
  for (int aim = 0; aim < 2; ++aim) {
    // Half of the 500 by 1000 screen set above, so every press starts at its centre.
    input.FeedMouseMove({250, 500});
    input.FeedMouseButton(engine::MouseButton::Left, true);
    Frames(1);
    input.FeedMouseButton(engine::MouseButton::Left, false);
    Frames(1);
  }
  // Each of the two rounds closes the popup twice, once when the press starts the aim and once
  // when the release throws.
  EXPECT_EQ(closes, 4);
}

TEST_F(SmallComponentsTest, TheGameplayFlagFollowsStartAndStop) {
  // The test creates no listener itself; Instance has to supply one before the first message, and
  // gameplay counts as stopped until then.
  GameplayStartStopListener* flag = GameplayStartStopListener::Instance();
  ASSERT_NE(flag, nullptr);
  EXPECT_FALSE(flag->GetIsGameplayStarted());
  core::EventController::Invoke(core::DefaultEventMessage::OnGameplayStart);
  EXPECT_TRUE(flag->GetIsGameplayStarted());
  core::EventController::Invoke(core::DefaultEventMessage::OnGameplayStop);
  EXPECT_FALSE(flag->GetIsGameplayStarted());
}

TEST_F(SmallComponentsTest, WithDebugModeOffTheShowcaserLeavesTheCanvasesAlone) {
  // Runs the same setup with debug mode off and on. The second pass proves that the showcaser does
  // switch canvases off, so the first cannot succeed merely because nothing works.
  for (bool debug : {false, true}) {
    auto* manager = world.CreateSceneObject("Debug")->AddComponent<core::DebugManager>();
    // The flag is a private setting, as data writes it.
    *static_cast<bool*>(engine::TypeOf<core::DebugManager>().FindField("_debugMode")->address(manager)) =
        debug;
    engine::SceneObject* ui = world.CreateSceneObject("UI");
    auto* canvas = ui->AddComponent<engine::Canvas>();
    // Only the parent canvas is given to the showcaser. This child is not in the list, so it shows
    // whether nested canvases are switched along with it.
    auto* inner = world.CreateSceneObject("Inner", &ui->GetTransform())->AddComponent<engine::Canvas>();
    engine::SceneObject* object = world.CreateSceneObject("Showcaser");
    object->SetActive(false);
    auto* showcaser = object->AddComponent<GameplayShowcaser>();
    showcaser->_uiCanvases = {canvas};
    showcaser->_uiDeactivatedOnStart = true;
    object->SetActive(true);
    Frames(2);
    EXPECT_EQ(canvas->IsEnabled(), !debug) << "debug " << debug;
    EXPECT_EQ(inner->IsEnabled(), !debug) << "debug " << debug;
    // The immediate form of Destroy removes the manager and the showcaser before the next pass
    // creates new ones, so the old debug setting cannot carry over.
    world.Destroy(&manager->GetSceneObject(), true);
    world.Destroy(object, true);
  }
}

TEST_F(SmallComponentsTest, ACharactersCapsuleIgnoresEveryColliderOfThePlayerOnceItIsKnown) {
  Ref<core::VariableSceneObject> player =
      world.Get<engine::Assets>().Load<core::VariableSceneObject>("variables/player");
  engine::SceneObject* target = engine::InstantiateTemplate(world, "templates/target");
  engine::SceneObject& body = target->GetTransform().Find("Body")->GetSceneObject();
  // Deactivated while the component is added, so that the player variable is already set when the
  // component is first enabled.
  body.SetActive(false);
  body.AddComponent<IgnorePlayerCollider>()->_playerVariable = player;
  body.SetActive(true);
  engine::SceneObject* ball = world.CreateSceneObject("Ball");
  auto* outer = ball->AddComponent<engine::SphereCollider>();
  auto* inner = world.CreateSceneObject("Core", &ball->GetTransform())->AddComponent<engine::BoxCollider>();
  auto* capsule = body.GetComponent<engine::CapsuleCollider>();
  // The variable does not hold this ball yet, so the pair still collides. This shows that the
  // later result comes from the change of value.
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*capsule, *outer));
  player->SetValue(nullptr);  // no player: nothing to do
  // Setting the variable is the trigger. The capsule then ignores the sphere on the ball itself
  // and also the box on its child object, so the search has to include children.
  player->SetValue(ball);
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*capsule, *outer));
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*capsule, *inner));
}

}  // namespace
}  // namespace game::test
