#include "core/register.h"

#include "core/assets/fast_template_reference.h"
#include "core/attributes/attributes.h"
#include "core/detection/collider_checker.h"
#include "core/detection/raycast_objects_container.h"
#include "core/detection/raycaster.h"
#include "core/detection/trigger_objects_container.h"
#include "core/events/event_invoker.h"
#include "core/events/names.h"
#include "core/input/cursor_locker.h"
#include "core/input/input_info.h"
#include "core/input/input_player.h"
#include "core/saves/savers.h"
#include "core/tags/tag.h"
#include "core/tags/tags_component.h"
#include "core/timing/behaviour.h"
#include "core/timing/notifiable_asset.h"
#include "core/timing/pool_object.h"
#include "core/timing/pool_object_manager.h"
#include "core/timing/routine_controller.h"
#include "core/timing/text_field.h"
#include "core/timing/timer_info.h"
#include "core/timing/timers_controller.h"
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
  engine::Register<InputInfo>();
  engine::RegisterEnum<InputActionType>({{"Axis", 0}, {"Button", 1}});
  engine::Register<InputInfoEvent>();
  engine::Register<InputPlayer>();
  engine::Register<CursorLocker>();
  engine::RegisterEnum<RandomSelector::SelectorTypes>({{"SceneObject", 0}, {"Event", 1}});
  engine::Register<RandomSelector>();
  engine::Register<FastAssetReferenceSettings<engine::SceneObject>>();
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
}

}  // namespace core
