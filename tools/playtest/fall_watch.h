// FallWatch: holds felled figures to falling. Once started with a limit (game seconds), it
// follows every figure, a body with a PuppetAbility and its ragdoll rig. A figure's standing
// height is the height of its topmost muscle (the head) above its feet when the watch first sees
// it standing; once the figure is dead, that muscle must come below half of it within the limit.
// It holds references only; a figure that is destroyed is dropped.
#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"

namespace engine {
class Transform;
class World;
}  // namespace engine
namespace characters {
class PuppetAbility;
}

namespace playtest {

class FallWatch {
 public:
  void Start(double limit) { _limit = limit; }
  bool IsActive() const { return _limit >= 0; }
  double GetLimit() const { return _limit; }
  /// After each frame: takes in new figures and deaths and prints each fall as it ends. Returns
  /// why a figure failed (it still stands up to its head at the limit), else an empty text.
  std::string Frame(engine::World& world);
  /// Whether a felled figure is still being timed.
  bool IsPending() const;

 private:
  struct Figure {
    engine::Ref<characters::PuppetAbility> puppet;
    engine::Ref<engine::Transform> head;
    float feet = 0, standing = 0;  // metres: the feet's height, the head's above them
    double felledAt = -1;          // game seconds; -1 while it lives
    bool done = false;
  };
  void TakeInFigures(engine::World& world);
  std::string Check(Figure& figure, double now) const;

  double _limit = -1;
  std::vector<Figure> _figures;
};

}  // namespace playtest
