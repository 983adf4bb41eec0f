// CenterParent: moves its object to the middle of its mesh or of its children, leaving them where
// they are in the world. No messages.
#pragma once

#include "engine/scene/component.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class CenterParent final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<CenterParent>& type);
  void CenterParentToTarget();
  void CenterParentToMesh();
  void CenterParentToChild();

  bool _toMeshCenter = false;
};

}  // namespace game
