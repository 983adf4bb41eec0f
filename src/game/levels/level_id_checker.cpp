/*
 * Feeds the current level identifier to a list of float comparisons, at start or on call, so that
 * scenes can wire level-dependent events. The identifier is read afresh at each check.
 */
#include "game/levels/level_id_checker.h"

#include "game/levels/level_item_helper.h"

namespace game {

void LevelIDChecker::Describe(engine::TypeBuilder<LevelIDChecker>& type) {
  type.Base<engine::Component>()
      .Field("_checkOnStart", &LevelIDChecker::_checkOnStart)
      .Note("Whether the level is checked when the component starts.")
      .Field("_floatCompareEvents", &LevelIDChecker::_floatCompareEvents)
      .Note(
          "The rows checked in order, each raising its equal, bigger or smaller event for the current level "
          "identifier (counting from 0).")
      .Operation("CheckLevelID", &LevelIDChecker::CheckLevelID)
      .Note("Compares the current level identifier with each row and raises the matching events.");
}

void LevelIDChecker::OnStart() {
  if (_checkOnStart) CheckLevelID();
}

void LevelIDChecker::CheckLevelID() {
  // The rows compare floats; a float holds whole numbers exactly up to 16,777,216, so equality
  // works for ordinary level identifiers.
  auto id = static_cast<float>(LevelItemHelper::GetCurrentLevelID());
  for (core::FloatCompareEvents& row : _floatCompareEvents) row.InvokeCompare(id);
}

}  // namespace game
