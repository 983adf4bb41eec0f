/*
 * Applies a frame rate by writing it into the world's shared ApplicationSettings, either once at
 * start or on each call of the registered operation. The last write wins, whichever component made
 * it.
 */
#include "game/flow/target_fps_setter.h"

#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/scene/application.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace game {

void TargetFPSSetter::Describe(engine::TypeBuilder<TargetFPSSetter>& type) {
  type.Base<engine::Component>()
      .Field("_setOnStart", &TargetFPSSetter::_setOnStart)
      .Note("Whether `_startTargetFPS` is applied when the component starts.")
      .Field("_startTargetFPS", &TargetFPSSetter::_startTargetFPS)
      .Note("The frame rate applied at start, in frames a second; 0 or less leaves the pace to the display.")
      .Operation("SetTargetFPS", &TargetFPSSetter::SetTargetFPS)
      .Note(
          "Sets the frame rate the window keeps, in frames a second; 0 or less leaves the pace to the "
          "display.");
}

// With `_setOnStart` off, the settings keep their present value until SetTargetFPS is called.
void TargetFPSSetter::OnStart() {
  if (_setOnStart) SetTargetFPS(_startTargetFPS);
}

void TargetFPSSetter::SetTargetFPS(int32_t targetFPS) {
  // Stored unchanged, so 0 and negative numbers reach the settings too.
  GetWorld().Get<engine::ApplicationSettings>().targetFrameRate = targetFPS;
}

}  // namespace game
