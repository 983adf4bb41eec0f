/*
 * Makes the game's types known to the engine's type registry, through one public function that
 * runs a fixed sequence of private group functions. Two groups are nested: the behaviour group
 * starts with the body zone types, and the level group ends with the spawner types. Within a
 * group, an enum or helper struct nested in a class is registered ahead of that class. Nothing is
 * stored here, so the lasting effect lies in the registry and in the one install call of the flow
 * group.
 */
#include "game/register.h"

#include "core/popups/popup_bus_components.h"
#include "engine/base/type_registry.h"
#include "game/ball/ball_controller.h"
#include "game/ball/ball_respawn.h"
#include "game/ball/ball_spawn_setup.h"
#include "game/behaviours/activatable.h"
#include "game/behaviours/audio_components.h"
#include "game/behaviours/body_zones.h"
#include "game/behaviours/center_parent.h"
#include "game/behaviours/circuit_texture_scroll.h"
#include "game/behaviours/collider_ignore.h"
#include "game/behaviours/custom_feedback_player.h"
#include "game/behaviours/custom_time_manager.h"
#include "game/behaviours/destroyer.h"
#include "game/behaviours/fog_setter.h"
#include "game/behaviours/force_adders.h"
#include "game/behaviours/gameplay_showcaser.h"
#include "game/behaviours/gameplay_start_stop_listener.h"
#include "game/behaviours/gold_heads.h"
#include "game/behaviours/ignore_player_collider.h"
#include "game/behaviours/jump_text_spawner.h"
#include "game/behaviours/laser_behaviour.h"
#include "game/behaviours/layer_switcher.h"
#include "game/behaviours/lightning_setter.h"
#include "game/behaviours/look_at_target.h"
#include "game/behaviours/mesh_build_on_start.h"
#include "game/behaviours/play_music_on_target_completed.h"
#include "game/behaviours/pointer_grab.h"
#include "game/behaviours/reload_pause_timer.h"
#include "game/behaviours/rigidbody_mover.h"
#include "game/behaviours/rigidbody_setters.h"
#include "game/behaviours/simple_light_flickering.h"
#include "game/behaviours/spikes_behaviour.h"
#include "game/behaviours/sticky.h"
#include "game/behaviours/teleporter.h"
#include "game/behaviours/time_scale_based_interpolation_switcher.h"
#include "game/behaviours/transform_followers.h"
#include "game/behaviours/tutorial_controller.h"
#include "game/behaviours/unparenter.h"
#include "game/camera/camera_setters.h"
#include "game/camera/free_look_rig_shake.h"
#include "game/camera/level_framing.h"
#include "game/camera/rig_controllers.h"
#include "game/flow/debug_options.h"
#include "game/flow/debugger.h"
#include "game/flow/fixed_time_step_setter.h"
#include "game/flow/initializer.h"
#include "game/flow/level_earnings_listener.h"
#include "game/flow/level_finisher.h"
#include "game/flow/persistent_scene_object.h"
#include "game/flow/scene_loader.h"
#include "game/flow/target_fps_setter.h"
#include "game/flow/version_setter.h"
#include "game/levels/level_id_checker.h"
#include "game/levels/level_item_info.h"
#include "game/levels/level_loader.h"
#include "game/levels/level_rules.h"
#include "game/levels/runtime_dungeon_helper.h"
#include "game/levels/shop_item_info_spawner_filler.h"
#include "game/levels/spawner.h"
#include "game/levels/spawner_controller.h"

namespace game {

namespace {

void RegisterBallTypes() {
  engine::Register<BallController>();
  engine::Register<OnBallSpawnSetup>();
  engine::Register<BallRespawn>();
}

// Reached through RegisterBehaviourTypes, not from the public function directly. The group is
// wider than zones: it also takes in body setters, parenting helpers, Destroyer and
// ComponentAdder.
void RegisterBodyZoneTypes() {
  engine::RegisterEnum<RigidbodyBouncer::BounceTypes>();
  engine::Register<RigidbodyBouncer>();
  engine::RegisterEnum<Attractor::OriginTypes>();
  engine::Register<Attractor>();
  engine::RegisterEnum<BoostZone::BoostTriggerTypes>();
  engine::RegisterEnum<BoostZone::BoostForceDirectionTypes>();
  engine::RegisterEnum<BoostZone::RotateTypes>();
  engine::Register<BoostZone>();
  // This DirectionTypes and the one in RigidbodyTorquer are separate C++ types despite the shared
  // name, so each needs its own registration.
  engine::RegisterEnum<RigidbodyForceAdder::DirectionTypes>();
  engine::RegisterEnum<RigidbodyForceAdder::ForcePositionTypes>();
  engine::Register<RigidbodyForceAdder>();
  engine::RegisterEnum<RigidbodyTorquer::DirectionTypes>();
  engine::Register<RigidbodyTorquer>();
  engine::Register<TeleportTrigger>();
  engine::Register<Teleporter>();
  engine::RegisterEnum<RigidbodyMouseGrab::GrabTypes>();
  engine::RegisterEnum<RigidbodyMouseGrab::GrabPlaneTypes>();
  engine::Register<RigidbodyMouseGrab>();
  engine::Register<RigidbodyMouseGrabListener>();
  engine::Register<RigidbodyCollisionDetectionSwitcher>();
  engine::Register<RigidbodyCOMIntertiaTensorResetter>();
  engine::Register<RigidbodyDragSetter>();
  engine::Register<RigidbodyMover>();
  engine::Register<RigidbodySleepThresholdSetter>();
  engine::Register<RigidbodyVelocityClamper>();
  engine::Register<TimeScaleBasedInterpolationSwitcher>();
  engine::Register<LayerSwitcher>();
  // The nested pair is given an explicit name that leaves out the enclosing class. Such short
  // names carry no scope, so another nested type with the same short name needs a different
  // string.
  engine::Register<ColliderIgnore::CollidersPair>("CollidersPair");
  engine::Register<ColliderIgnore>();
  engine::Register<CenterParent>();
  engine::Register<Unparenter>();
  engine::RegisterEnum<Destroyer::ActionBeforeDestroyTypes>();
  engine::RegisterEnum<Destroyer::BlinkTypes>();
  engine::Register<Destroyer>();
  engine::Register<ComponentAdder>();
}

void RegisterCameraTypes() {
  engine::Register<ControlTypeCameraSettings>();
  engine::Register<ThirdPersonRigController>();
  engine::Register<FreeLookRigController>();
  // The nested enum goes in just before its class, as elsewhere in these groups; it is the one
  // enum among the camera types.
  engine::RegisterEnum<FreeLookRigShake::TimescaleModes>();
  engine::Register<FreeLookRigShake>();
  engine::Register<CameraTargetsResetter>();
  engine::Register<CameraFovSetter>();
  engine::Register<CameraTargetGroupSetter>();
  engine::Register<CameraBrainUpdateSwitcher>();
  engine::Register<MouseMoveCameraXZ>();
  engine::Register<LevelFraming>();
}

void RegisterSceneEffectTypes() {
  engine::Register<FogSetter>();
  engine::Register<LightningSetter>();
  engine::Register<SimpleLightFlickering>();
  engine::Register<CircuitTextureScroll>();
  engine::Register<JumpTextSpawner>();
  engine::Register<MeshBuildOnStart>();
}

void RegisterBehaviourTypes() {
  // Runs first, so the body zone types are in the registry before the other behaviours are added.
  RegisterBodyZoneTypes();
  engine::RegisterEnum<TriggerMagnetObject::MagnetType>();
  engine::Register<TriggerMagnetObject>();
  engine::Register<Stickable>();
  engine::Register<OnStickablePuppetGetUpSwitcher>();

  // The entry for IActivatable comes ahead of the switcher, the spikes and the laser; keep it
  // there when adding types to this block.
  engine::Register<IActivatable>();
  engine::Register<ActivatablesSwitcher>();
  engine::RegisterEnum<SpikesBehaviour::SpikesStates>();
  engine::Register<SpikesBehaviour>();
  engine::RegisterEnum<LaserBehaviour::LaserStates>();
  engine::Register<LaserBehaviour>();

  engine::Register<TutorialController>();
  // A template makes a distinct type for each argument, so this Singleton instantiation needs a
  // line of its own, placed before the listener it is made for. SceneLoader in the flow group
  // follows the same pattern.
  engine::Register<core::Singleton<GameplayStartStopListener>>();
  engine::Register<GameplayStartStopListener>();
  engine::Register<ReloadPauseTimerUIListener>();
  engine::Register<GameplayShowcaser>();
  engine::Register<PlayMusicOnTargetCompleted>();
  engine::Register<IgnorePlayerCollider>();

  engine::RegisterEnum<BackgroundMusicController::FadeCurves>();
  engine::Register<BackgroundMusicController>();
  engine::Register<AudioSwitcher>();
  engine::Register<CustomTimeManager>();
  engine::Register<CustomFeedbackPlayer>();

  engine::Register<TransformFollower>();
  engine::Register<TransformConstraints>();
  engine::Register<TransformMover>();
  engine::RegisterEnum<LookAtTarget::LookAtTypes>();
  engine::RegisterEnum<LookAtTarget::LookAtTargetTypes>();
  engine::Register<LookAtTarget>();
  engine::Register<LineRendererTransormsFollower>();

  engine::Register<GoldHeadActivator>();
  // Unlike the other enums of this group, this one is declared outside a class, so its
  // registration does not show which types use it.
  engine::RegisterEnum<LevelInitializeTypes>();
  engine::Register<GoldHeadSelector>();
}

// Goes from the parts to the whole: the enums, then Restriction, then ObjectToSpawn, which holds a
// list of restrictions, then Spawner, which holds a list of entries. SpawnerChecker follows
// because it refers to a Spawner, and SpawnerController because it holds the checkers. A new
// struct used as a field belongs above its holder.
void RegisterSpawnerTypes() {
  engine::RegisterEnum<ObjectToSpawn::PositionTypes>();
  engine::RegisterEnum<ObjectToSpawn::Restriction::RestrictionTypes>();
  engine::Register<ObjectToSpawn::Restriction>("Restriction");
  engine::Register<ObjectToSpawn>();
  engine::Register<Spawner>();
  engine::Register<SpawnerChecker>();
  engine::Register<SpawnerController>();
  engine::Register<ShopItemInfoSpawnerFiller>();
}

void RegisterLevelsTypes() {
  engine::Register<LevelItemInfo>();
  engine::Register<LevelItemInfoList>();
  engine::Register<LevelIDChecker>();
  engine::Register<LevelLoader>();
  engine::Register<LevelsSavesRestorer>();
  engine::Register<LevelSaver>();
  engine::Register<LevelRuleBase>();
  engine::Register<LevelRulesManager>();
  engine::Register<TargetCompletionLevelRule>();
  // The registered name differs from the C++ name StatusEventPair, so a search for one won't find
  // each place that uses the other.
  engine::Register<RuntimeDungeonHelper::StatusEventPair>("GenerationStatusEventPair");
  // The name covers this one instantiation, with scene object references as the value. A TagPair
  // of another value type would be a separate type and would need its own line and its own name.
  engine::Register<core::TagPair<engine::Ref<engine::SceneObject>>>("TagPairSceneObject");
  engine::Register<CustomGlobalProp>();
  engine::Register<TaggedPropSets>();
  engine::Register<RuntimeDungeonHelper>();
  RegisterSpawnerTypes();
}

void RegisterFlowTypes() {
  // A core template registered for the int32_t case alone; boxing another value type would take
  // another registration under another name.
  engine::Register<core::BoxedValue<int32_t>>("BoxedInt");
  engine::Register<core::Singleton<SceneLoader>>();
  engine::Register<SceneLoader>();
  engine::Register<LevelEarningsListener>();
  engine::RegisterEnum<LevelFinisher::LevelFinishActionTypes>();
  engine::RegisterEnum<LevelFinisher::PlayerLoseActionTypes>();
  // Registered before LevelFinisher, which encloses it, and without an explicit name, unlike the
  // other nested structs in these groups.
  engine::Register<LevelFinisher::PlayerLosePopupConditions>();
  engine::Register<LevelFinisher>();
  engine::Register<Initializer>();
  engine::Register<DebugConsoleInvoker>();
  // The one statement in the group functions that is neither a registration nor a call to another
  // group. It runs as part of RegisterGameTypes, so calling that function again would call Install
  // again.
  DebugOptions::Install();
  engine::Register<TargetFPSSetter>();
  engine::Register<FixedTimeStepSetter>();
  engine::Register<VersionSetter>();
  engine::Register<PersistentSceneObject>();
  engine::Register<Debugger>();
}

}  // namespace

// The single function here visible to other translation units; the groups sit in an unnamed
// namespace. A new group therefore takes effect only once it is called from here or from a group
// that is, as Spawner is reached through RegisterLevelsTypes and then RegisterSpawnerTypes. The
// flow types come last, after the behaviours and levels are registered.
void RegisterGameTypes() {
  RegisterBehaviourTypes();
  RegisterSceneEffectTypes();
  RegisterCameraTypes();
  RegisterBallTypes();
  RegisterLevelsTypes();
  RegisterFlowTypes();
}

}  // namespace game
