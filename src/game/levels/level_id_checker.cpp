#include "game/levels/level_id_checker.h"

#include "engine/base/serde.h"
#include "game/levels/level_item_helper.h"

namespace game {

void LevelIDChecker::Describe(engine::TypeBuilder<LevelIDChecker>& type) {
  type.Base<engine::Component>()
      .Field("_checkOnStart", &LevelIDChecker::_checkOnStart)
      .Field("_floatCompareEvents", &LevelIDChecker::_floatCompareEvents)
      .Operation("CheckLevelID", &LevelIDChecker::CheckLevelID);
}

void LevelIDChecker::OnStart() {
  if (_checkOnStart) CheckLevelID();
}

void LevelIDChecker::CheckLevelID() {
  auto id = static_cast<float>(LevelItemHelper::GetCurrentLevelID());
  for (core::FloatCompareEvents& row : _floatCompareEvents) row.InvokeCompare(id);
}

}  // namespace game
