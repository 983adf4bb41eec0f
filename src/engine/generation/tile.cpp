/*
 * Describes doorways and tiles to the type registry and keeps their state in a generated level. A
 * doorway holds its link and switches its blocker to match, while a tile finds its doorways
 * through the object hierarchy and stores the placement it is given.
 */
#include "engine/generation/tile.h"

#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"

namespace engine {

void Doorway::Describe(TypeBuilder<Doorway>& type) {
  type.Base<Component>()
      .Field("_socket", &Doorway::_socket)
      .Note("Which doorways this one joins: two doorways join when their sockets are equal.")
      .Field("_blocker", &Doorway::_blocker)
      .Note("The wall shown while the doorway is unused and hidden once it is joined.");
}

// Sets this side only, so joining two doorways takes a call on each. Null undoes the join and
// shows the blocker again.
void Doorway::Connect(Doorway* other) {
  _connected = other;
  if (SceneObject* blocker = _blocker.Get()) blocker->SetActive(other == nullptr);
}

void Tile::Describe(TypeBuilder<Tile>& type) {
  type.Base<Component>()
      .Field("_boundsCenter", &Tile::_boundsCenter)
      .Note(
          "The middle of the tile's box in its own space, in metres; placed tiles never overlap by their "
          "boxes.")
      .Field("_boundsSize", &Tile::_boundsSize)
      .Note("The size of the tile's box in metres.")
      .Property("Index", &Tile::GetIndex)
      .Note("The tile's place in the generated level, in placement order; -1 before placement.")
      .Property("IsOnMainPath", &Tile::IsOnMainPath)
      .Note("Whether the tile is on the main path rather than a branch.")
      .Property("NormalisedDepth", &Tile::GetNormalisedDepth)
      .Note("How far along its path the tile is: 0 at the start, 1 at the end.")
      .Property("BranchIndex", &Tile::GetBranchIndex)
      .Note("The branch's number, -1 on the main path.");
}

std::vector<Doorway*> Tile::GetDoorways() const {
  std::vector<Doorway*> doorways;
  GetSceneObject().GetComponentsInChildren(doorways, true);
  return doorways;
}

// Stores the values unchecked; keeping the depth within 0 to 1 is up to the caller.
void Tile::SetPlacement(int index, bool isOnMainPath, float normalisedDepth, int branchIndex) {
  _index = index;
  _isOnMainPath = isOnMainPath;
  _normalisedDepth = normalisedDepth;
  _branchIndex = branchIndex;
}

}  // namespace engine
