// LevelIDChecker: compares the current level identifier (LevelItemHelper::GetCurrentLevelID)
// with each row's value and raises the row's equal, bigger or smaller event, rows in order.
#pragma once

#include <vector>

#include "core/components/check_events.h"
#include "engine/scene/component.h"

namespace game {

class LevelIDChecker final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<LevelIDChecker>& type);
  void CheckLevelID();

  bool _checkOnStart = false;
  std::vector<core::FloatCompareEvents> _floatCompareEvents;

 private:
  void OnStart() override;
};

}  // namespace game
