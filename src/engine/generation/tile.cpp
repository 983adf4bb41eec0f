#include "engine/generation/tile.h"

#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"

namespace engine {

void Doorway::Describe(TypeBuilder<Doorway>& type) {
  type.Base<Component>().Field("_socket", &Doorway::_socket).Field("_blocker", &Doorway::_blocker);
}

void Doorway::Connect(Doorway* other) {
  _connected = other;
  if (SceneObject* blocker = _blocker.Get()) blocker->SetActive(other == nullptr);
}

void Tile::Describe(TypeBuilder<Tile>& type) {
  type.Base<Component>()
      .Field("_boundsCenter", &Tile::_boundsCenter)
      .Field("_boundsSize", &Tile::_boundsSize)
      .Property("Index", &Tile::GetIndex)
      .Property("IsOnMainPath", &Tile::IsOnMainPath)
      .Property("NormalisedDepth", &Tile::GetNormalisedDepth)
      .Property("BranchIndex", &Tile::GetBranchIndex);
}

std::vector<Doorway*> Tile::GetDoorways() const {
  std::vector<Doorway*> doorways;
  GetSceneObject().GetComponentsInChildren(doorways, true);
  return doorways;
}

void Tile::SetPlacement(int index, bool isOnMainPath, float normalisedDepth, int branchIndex) {
  _index = index;
  _isOnMainPath = isOnMainPath;
  _normalisedDepth = normalisedDepth;
  _branchIndex = branchIndex;
}

}  // namespace engine
