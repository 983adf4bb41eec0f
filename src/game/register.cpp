#include "game/register.h"

#include "core/popups/popup_bus_components.h"
#include "engine/base/type_registry.h"
#include "game/behaviours/sticky.h"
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

void RegisterBehaviourTypes() {
  engine::RegisterEnum<TriggerMagnetObject::MagnetType>({{"Transform", 0}, {"Rigidbody", 1}});
  engine::Register<TriggerMagnetObject>();
  engine::Register<Stickable>();
  engine::Register<OnStickablePuppetGetUpSwitcher>();
}

void RegisterLevelsTypes() {
  engine::Register<LevelItemInfo>();
  engine::Register<LevelItemInfoList>();
  engine::Register<LevelIDChecker>();
  engine::Register<LevelLoader>();
  engine::Register<LevelsSavesRestorer>();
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
  engine::Register<TargetFPSSetter>();
  engine::Register<FixedTimeStepSetter>();
  engine::Register<VersionSetter>();
  engine::Register<PersistentSceneObject>();
  engine::Register<Debugger>();
}

}  // namespace

void RegisterGameTypes() {
  RegisterBehaviourTypes();
  RegisterLevelsTypes();
  RegisterFlowTypes();
}

}  // namespace game
