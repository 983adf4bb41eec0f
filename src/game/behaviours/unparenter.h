// Unparenter: takes its object (or a given one) out of its parent, keeping its place in the
// world, and then, if asked, removes itself. No messages.
#pragma once

#include "engine/scene/component.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class Unparenter final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Unparenter>& type);
  void Unparent();
  void Unparent(engine::Ref<engine::Transform> transformToUnparent);

  bool _unparentOnCreation = false;
  bool _destroyComponentAfterUnparent = true;

 private:
  void OnAwake() override;
};

}  // namespace game
