// PointerFollower: keeps its rectangle on the pointer (the mouse, which a first finger moves too),
// for a crosshair that is aimed with the mouse. The rectangle is anchored at the lower-left corner
// of a parent that fills its canvas; it moves after the frame's updates, so it is where the pointer
// was when the aim was taken. Outside a canvas it does nothing.
#pragma once

#include "engine/scene/component.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace ui {

class PointerFollower final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<PointerFollower>& type);

 private:
  void OnLateUpdate() override;
};

}  // namespace ui
