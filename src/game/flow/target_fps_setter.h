// TargetFPSSetter: sets the frame rate the window keeps (engine::ApplicationSettings), at start or
// on call.
#pragma once

#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace game {

class TargetFPSSetter final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<TargetFPSSetter>& type);
  void SetTargetFPS(int32_t targetFPS);

  bool _setOnStart = false;
  int32_t _startTargetFPS = 0;

 private:
  void OnStart() override;
};

}  // namespace game
