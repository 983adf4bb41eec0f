/*
 * Decides when a level is won. LevelRulesManager starts its rules at the chosen moment, counts
 * their OnFinish events and sends "OnLevelFinish" when the count matches the list. LevelRuleBase
 * gives rules their common ending, in which a rule stops listening before it reports.
 * TargetCompletionLevelRule counts completed targets that arrive over the bus, either as known
 * scene objects or as plain completions, and finishes at zero.
 */
#include "game/levels/level_rules.h"

#include <algorithm>

#include "core/events/event_controller.h"
#include "core/popups/popup_bus_components.h"
#include "core/tags/tag_extensions.h"
#include "engine/base/serde.h"
#include "engine/scene/world.h"
#include "game/levels/level_item_helper.h"
#include "services/analytics/analytics_manager.h"

namespace game {

using Message = core::DefaultEventMessage;
using T = TargetCompletionLevelRule;

namespace {

// Drops the event when there is no analytics manager, so the rule works without one.
void SendTargetComplete(services::AnalyticsFields fields) {
  if (services::AnalyticsManager* analytics = services::AnalyticsManager::Instance())
    analytics->SendEvent(core::DefaultAnalyticsEventName::Target_Complete, std::move(fields));
}

}  // namespace

void LevelRuleBase::Describe(engine::TypeBuilder<LevelRuleBase>& type) {
  type.Base<engine::Component>()
      .Field("OnFinish", &LevelRuleBase::OnFinish)
      .Note("Raised with the rule when it finishes.")
      .Operation("Initialize", &LevelRuleBase::Initialize)
      .Note("Starts the rule.")
      .Operation("DeInitialize", &LevelRuleBase::DeInitialize)
      .Note("Stops the rule listening, without finishing it.")
      .Operation("Finish", &LevelRuleBase::Finish)
      .Note("Stops the rule and raises `OnFinish` with it.");
}

// Stops first, so the rule has already left the bus when the OnFinish listeners run. A rule calls
// this itself when its condition is met.
void LevelRuleBase::Finish() {
  DeInitialize();
  OnFinish.Invoke(engine::Ref<LevelRuleBase>(this));
}

void LevelRulesManager::Describe(engine::TypeBuilder<LevelRulesManager>& type) {
  type.Base<engine::Component>()
      .Field("_initializeType", &LevelRulesManager::_initializeType)
      .Note(
          "When the rules start: on \"OnLevelLoaded\", \"OnLevelStart\" or \"OnLevelGenerated\", when the "
          "component starts, or only when Initialize is called.")
      .Field("_levelRules", &LevelRulesManager::_levelRules)
      .Note(
          "The rules that must all finish for the level to be won; references whose rule is gone are skipped "
          "at start but still counted.")
      .Field("OnAllRulesWasFinished", &LevelRulesManager::OnAllRulesWasFinished)
      .Note("Raised when every rule has finished, just before \"OnLevelFinish\" is sent.")
      .Operation("Initialize", &LevelRulesManager::Initialize)
      .Note("Starts every rule, then sends \"OnGameplayStart\" and the analytics event \"Level_Start\".");
}

void LevelRulesManager::OnOnEnable() {
  Subscribe(true);
}
void LevelRulesManager::OnOnDisable() {
  Subscribe(false);
}

// OnComponentStart has no bus message, so Subscribe does nothing for it and the start is made
// here.
void LevelRulesManager::OnStart() {
  if (_initializeType == InitializeTypes::OnComponentStart) Initialize();
}

void LevelRulesManager::Subscribe(bool add) {
  // Looked up again on both enable and disable, so `_initializeType` must not change in between;
  // otherwise the listener would be removed from a message it was never added to.
  std::optional<Message> message = InitializeMessage(_initializeType);
  if (!message) return;
  // Adding and removing build separate bindings, so removal relies on two bindings of the same
  // object and method being equal.
  auto listener = engine::Bind(this, &LevelRulesManager::Initialize);
  if (add)
    core::EventController::AddListener(*message, listener);
  else
    core::EventController::RemoveListener(*message, listener);
}

void LevelRulesManager::Initialize() {
  for (const engine::Ref<LevelRuleBase>& rule : _levelRules) {
    if (!rule) continue;
    // Added before the rule starts, so a rule that finishes during its own Initialize is still
    // counted.
    rule->OnFinish.AddListener(engine::Bind(this, &LevelRulesManager::OnRuleFinish));
    rule->Initialize();
  }
  // Sent after the loop, when the rules have been started and can already count what gameplay sets
  // off.
  core::EventController::Invoke(Message::OnGameplayStart);
  if (services::AnalyticsManager* analytics = services::AnalyticsManager::Instance())
    analytics->SendEvent(core::DefaultAnalyticsEventName::Level_Start,
                         services::AnalyticsFields{{"level_id", LevelItemHelper::GetCurrentLevelID() + 1}});
}

void LevelRulesManager::OnRuleFinish(engine::Ref<LevelRuleBase> /*rule*/) {
  ++_rulesFinished;
  // Compares with the full list size: with three rules the third finish gives 3 == 3, and a
  // further finish would not match again. As the test runs only when a rule finishes, an empty
  // list sends no "OnLevelFinish".
  if (_rulesFinished == static_cast<int32_t>(_levelRules.size())) OnAllRulesFinished();
}

// Announces the win without saving progress; that is the work of LevelItemHelper::LevelComplete.
void LevelRulesManager::OnAllRulesFinished() {
  OnAllRulesWasFinished.Invoke();
  core::EventController::Invoke(Message::OnLevelFinish);
}

void TargetCompletionLevelRule::Describe(engine::TypeBuilder<TargetCompletionLevelRule>& type) {
  using T = TargetCompletionLevelRule;
  type.Base<LevelRuleBase>()
      .Field("_targetsTag", &T::_targetsTag)
      .Note("The tag of the targets counted at start; a tag with no objects leaves the rule unfinished.")
      .Field("_fixedTargetsCount", &T::_fixedTargetsCount)
      .Note("Whether the rule counts `_targetsCount` completions instead of the tagged objects.")
      .Field("_targetsCount", &T::_targetsCount)
      .Note(
          "The number of completions that finish the rule in fixed mode; otherwise set at start to the "
          "number of tagged objects.")
      .Field("_showTargetsPopup", &T::_showTargetsPopup)
      .Note("Whether the targets popup opens at start, with the number of targets left.")
      .Field("_closeOnTargetsCompleted", &T::_closeOnTargetsCompleted)
      .Note("Whether the targets popup closes when the rule stops.")
      .Field("_targetPopupInfo", &T::_targetPopupInfo)
      .Note("The targets popup's descriptor.")
      .Field("OnTargetWasCompleted", &T::OnTargetWasCompleted)
      .Note("Raised at each counted completion, after the count goes down.")
      .Field("OnSceneObjectTargetWasCompleted", &T::OnSceneObjectTargetWasCompleted)
      .Note("Raised with a known target when it is completed, the first time only.")
      .Property("TargetsLeft", &T::GetTargetsLeft)
      .Note("How many completions remain before the rule finishes.")
      .Operation("OnTargetCompleted", &T::OnTargetCompleted)
      .Note(
          "Counts one completion; the last one finishes the rule, and completions past the count change "
          "nothing.");
}

// Sets the count, joins the bus, then opens the popup with that count. Three tagged objects give a
// count of 3 and the identifiers 0, 1 and 2 in the order found. Fixed mode takes the count as
// configured and fills no target list, so it counts through OnTargetCompleted. A search that fails
// leaves the earlier count and list in place.
void TargetCompletionLevelRule::Initialize() {
  if (_fixedTargetsCount) {
    _targetsLeft = _targetsCount;
  } else if (core::TaggedObjects found;
             _targetsTag && core::TagExtensions::TryFindAllWithTag(_targetsTag, found)) {
    _targetsCount = _targetsLeft = static_cast<int32_t>(found.size());
    _targetsIDs.clear();
    for (size_t i = 0; i < found.size(); ++i) _targetsIDs.emplace_back(found[i], static_cast<int32_t>(i));
  }
  // A second start must not count every completion twice.
  if (!_subscribed) {
    core::EventController::AddListener(Message::OnGameObjectTargetCompleted,
                                       engine::Bind(this, &T::OnSceneObjectTargetCompleted));
    core::EventController::AddListener(Message::OnTargetCompleted, engine::Bind(this, &T::OnTargetCompleted));
    _subscribed = true;
  }
  if (_showTargetsPopup) {
    // One box is made at the first need and reused at later starts, so repeated starts do not pile
    // up objects in the world.
    if (!_countBox)
      _countBox = engine::Ref<engine::Object>(GetWorld().Adopt(
          std::make_unique<core::BoxedValue<int32_t>>(), engine::FindTypeOf<core::BoxedValue<int32_t>>()));
    // The cast holds because `_countBox` is given only a BoxedValue<int32_t>, just above. The box
    // carries the count at start; OnTargetCompleted does not update it.
    static_cast<core::BoxedValue<int32_t>&>(*_countBox).Value = _targetsLeft;
    core::EventController::Invoke(Message::ShowPopupByInfoWithParams, _targetPopupInfo,
                                  core::BusArguments{_countBox});
  }
}

void TargetCompletionLevelRule::OnOnDestroy() {
  LevelRuleBase::OnOnDestroy();
  // The world adopted the box, so it would outlive this rule unless destroyed here.
  if (_countBox) GetWorld().Destroy(_countBox.Get());
}

// `_subscribed` guards only the listeners, so a further call leaves the bus alone but sends the
// close message again. Clearing the flag lets a later Initialize subscribe anew.
void TargetCompletionLevelRule::DeInitialize() {
  if (_subscribed) {
    core::EventController::RemoveListener(Message::OnGameObjectTargetCompleted,
                                          engine::Bind(this, &T::OnSceneObjectTargetCompleted));
    core::EventController::RemoveListener(Message::OnTargetCompleted,
                                          engine::Bind(this, &T::OnTargetCompleted));
    _subscribed = false;
  }
  if (_closeOnTargetsCompleted) core::EventController::Invoke(Message::ClosePopupByInfo, _targetPopupInfo);
}

int32_t TargetCompletionLevelRule::FindTargetID(const engine::Ref<engine::SceneObject>& target) const {
  for (const auto& [object, id] : _targetsIDs)
    if (object == target) return id;
  // Identifiers start at 0, so -1 cannot be mistaken for a target.
  return -1;
}

void TargetCompletionLevelRule::OnSceneObjectTargetCompleted(engine::Ref<engine::SceneObject> target) {
  int32_t targetID = FindTargetID(target);
  // Objects without the tag at start, and targets already completed, end here without being
  // counted.
  if (targetID < 0) return;
  // The count is lowered by this rule's own OnTargetCompleted listener, not here. The event below
  // relies on that having run, so that `targets_left` already leaves out this target.
  core::EventController::Invoke(Message::OnTargetCompleted);
  if (!_fixedTargetsCount)
    SendTargetComplete({{"level_id", LevelItemHelper::GetCurrentLevelID() + 1},
                        {"target_id", targetID},
                        {"targets_count", _targetsCount},
                        {"targets_left", _targetsLeft}});
  // Removing the entry makes a second report of the same target fail the lookup above. The others
  // keep their identifiers: without 1, the targets 0 and 2 stay 0 and 2.
  std::erase_if(_targetsIDs, [&](const auto& entry) { return entry.first == target; });
  OnSceneObjectTargetWasCompleted.Invoke(target);
}

void TargetCompletionLevelRule::OnTargetCompleted() {
  // Ignores completions after the last one, so the count stays at 0 and Finish is not called again
  // from here.
  if (_targetsLeft <= 0) return;
  --_targetsLeft;
  // Tagged targets are reported by OnSceneObjectTargetCompleted, which knows the `target_id`; the
  // opposite conditions keep one completion from being sent twice.
  if (_fixedTargetsCount)
    SendTargetComplete({{"level_id", LevelItemHelper::GetCurrentLevelID() + 1},
                        {"targets_count", _targetsCount},
                        {"targets_left", _targetsLeft}});
  OnTargetWasCompleted.Invoke();
  // With two left, the first completion only raises the event; the second raises it and then
  // finishes the rule, so listeners hear of the last target before OnFinish.
  if (_targetsLeft <= 0) Finish();
}

}  // namespace game
