/*
 * Adds the general module's types and enums to the engine's type registry in one function, then
 * sets a template key for one service. Order carries meaning among the services near the end,
 * because SelfInstancingComponent::CreateInstances makes them in registration order. The
 * registrations and the key must be in place before that start-up step runs, since it finds the
 * services and their configured templates through them.
 */
#include "general/register.h"

#include "engine/base/type_registry.h"
#include "general/auto_references.h"
#include "general/example.h"
#include "general/gui_logs.h"
#include "general/object_pool.h"
#include "general/performance_analytics.h"
#include "general/references_context.h"
#include "general/references_map.h"
#include "general/scene_update_service.h"
#include "general/self_instancing.h"
#include "general/self_instancing_templates.h"
#include "general/tooltips.h"
#include "general/tooltips_sample.h"
#include "general/tutorial.h"
#include "general/version_handler.h"

namespace general {

void RegisterGeneralTypes() {
  engine::Register<DataSaveHolderData>();
  engine::Register<ExampleRecord>();
  engine::Register<Example>();
  engine::Register<GUILogs>();
  engine::Register<SelfInstancingTemplates>();
  engine::RegisterEnum<VersionComparer>();
  engine::RegisterEnum<VersionComparisonResult>();
  engine::Register<IVersionChangeHandler>();
  engine::Register<VersionHandlerSettings>();
  engine::Register<IResettable>();
  engine::Register<IUpdatable>();
  engine::Register<SceneUpdateService>();
  engine::Register<UpdatableObject>();
  engine::Register<IFrameDataProvider>();
  engine::Register<RPFrameProfiler>();
  engine::Register<FrameProfiler>();
  engine::Register<IContext>();
  engine::Register<SerializedSource>();
  engine::Register<SerializedTarget>();
  engine::Register<SceneReferencesContext>();
  engine::Register<AssetReferencesContext>();
  engine::Register<SerializedTargetInfo>();
  engine::Register<SerializedDefaultContainer>();
  engine::Register<ReferencesMap>();
  engine::Register<ReferencesMapContainer>();
  engine::Register<AssetReferencesContextContainer>();

  engine::RegisterEnum<TutorialStage::StageState>();
  engine::Register<TutorialStage>();
  engine::Register<TutorialBehavior>();
  engine::Register<TutorialSettings>();
  engine::RegisterEnum<Orientation>();
  engine::RegisterEnum<AutoSizeSettings>();
  engine::Register<TooltipSettingsRecord>();
  engine::Register<Tooltip>();
  // ObjectTemplate has no registration of its own: its Serde reports the string type and stores a
  // data path or null.
  engine::Register<SerializablePair<std::string, ObjectTemplate>>();
  engine::Register<TooltipsSettings>();
  engine::Register<TooltipHandler>();
  // Needs the qualifier: plain Example inside this namespace names the general type registered
  // above.
  engine::Register<tooltips::Example>();
  engine::Register<tooltips::TooltipStage>();
  engine::Register<tooltips::TutorialStarter>();

  // The self-instancing services, in their start-up order.
  engine::Register<SelfInstancingComponent>();
  // Moving a line here changes start-up: CreateInstances finishes one service's Initialize before
  // it makes the next, so ObjectPool is initialized before VersionHandler exists.
  engine::Register<ObjectPool>();
  engine::Register<VersionHandler>();
  engine::Register<TutorialSystemController>();
  // Without the key set below, TemplateKey would fall back to this type's full name.
  engine::Register<AutoReferencesManager>();
  engine::Register<PerformanceAnalytics>();
  engine::Register<Tooltips>();
  // Stored data names this service's template by its key in the authoring project.
  SelfInstancingComponent::SetTemplateKey(engine::TypeOf<AutoReferencesManager>(),
                                          "Module.General.AutoReferences.AutoReferencesManager");
}

}  // namespace general
