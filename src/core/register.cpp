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
  RegisterNameTypes();

  engine::RegisterEnum<ValueTypes>({{"Normal", 0}, {"Random", 1}, {"Increasing", 2}, {"Decreasing", 3}});
  engine::Register<IntValue>();
  engine::Register<FloatValue>();
  engine::Register<DoubleValue>();
  engine::Register<Vector3Value>();
  engine::RegisterEnum<RoutineState>({{"Ready", 0}, {"Running", 1}, {"Paused", 2}, {"Finished", 3}});
  engine::RegisterEnum<TimersController::Scheduler>({{"IgnoreTimeScale", 0},
                                                     {"TimeScale", 1},
                                                     {"FixedTimeScale", 2},
                                                     {"Frame", 3},
                                                     {"FixedFrame", 4},
                                                     {"LateFrame", 7}});
  engine::Register<TimerInfo>();
  engine::Register<ITextField>();
  engine::Register<IBehaviour>();
  engine::Register<BehaviourAsset>();
  engine::Register<BehaviourProxy>();
  engine::Register<NotifiableAsset>();
  engine::Register<AssetNotifier>();
  engine::Register<Singleton<RoutineController>>();
  engine::Register<RoutineController>();
  engine::Register<Singleton<TimersController>>();
  engine::Register<TimersController>();

  engine::Register<Tag>();
  engine::Register<TagsSet>();
  engine::Register<TagPair<float>>();
  engine::Register<TagsComponent>();

  engine::RegisterEnum<ColliderChecker::CheckTypes>({{"AND", 0}, {"OR", 1}});
  engine::RegisterEnum<ColliderChecker::SOTagCheckTypes>({{"Any", 0}, {"All", 1}});
  engine::Register<ColliderChecker>();
  engine::RegisterEnum<Raycaster::CastTypes>(
      {{"Raycast", 0}, {"SphereCast", 1}, {"CapsuleCast", 2}, {"BoxCast", 3}, {"RaycastsOnSphere", 4}});
  engine::RegisterEnum<Raycaster::PositionTypes>({{"Vector3", 0}, {"Transform", 1}});
  engine::RegisterEnum<Raycaster::BoxCastHalfExtentsTypes>({{"Vector3", 0}, {"BoxCollider", 1}});
  engine::Register<Raycaster>();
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
  engine::RegisterEnum<Sensor::Type>({{"LineCast", 0},
                                      {"BoxCast", 1},
                                      {"SphereCast", 2},
                                      {"CheckBox", 3},
                                      {"CurvedCast", 4},
                                      {"FullBoxCast", 5}});
  engine::Register<Sensor>();
  engine::RegisterEnum<Laser::LaserTypes>({{"LineRenderer", 0}});
  engine::Register<Laser>();
  engine::Register<VisionCone>();
  engine::Register<InputInfo>();
  engine::RegisterEnum<InputActionType>({{"Axis", 0}, {"Button", 1}});
  engine::Register<InputInfoEvent>();
  engine::Register<InputPlayer>();
  engine::Register<CursorLocker>();
  engine::RegisterEnum<RandomSelector::SelectorTypes>({{"SceneObject", 0}, {"Event", 1}});
  engine::Register<RandomSelector>();
  engine::Register<FastAssetReferenceSettings<engine::SceneObject>>();
  engine::Register<AttachAssetReference<engine::AudioClip>>();
  engine::Register<AttachAssetReferenceAudioClipToAudioSource>();
  engine::Register<PoolObject>();
  engine::Register<PoolObjectManager>();
  RegisterVariableTypes();
  engine::RegisterEnum<MathHelpers::ConditionTypes>({{"Equals", 0}, {"Bigger", 1}, {"Smaller", 2}});
  engine::Register<MathHelpers::CertainPercentEvent>();
  engine::Register<EventsGroup>();
  engine::Register<Attribute>();
  engine::Register<SupportAttribute>();
  engine::Register<Attributes>();
  RegisterBusComponentTypes();
  RegisterSaverTypes();

  engine::Register<Singleton<FPSCounter>>();
  engine::Register<FPSCounter>();
  engine::Register<CurrencyValue>();
  engine::Register<Singleton<DebugManager>>();
  engine::Register<DebugManager>();
  engine::Register<RigidbodyCachedVelocities>();
  engine::Register<ClipTransition>();
  engine::Register<AnimationInfo>();

  engine::RegisterEnum<TweenInfo::TweenerTypes>({{"Move", 0},
                                                 {"Rotate", 1},
                                                 {"Scale", 2},
                                                 {"Fade", 3},
                                                 {"ColorChange", 4},
                                                 {"FillAmount", 5},
                                                 {"MaterialOffset", 6},
                                                 {"Property", 7}});
  engine::RegisterEnum<TweenInfo::TransformTargets>({{"Vector", 0}, {"Transform", 1}});
  engine::RegisterEnum<TweenInfo::FadeObjects>({{"CanvasGroup", 0}, {"Renderer", 1}});
  engine::RegisterEnum<TweenInfo::ColorChangeObjects>({{"Renderer", 0}, {"UIGraphic", 1}});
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
  engine::RegisterEnum<DistanceCheckerPair::TargetTypes>(
      {{"Transform", 0}, {"SOTag", 1}, {"VariableSceneObject", 2}, {"Position", 3}});
  engine::Register<DistanceCheckerPair>();
  engine::Register<DistanceChecker>();
  engine::RegisterEnum<engine::RuntimePlatform>({{"OSXPlayer", 1},
                                                 {"WindowsPlayer", 2},
                                                 {"IPhonePlayer", 8},
                                                 {"Android", 11},
                                                 {"LinuxPlayer", 13},
                                                 {"WebGLPlayer", 17}});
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
  engine::RegisterEnum<TextCountAnimatorInfo::CountTypes>({{"InitialTextValue", 0}, {"SetValue", 1}});
  engine::RegisterEnum<TextCountAnimatorInfo::IDTypes>({{"BasedOnTextInstanceID", 0}, {"Custom", 1}});
  engine::Register<TextCountAnimatorInfo>();
  engine::Register<TextCountTweener>();
  engine::Register<CanvasTextField>();

  engine::RegisterEnum<PopupInfo::PopupTypes>({{"DefaultPopup", 0}, {"CustomPopup", 1}});
  engine::RegisterEnum<PopupInfo::CanvasTypes>({{"Overlay", 0}, {"ScreenSpace", 1}});
  engine::Register<PopupInfo>();
  engine::Register<SingletonAsset<AssetList<PopupInfo>>>();
  engine::Register<AssetList<PopupInfo>>();
  engine::Register<PopupInfoList>();
  engine::Register<PopupUI>();
  engine::Register<Singleton<PopupUIManager>>();
  engine::Register<PopupUIManager>();
  engine::Register<PopupEvents>();
  engine::Register<OnPopupEvents>();
  RegisterPopupBusComponentTypes();
  RegisterPopupHelperTypes();

  engine::Register<UINavigationController>();
  engine::Register<SetSelectableImageColor>();
  engine::Register<SelectionView>();
  engine::Register<SelectionViewProvider>();
}

}  // namespace core
