/*
 * On each late update, finds the nearest canvas from this object upwards and puts the rectangle at
 * the mouse position. Nothing is cached between frames, so a new parent or scale counts from the
 * next update.
 */
#include "ui/hud/pointer_follower.h"

#include "engine/base/serde.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace ui {

void PointerFollower::Describe(engine::TypeBuilder<PointerFollower>& type) {
  type.Base<engine::Component>();
}

void PointerFollower::OnLateUpdate() {
  auto* rect = GetSceneObject().GetComponent<engine::RectTransform>();
  engine::Canvas* canvas = nullptr;
  for (engine::Transform* at = &GetTransform(); at && !canvas; at = at->GetParent())
    canvas = at->GetSceneObject().GetComponent<engine::Canvas>();
  // The scale is a divisor below: at scale 2, a pointer at (800, 600) lands at (400, 300).
  if (!rect || !canvas || canvas->GetScaleFactor() <= 0) return;
  // Pixels from the lower left, in the canvas's units.
  rect->SetAnchoredPosition(GetWorld().Get<engine::Input>().GetMousePosition() / canvas->GetScaleFactor());
}

}  // namespace ui
