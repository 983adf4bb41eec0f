// LevelItemInfo: one level as an item definition, its ID equal to its index in the level list.
// LevelItemInfoList: the ordered level list with its repeat rule, the one list of type
// LevelItemInfoList in the resource folder "Vellmark".
//
// The asset store owns both; progress is never kept here but in the save store (LevelItemHelper).
// A list whose repeat range is out of order (see IsRepeatRangeValid) is a configuration error
// that LevelItemHelper logs and works around.
#pragma once

#include <cstdint>

#include "core/assets/fast_template_reference.h"
#include "core/events/names.h"
#include "items/definitions/item_info.h"

namespace game {

class LevelItemInfo final : public items::ShopItemInfo {
 public:
  static void Describe(engine::TypeBuilder<LevelItemInfo>& type);

  /// The state a level view gives a level that has none saved.
  core::LevelItemStates GetDefaultLevelItemState() const { return _defaultLevelItemState; }
  /// The object template the level loader places.
  core::FastTemplateReference& GetLevelTemplate() { return _levelTemplate; }

  core::LevelItemStates _defaultLevelItemState = core::LevelItemStates::Closed;
  core::FastTemplateReference _levelTemplate;
};

class LevelItemInfoList final : public items::ItemInfoList {
 public:
  static void Describe(engine::TypeBuilder<LevelItemInfoList>& type);

  bool GetRepeatLevelsOnEnd() const { return _repeatLevelsOnEnd; }
  int32_t GetRepeatFromLevel() const { return _repeatFromLevel; }
  /// Inclusive; -1 stands for the last level.
  int32_t GetRepeatToLevel() const { return _repeatToLevel; }
  bool GetRepeatOnlyLastLevel() const { return _repeatOnlyLastLevel; }

  int32_t LevelsCount() const { return static_cast<int32_t>(_objects.size()); }
  /// The level at `index`, or null outside the list or for an entry that is not a level.
  LevelItemInfo* GetLevel(int32_t index) const;
  /// 0 <= from <= to < LevelsCount(), with -1 as `to` read as the last index.
  bool IsRepeatRangeValid() const;

  /// The list of the resource folder: the first one found (several log an error); none found
  /// logs an error and gives an empty list owned by the world. Null outside a world.
  static LevelItemInfoList* Get();

  bool _repeatLevelsOnEnd = false;
  int32_t _repeatFromLevel = 0;
  int32_t _repeatToLevel = -1;
  bool _repeatOnlyLastLevel = false;
};

}  // namespace game
