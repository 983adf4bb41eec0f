#include "game/register.h"

#include "core/popups/popup_bus_components.h"
#include "engine/base/type_registry.h"
#include "game/ball/ball_controller.h"
#include "game/ball/ball_spawn_setup.h"
#include "game/behaviours/activatable.h"
#include "game/behaviours/audio_components.h"
#include "game/behaviours/gameplay_components.h"
#include "game/behaviours/gold_heads.h"
#include "game/behaviours/laser_behaviour.h"
#include "game/behaviours/look_at_target.h"
#include "game/behaviours/player_components.h"
#include "game/behaviours/scene_effects.h"
#include "game/behaviours/spikes_behaviour.h"
#include "game/behaviours/sticky.h"
#include "game/behaviours/time_and_feedback.h"
#include "game/behaviours/transform_followers.h"
#include "game/camera/camera_setters.h"
#include "game/camera/free_look_rig_shake.h"
#include "game/camera/rig_controllers.h"
#include "game/flow/debug_options.h"
#include "game/flow/initializer.h"
#include "game/flow/level_earnings_listener.h"
#include "game/flow/level_finisher.h"
#include "game/flow/scene_loader.h"
#include "game/flow/startup_components.h"
#include "game/levels/level_id_checker.h"
#include "game/levels/level_item_info.h"
#include "game/levels/level_loader.h"
#include "game/levels/level_rules.h"

namespace game {

namespace {

void RegisterBallTypes() {
  engine::Register<BallController>();
  engine::Register<OnBallSpawnSetup>();
}

void RegisterCameraTypes() {
  engine::Register<ControlTypeCameraSettings>();
  engine::Register<ThirdPersonRigController>();
  engine::Register<FreeLookRigController>();
  engine::RegisterEnum<FreeLookRigShake::TimescaleModes>({{"Scaled", 0}, {"Unscaled", 1}});
  engine::Register<FreeLookRigShake>();
  engine::Register<CameraTargetsResetter>();
  engine::Register<CameraFovSetter>();
  engine::Register<CameraTargetGroupSetter>();
  engine::Register<CameraBrainUpdateSwitcher>();
  engine::Register<MouseMoveCameraXZ>();
}

void RegisterSceneEffectTypes() {
  engine::Register<FogSetter>();
  engine::Register<LightningSetter>();
  engine::Register<SimpleLightFlickering>();
  engine::Register<CircuitTextureScroll>();
  engine::Register<JumpTextSpawner>();
}

void RegisterBehaviourTypes() {
  engine::RegisterEnum<TriggerMagnetObject::MagnetType>({{"Transform", 0}, {"Rigidbody", 1}});
  engine::Register<TriggerMagnetObject>();
  engine::Register<Stickable>();
  engine::Register<OnStickablePuppetGetUpSwitcher>();

  engine::Register<IActivatable>();
  engine::Register<ActivatablesSwitcher>();
  engine::RegisterEnum<SpikesBehaviour::SpikesStates>(
      {{"IDLE", 0}, {"PREWARM", 1}, {"ACTIVE", 2}, {"FADING", 3}});
  engine::Register<SpikesBehaviour>();
  engine::RegisterEnum<LaserBehaviour::LaserStates>({{"IDLE", 0}, {"ACTIVE", 1}});
  engine::Register<LaserBehaviour>();

  engine::Register<TutorialController>();
  engine::Register<core::Singleton<GameplayStartStopListener>>();
  engine::Register<GameplayStartStopListener>();
  engine::Register<GameplayShowcaser>();
  engine::Register<PlayMusicOnTargetCompleted>();
  engine::Register<IgnorePlayerCollider>();

  engine::RegisterEnum<BackgroundMusicController::FadeCurves>(
      {{"None", 0}, {"Linear", 1}, {"EaseInOutQuartic", 2}});
  engine::Register<BackgroundMusicController>();
  engine::Register<AudioSwitcher>();
  engine::Register<CustomTimeManager>();
  engine::Register<CustomFeedbackPlayer>();

  engine::Register<TransformFollower>();
  engine::Register<TransformConstraints>();
  engine::Register<TransformMover>();
  engine::RegisterEnum<LookAtTarget::LookAtTypes>({{"AtTarget", 0}, {"AtDirection", 1}});
  engine::RegisterEnum<LookAtTarget::LookAtTargetTypes>(
      {{"Vector3", 0}, {"Transform", 1}, {"MainCamera", 2}});
  engine::Register<LookAtTarget>();
  engine::Register<LineRendererTransormsFollower>();

  engine::Register<GoldHeadActivator>();
  engine::RegisterEnum<GoldHeadSelector::InitializeTypes>({{"OnLevelLoaded", 0},
                                                           {"OnLevelStart", 1},
                                                           {"OnComponentStart", 2},
                                                           {"OnLevelGenerated", 3},
                                                           {"Manual", 4}});
  engine::Register<GoldHeadSelector>();
}

void RegisterLevelsTypes() {
  engine::Register<LevelItemInfo>();
  engine::Register<LevelItemInfoList>();
  engine::Register<LevelIDChecker>();
  engine::Register<LevelLoader>();
  engine::Register<LevelsSavesRestorer>();
  engine::Register<LevelSaver>();
  engine::RegisterEnum<LevelRulesManager::InitializeTypes>({{"OnLevelLoaded", 0},
                                                            {"OnLevelStart", 1},
                                                            {"OnComponentStart", 2},
                                                            {"OnLevelGenerated", 3},
                                                            {"Manual", 4}});
  engine::Register<LevelRuleBase>();
  engine::Register<LevelRulesManager>();
  engine::Register<TargetCompletionLevelRule>();
}

void RegisterFlowTypes() {
  engine::Register<core::BoxedValue<int32_t>>("BoxedInt");
  engine::Register<core::Singleton<SceneLoader>>();
  engine::Register<SceneLoader>();
  engine::Register<LevelEarningsListener>();
  engine::RegisterEnum<LevelFinisher::LevelFinishActionTypes>({{"None", 0},
                                                               {"ShowLevelFinishSimplePopup", 1},
                                                               {"ShowLevelFinishCurrencyPopup", 2},
                                                               {"ShowLevelFinishStarsPopup", 3}});
  engine::RegisterEnum<LevelFinisher::PlayerLoseActionTypes>(
      {{"None", 0}, {"ReloadScene", 1}, {"ShowPlayerLosePopup", 2}});
  engine::Register<LevelFinisher::PlayerLosePopupConditions>();
  engine::Register<LevelFinisher>();
  engine::Register<Initializer>();
  engine::Register<DebugConsoleInvoker>();
  DebugOptions::Install();
  engine::Register<TargetFPSSetter>();
  engine::Register<FixedTimeStepSetter>();
  engine::Register<VersionSetter>();
  engine::Register<PersistentSceneObject>();
  engine::Register<Debugger>();
}

}  // namespace

void RegisterGameTypes() {
  RegisterBehaviourTypes();
  RegisterSceneEffectTypes();
  RegisterCameraTypes();
  RegisterBallTypes();
  RegisterLevelsTypes();
  RegisterFlowTypes();
}

}  // namespace game
