// Gold heads: at a level's start GoldHeadSelector decides, seeded by the level's identifier,
// whether the level has gold heads, how many (one or two), which tagged characters wear them and
// how much they pay. A saved counter of finished or skipped levels in a row without gold heads
// ("GoldHeadFailedTriggersCount") raises the chance by `_triggerFailPercentage` points each.
// GoldHeadActivator, on a character, shows or hides its head and puts the reward into its
// currency grant, which the character's template pays on the hit.
//
// The selector refers to tag assets (owned by the asset store) and holds its reward record; the
// activator refers to its currency grant. Chances are percentages; a draw from a to b is a
// uniform integer in [a, b).
#pragma once

#include "core/tags/tag.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "game/levels/level_initialize_types.h"
#include "items/definitions/currency_adder.h"

namespace game {

class GoldHeadActivator final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<GoldHeadActivator>& type);

  /// The grant's records become `reward` alone, then the head shows.
  void ActivateGoldHead(const items::CurrencyAdderInfo& reward);
  void DeactivateGoldHead();

  engine::Ref<items::CurrencyAdder> _goldHeadCurrencyAdder;
  engine::Event<> _onGoldHeadNotActive;
  engine::Event<> _onGoldHeadActive;

 private:
  void OnAwake() override;
};

class GoldHeadSelector final : public engine::Component {
 public:
  using InitializeTypes = LevelInitializeTypes;
  static void Describe(engine::TypeBuilder<GoldHeadSelector>& type);

  void SelectGoldHeads();
  /// "OnLevelFinish" and "OnLevelSkip": the counter is reset after a level with gold heads and
  /// raised by one after a level without.
  void OnLevelCompleted();
  bool GetResetFailedTriggersCount() const { return _resetFailedTriggersCount; }

  InitializeTypes _initializeType = InitializeTypes::OnLevelLoaded;
  core::TagList _goldHeadCharactersTags;
  items::CurrencyAdderInfo _reward;
  int _goldHeadTriggerPercentage = 40;
  int _nextGoldHeadTriggerPercentage = 15;
  int _triggerFailPercentage = 20;

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnStart() override;
  /// The bus message that starts the choice, or none for OnComponentStart and Manual.

  bool _resetFailedTriggersCount = false;
};

}  // namespace game
