// The level's win condition. LevelRulesManager starts its rules at a configured moment (by
// default on "OnLevelLoaded"), sends "OnGameplayStart" and the analytics event "Level_Start", and
// sends "OnLevelFinish" once every rule has finished. Rules are LevelRuleBase components it
// refers to; the game's one rule is TargetCompletionLevelRule.
//
// TargetCompletionLevelRule counts the objects carrying `_targetsTag` (or, in fixed mode,
// `_targetsCount` completions). "OnGameObjectTargetCompleted" (a scene object) of a known target
// sends "OnTargetCompleted" and then "Target_Complete"; each "OnTargetCompleted" lowers the count
// and the last one finishes the rule. Unknown objects, repeated completions and completions past
// the count change nothing. A tag with no objects leaves the rule unfinished for good. All of it
// lives for one game scene; rules drop their subscriptions when finished or destroyed.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/popups/popup_info.h"
#include "core/tags/tag.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "game/levels/level_initialize_types.h"

namespace game {

class LevelRuleBase : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<LevelRuleBase>& type);

  virtual void Initialize() {}
  virtual void DeInitialize() {}
  /// DeInitialize, then OnFinish(this).
  virtual void Finish();

  engine::Event<engine::Ref<LevelRuleBase>> OnFinish;

 protected:
  void OnOnDestroy() override { DeInitialize(); }
};

class LevelRulesManager final : public engine::Component {
 public:
  using InitializeTypes = LevelInitializeTypes;
  static void Describe(engine::TypeBuilder<LevelRulesManager>& type);

  void Initialize();

  InitializeTypes _initializeType = InitializeTypes::OnLevelLoaded;
  std::vector<engine::Ref<LevelRuleBase>> _levelRules;
  engine::Event<> OnAllRulesWasFinished;
  int32_t _rulesFinished = 0;

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnStart() override;
  void Subscribe(bool add);
  void OnRuleFinish(engine::Ref<LevelRuleBase> rule);
  void OnAllRulesFinished();
};

class TargetCompletionLevelRule final : public LevelRuleBase {
 public:
  static void Describe(engine::TypeBuilder<TargetCompletionLevelRule>& type);

  void Initialize() override;
  void DeInitialize() override;
  void OnSceneObjectTargetCompleted(engine::Ref<engine::SceneObject> target);
  void OnTargetCompleted();
  int32_t GetTargetsLeft() const { return _targetsLeft; }

  engine::Ref<core::Tag> _targetsTag;
  bool _fixedTargetsCount = false;
  int32_t _targetsCount = 0;
  bool _showTargetsPopup = false;
  bool _closeOnTargetsCompleted = false;
  engine::Ref<core::PopupInfo> _targetPopupInfo;
  engine::Event<> OnTargetWasCompleted;
  engine::Event<engine::Ref<engine::SceneObject>> OnSceneObjectTargetWasCompleted;

 private:
  void OnOnDestroy() override;
  int32_t FindTargetID(const engine::Ref<engine::SceneObject>& target) const;

  int32_t _targetsLeft = 0;
  std::vector<std::pair<engine::Ref<engine::SceneObject>, int32_t>> _targetsIDs;  // in tag order
  bool _subscribed = false;
  // The targets popup's argument: one box for the rule's life, so that restarting the level
  // leaves no boxes behind.
  engine::Ref<engine::Object> _countBox;  // a BoxedValue<int32_t>
};

}  // namespace game
