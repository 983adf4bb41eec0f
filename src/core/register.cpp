/*
 * Enters the framework's components, assets, data classes and enums in the engine's type registry
 * through one function that runs straight down a fixed list. Some groups are handed to helper
 * functions, which are called at their place in the list and so keep the overall order. Because
 * these are explicit calls, they run in the order written, which static initialisers spread over
 * several source files would not promise. A new type needs a line of its own here or in one of the
 * helpers.
 */
#include "core/register.h"

#include "core/animation/animation_info.h"
#include "core/assets/attach_audio_clip.h"
#include "core/assets/fast_template_reference.h"
#include "core/attributes/attributes.h"
#include "core/audio/custom_sound_manager.h"
#include "core/components/animation_event_listener.h"
#include "core/components/check_events.h"
#include "core/components/lifecycle_event_callbacks.h"
#include "core/components/material_switcher.h"
#include "core/components/timeline_playback_events.h"
#include "core/components/timer_event.h"
#include "core/data_assets/behaviour_asset.h"
#include "core/data_assets/notifiable_asset.h"
#include "core/debug/debug_manager.h"
#include "core/debug/fps_counter.h"
#include "core/detection/circle_gesture_listener.h"
#include "core/detection/collider_checker.h"
#include "core/detection/contact_events.h"
#include "core/detection/contact_sources.h"
#include "core/detection/distance_checker.h"
#include "core/detection/float_checker.h"
#include "core/detection/laser.h"
#include "core/detection/raycast_objects_container.h"
#include "core/detection/raycaster.h"
#include "core/detection/sensor.h"
#include "core/detection/touchable_object.h"
#include "core/detection/trigger_objects_container.h"
#include "core/detection/vision_cone.h"
#include "core/events/event_invoker.h"
#include "core/events/names.h"
#include "core/input/cursor_locker.h"
#include "core/input/input_info.h"
#include "core/input/input_player.h"
#include "core/input/selection_view.h"
#include "core/input/ui_navigation_controller.h"
#include "core/physics/rigidbody_cached_velocities.h"
#include "core/pools/pool_object.h"
#include "core/pools/pool_object_manager.h"
#include "core/popups/on_popup_events.h"
#include "core/popups/popup_bus_components.h"
#include "core/popups/popup_helpers.h"
#include "core/popups/popup_info.h"
#include "core/popups/popup_ui.h"
#include "core/popups/popup_ui_manager.h"
#include "core/routines/routine_controller.h"
#include "core/saves/savers.h"
#include "core/tags/tag.h"
#include "core/tags/tags_component.h"
#include "core/text_fields/canvas_text_field.h"
#include "core/text_fields/text_field.h"
#include "core/timers/timer_info.h"
#include "core/timers/timers_controller.h"
#include "core/tweens/text_count_tweener.h"
#include "core/tweens/tweener.h"
#include "core/values/base_value.h"
#include "core/values/random_selector.h"
#include "core/variables/variable.h"
#include "engine/base/type_registry.h"

namespace core {

void RegisterCoreTypes() {
  // Runs ahead of all the other calls in this function, so whatever it enters is already there
  // when they run. Keep new lines below it.
  RegisterNameTypes();

  engine::RegisterEnum<ValueTypes>();
  engine::Register<IntValue>();
  engine::Register<FloatValue>();
  engine::Register<DoubleValue>();
  engine::Register<Vector3Value>();
  // This is the type of RoutineTask's public State field. RoutineTask itself has no line in this
  // function, and the operations that RoutineController::Describe exposes do not return a task.
  engine::RegisterEnum<RoutineState>();
  engine::RegisterEnum<TimersController::Scheduler>();
  engine::Register<TimerInfo>();
  engine::Register<ITextField>();
  engine::Register<IBehaviour>();
  engine::Register<BehaviourAsset>();
  engine::Register<BehaviourProxy>();
  engine::Register<NotifiableAsset>();
  engine::Register<AssetNotifier>();
  // Singleton<RoutineController> is a class of its own, made by the template, and
  // RoutineController::Describe names it as its base. The list enters that base first. Each
  // Singleton line in this function is followed by its class in the same way, so a new singleton
  // takes two lines.
  engine::Register<Singleton<RoutineController>>();
  engine::Register<RoutineController>();
  engine::Register<Singleton<TimersController>>();
  engine::Register<TimersController>();

  engine::Register<Tag>();
  engine::Register<TagsSet>();
  // This covers the float instance alone. TagPair with another argument is a different C++ type
  // and would need its own call.
  engine::Register<TagPair<float>>();
  engine::Register<TagsComponent>();

  // The enums nested in a class come just before it, here and for Raycaster, Sensor, Laser and
  // RandomSelector below. A new nested enum belongs in the same place, and needs RegisterEnum
  // rather than Register.
  engine::RegisterEnum<ColliderChecker::CheckTypes>();
  engine::RegisterEnum<ColliderChecker::SOTagCheckTypes>();
  engine::Register<ColliderChecker>();
  engine::RegisterEnum<Raycaster::CastTypes>();
  engine::RegisterEnum<Raycaster::PositionTypes>();
  engine::RegisterEnum<Raycaster::BoxCastHalfExtentsTypes>();
  engine::Register<Raycaster>();
  // The container is entered for engine::Collider only; the same template over another object type
  // would be a separate type with a separate call.
  engine::Register<RaycastObjectsContainer<engine::Collider>>();
  engine::Register<ColliderRaycastObjectsContainer>();
  engine::Register<TriggerObjectsContainer<engine::Collider>>();
  engine::Register<ColliderTriggerObjectsContainer>();
  engine::Register<TriggerEnterExitEvents>();
  engine::Register<CollisionEnterExitEvents>();
  engine::Register<InvokeCollisionConditions>();
  engine::Register<InvokeTriggerConditions>();
  engine::Register<CollisionContactEvents>();
  engine::Register<TriggerContactEvents>();
  engine::RegisterEnum<Sensor::Type>();
  engine::Register<Sensor>();
  engine::RegisterEnum<Laser::LaserTypes>();
  engine::Register<Laser>();
  engine::Register<VisionCone>();
  engine::Register<InputInfo>();
  engine::RegisterEnum<InputActionType>();
  engine::Register<InputInfoEvent>();
  engine::Register<InputPlayer>();
  engine::Register<CursorLocker>();
  engine::RegisterEnum<RandomSelector::SelectorTypes>();
  engine::Register<RandomSelector>();
  // The template arguments here and in the next call are engine types, but what is entered is the
  // framework's wrapper around each, not SceneObject or AudioClip themselves.
  engine::Register<FastAssetReferenceSettings<engine::SceneObject>>();
  engine::Register<AttachAssetReference<engine::AudioClip>>();
  engine::Register<AttachAssetReferenceAudioClipToAudioSource>();
  engine::Register<PoolObject>();
  engine::Register<PoolObjectManager>();
  RegisterVariableTypes();
  engine::RegisterEnum<MathHelpers::ConditionTypes>();
  engine::Register<MathHelpers::CertainPercentEvent>();
  engine::Register<EventsGroup>();
  engine::Register<Attribute>();
  engine::Register<SupportAttribute>();
  engine::Register<Attributes>();
  RegisterBusComponentTypes();
  // Enters the bool, int32_t and std::string instances of the savers, the loaders and their rows,
  // each under an explicit name, such as "SaverInt" for SaverBase<int32_t>. Support for a further
  // value type is added in that function, not here.
  RegisterSaverTypes();

  engine::Register<Singleton<FPSCounter>>();
  engine::Register<FPSCounter>();
  engine::Register<CurrencyValue>();
  engine::Register<Singleton<DebugManager>>();
  engine::Register<DebugManager>();
  engine::Register<RigidbodyCachedVelocities>();
  engine::Register<ClipTransition>();
  engine::Register<AnimationInfo>();

  engine::RegisterEnum<TweenInfo::TweenerTypes>();
  engine::RegisterEnum<TweenInfo::TransformTargets>();
  engine::RegisterEnum<TweenInfo::FadeObjects>();
  engine::RegisterEnum<TweenInfo::ColorChangeObjects>();
  engine::Register<TweenInfo>();
  engine::Register<Tweener>();

  engine::Register<LifecycleEventCallbacks>();
  engine::Register<AnimationEventListener::EventName>();
  engine::Register<AnimationEventListener>();
  engine::Register<TimelineEvent>();
  engine::Register<TimelinePlaybackEvents>();
  engine::Register<TimerEvent>();
  engine::Register<FloatCompareEvents>();
  engine::Register<FloatChecker>();
  engine::RegisterEnum<DistanceCheckerPair::TargetTypes>();
  engine::Register<DistanceCheckerPair>();
  engine::Register<DistanceChecker>();
  // The enum belongs to the engine's namespace, yet this list enters it, ahead of the platform
  // check types that follow.
  engine::RegisterEnum<engine::RuntimePlatform>();
  engine::Register<PlatformCheckEvents::PlatformEvent>();
  engine::Register<PlatformCheckEvents>();
  engine::Register<ScreenRatioCheckEvents::RationEvents>();
  engine::Register<ScreenRatioCheckEvents>();
  engine::Register<MaterialSwitcher>();
  engine::Register<EventPair<std::string>>();
  engine::Register<StringChecker>();
  engine::Register<WEBGLMobileControlChecker>();

  engine::Register<TouchableObject>();
  engine::Register<CircleGestureListener>();

  engine::Register<CustomSoundManager>();
  engine::RegisterEnum<TextCountAnimatorInfo::CountTypes>();
  engine::RegisterEnum<TextCountAnimatorInfo::IDTypes>();
  engine::Register<TextCountAnimatorInfo>();
  engine::Register<TextCountTweener>();
  engine::Register<CanvasTextField>();

  engine::RegisterEnum<PopupInfo::PopupTypes>();
  // The canvas type also decides which popups take part in the manager's deactivation rules:
  // PopupUIManager::ApplyRules skips an info whose type is not ScreenSpace.
  engine::RegisterEnum<PopupInfo::CanvasTypes>();
  engine::Register<PopupInfo>();
  // Naming AssetList<PopupInfo> as a template argument enters only the outer type, so the bare
  // list has its own call on the next line.
  engine::Register<SingletonAsset<AssetList<PopupInfo>>>();
  engine::Register<AssetList<PopupInfo>>();
  engine::Register<PopupInfoList>();
  engine::Register<PopupUI>();
  engine::Register<Singleton<PopupUIManager>>();
  engine::Register<PopupUIManager>();
  engine::Register<PopupEvents>();
  engine::Register<OnPopupEvents>();
  // The two popup helpers come after PopupInfo, PopupUI and the manager, so those entries already
  // exist when the helpers run.
  RegisterPopupBusComponentTypes();
  RegisterPopupHelperTypes();

  engine::Register<UINavigationController>();
  engine::Register<SetSelectableImageColor>();
  engine::Register<SelectionView>();
  engine::Register<SelectionViewProvider>();
}

}  // namespace core
