/*
 * Decides for a level whether characters wear gold heads, who they are and what they pay.
 * SelectGoldHeads is reached from a bus message, from OnStart or by a direct call; it draws from
 * generators seeded with the level identifier and hands the reward to GoldHeadActivator
 * components, which put it into their currency grant and raise an event. A won roll is noted in
 * `_resetFailedTriggersCount`, which OnLevelCompleted uses to update the saved failure count, and
 * the next selection reads that count to raise its chance. Selection therefore has to come before
 * completion within a level.
 */
#include "game/behaviours/gold_heads.h"

#include <optional>

#include "core/events/event_controller.h"
#include "core/events/names.h"
#include "core/tags/tag_extensions.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/storage.h"
#include "game/levels/level_item_helper.h"

namespace game {

namespace {

std::string FailedCountKey() {
  return engine::EnumToString(core::CustomSaveNames::GoldHeadFailedTriggersCount);
}

// A new generator for each call makes the result depend on the seed and the range alone, however
// many draws were made before it.
int32_t Draw(uint64_t seed, int32_t from, int32_t to) {
  engine::Random random(seed);
  return random.Range(from, to);
}

}  // namespace

void GoldHeadActivator::Describe(engine::TypeBuilder<GoldHeadActivator>& type) {
  using T = GoldHeadActivator;
  type.Base<engine::Component>()
      .Field("_goldHeadCurrencyAdder", &T::_goldHeadCurrencyAdder)
      .Note(
          "The character's currency grant, which takes the reward when the head turns gold; none gives no "
          "reward.")
      .Field("_onGoldHeadNotActive", &T::_onGoldHeadNotActive)
      .Note("Raised when the head is plain: at creation and on DeactivateGoldHead.")
      .Field("_onGoldHeadActive", &T::_onGoldHeadActive)
      .Note("Raised when the head turns gold, after the grant takes the reward.")
      .Operation("DeactivateGoldHead", &T::DeactivateGoldHead)
      .Note("Makes the head plain again (raises `_onGoldHeadNotActive`); the grant keeps its reward.");
}

void GoldHeadActivator::OnAwake() {
  // Raised on waking so that whatever listens begins in the plain state, before a selector picks
  // this character.
  _onGoldHeadNotActive.Invoke();
}

void GoldHeadActivator::ActivateGoldHead(const items::CurrencyAdderInfo& reward) {
  // The grant is filled before the event, so a listener that uses it at once finds the reward in
  // place. Without a grant the event is still raised.
  if (items::CurrencyAdder* adder = _goldHeadCurrencyAdder.Get()) adder->SetCurrencyAdderInfos({reward});
  _onGoldHeadActive.Invoke();
}

void GoldHeadActivator::DeactivateGoldHead() {
  _onGoldHeadNotActive.Invoke();
}

void GoldHeadSelector::Describe(engine::TypeBuilder<GoldHeadSelector>& type) {
  using T = GoldHeadSelector;
  type.Base<engine::Component>()
      .Field("_initializeType", &T::_initializeType)
      .Note(
          "When the gold heads are chosen: on \"OnLevelLoaded\", \"OnLevelStart\" or \"OnLevelGenerated\", "
          "when the component starts, or only when SelectGoldHeads is called.")
      .Field("_goldHeadCharactersTags", &T::_goldHeadCharactersTags)
      .Note("The tags a character must carry all of to wear a gold head.")
      .Field("_reward", &T::_reward)
      .Note(
          "What a gold head pays; its amount is drawn from its range, seeded by the level, each time heads "
          "are chosen.")
      .Field("_goldHeadTriggerPercentage", &T::_goldHeadTriggerPercentage)
      .Note(
          "The chance in percent that a level has gold heads (a roll from 0 to 99 at or below it wins), "
          "before failures raise it.")
      .Field("_nextGoldHeadTriggerPercentage", &T::_nextGoldHeadTriggerPercentage)
      .Note("The chance in percent that a level with gold heads has two rather than one.")
      .Field("_triggerFailPercentage", &T::_triggerFailPercentage)
      .Note(
          "How many percentage points the chance rises for each level in a row without gold heads; 0 keeps "
          "it fixed.")
      .Operation("SelectGoldHeads", &T::SelectGoldHeads)
      .Note(
          "Draws, seeded by the level's identifier, whether the level has gold heads, how many and who wears "
          "them, and pays the drawn reward to those heads.")
      .Operation("OnLevelCompleted", &T::OnLevelCompleted)
      .Note(
          "Saves the count of levels in a row without gold heads: reset to 0 after a level with them, raised "
          "by one after a level without.");
}

void GoldHeadSelector::OnOnEnable() {
  using Message = core::DefaultEventMessage;
  core::EventController::AddListener(Message::OnLevelFinish,
                                     engine::Bind(this, &GoldHeadSelector::OnLevelCompleted));
  core::EventController::AddListener(Message::OnLevelSkip,
                                     engine::Bind(this, &GoldHeadSelector::OnLevelCompleted));
  if (std::optional<Message> message = InitializeMessage(_initializeType))
    core::EventController::AddListener(*message, engine::Bind(this, &GoldHeadSelector::SelectGoldHeads));
}

void GoldHeadSelector::OnOnDisable() {
  using Message = core::DefaultEventMessage;
  core::EventController::RemoveListener(Message::OnLevelFinish,
                                        engine::Bind(this, &GoldHeadSelector::OnLevelCompleted));
  core::EventController::RemoveListener(Message::OnLevelSkip,
                                        engine::Bind(this, &GoldHeadSelector::OnLevelCompleted));
  // The message is worked out again from `_initializeType`, so that field must not change while
  // the component is enabled; otherwise the removal names another message and the first
  // registration stays.
  if (std::optional<Message> message = InitializeMessage(_initializeType))
    core::EventController::RemoveListener(*message, engine::Bind(this, &GoldHeadSelector::SelectGoldHeads));
}

void GoldHeadSelector::OnStart() {
  if (_initializeType == InitializeTypes::OnComponentStart) SelectGoldHeads();
}

void GoldHeadSelector::SelectGoldHeads() {
  const int32_t id = LevelItemHelper::GetCurrentLevelID();
  // The reward and the roll share one generator, so both repeat with the level.
  engine::Random random(static_cast<uint64_t>(static_cast<int64_t>(id)));
  // The draw excludes its upper bound, so a minimum of 5 and a maximum of 10 pay 5 to 9. It comes
  // before the roll on the same generator, and swapping the two would change which levels win.
  _reward.CurrencyValueToAdd.SetValue(
      random.Range(_reward.CurrencyValueToAdd.GetMinValue(), _reward.CurrencyValueToAdd.GetMaxValue()));
  // With the default percentages and two failed levels the limit is 40 + 2 * 20 = 80, so rolls 0
  // to 80 win. From three failures on the limit is at least 100 and every roll wins.
  const int32_t roll = random.Range(0, 100);
  const int32_t failed = engine::Storage::Saves().Get<int32_t>(FailedCountKey(), 0);
  int count = 0;
  // In 64 bits: a save edited to a huge failure count must not overflow the chance.
  if (roll <= _goldHeadTriggerPercentage + static_cast<int64_t>(failed) * _triggerFailPercentage) {
    _resetFailedTriggersCount = true;
    // This draw has its own seed, the identifier plus one, added in 64 bits so that the largest
    // identifier cannot overflow. With the default of 15, draws 0 to 15 give two heads and the
    // rest give one.
    count =
        Draw(static_cast<uint64_t>(static_cast<int64_t>(id) + 1), 0, 100) <= _nextGoldHeadTriggerPercentage
            ? 2
            : 1;
  }
  std::optional<core::TaggedObjects> found = core::TagExtensions::FindAllWithAllTags(_goldHeadCharactersTags);
  // With nobody to wear a head, a won roll is taken back, so the level counts as one without gold
  // heads and raises the next chance.
  if (!found) {
    _resetFailedTriggersCount = false;
    return;
  }
  const core::TaggedObjects& candidates = *found;
  if (candidates.empty()) {
    // Some carry the first tag but none carries them all: nobody to pick.
    _resetFailedTriggersCount = false;
    return;
  }
  for (int i = 0; i < count; ++i) {
    // Seeds follow the loop: level 7 with two heads uses 7 and then 8. The list is not empty here,
    // so the range holds at least one index. The pick also depends on the order of the candidates.
    const int32_t index =
        Draw(static_cast<uint64_t>(static_cast<int64_t>(id) + i), 0, static_cast<int32_t>(candidates.size()));
    // An empty reference or a character without an activator is passed over, and no other is drawn
    // in its place.
    engine::SceneObject* picked = candidates[static_cast<size_t>(index)].Get();
    if (auto* activator = picked ? picked->GetComponent<GoldHeadActivator>() : nullptr)
      activator->ActivateGoldHead(_reward);
  }
}

void GoldHeadSelector::OnLevelCompleted() {
  const std::string key = FailedCountKey();
  // A missing entry counts as 0, and a saved 2 becomes 3 after a level without gold heads.
  // Saturating keeps a count at its largest value from wrapping to a negative one, which would
  // lower the chance.
  engine::Storage::Saves().Set<int32_t>(
      key, _resetFailedTriggersCount
               ? 0
               : engine::math::SaturatingAdd(engine::Storage::Saves().Get<int32_t>(key, 0), 1));
}

}  // namespace game
