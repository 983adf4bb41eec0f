// Tile and Doorway: the pieces a LevelGenerator joins into a level.
//
// A Tile sits on the root of a tile template and gives the tile's box in its own space (metres);
// placed tiles never overlap by their boxes. A Doorway sits on a child of the tile; its position
// is the middle of the opening on the floor and its forward axis points out of the tile. Two
// doorways join when their sockets are equal; tiles turn only about the vertical, so a doorway's
// forward axis must be horizontal. A doorway left unused shows its blocker (a wall the designer
// places), a joined one hides it. The generator owns placed tiles; tiles refer to nothing they own.
#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace engine {

template <class T>
class TypeBuilder;
class SceneObject;

class Doorway final : public Component {
 public:
  static void Describe(TypeBuilder<Doorway>& type);

  int GetSocket() const { return _socket; }
  /// The doorway it was joined to in the generated level, or empty.
  Doorway* GetConnectedDoorway() const { return _connected.Get(); }
  bool IsConnected() const { return static_cast<bool>(_connected); }
  void Connect(Doorway* other);

  int _socket = 0;
  Ref<SceneObject> _blocker;

 private:
  Ref<Doorway> _connected;
};

class Tile final : public Component {
 public:
  static void Describe(TypeBuilder<Tile>& type);

  Vector3 GetBoundsCenter() const { return _boundsCenter; }
  Vector3 GetBoundsSize() const { return _boundsSize; }
  /// The tile's doorways (children included, inactive ones too), in hierarchy order.
  std::vector<Doorway*> GetDoorways() const;

  // Placement in the generated level, written by the generator.
  int GetIndex() const { return _index; }
  bool IsOnMainPath() const { return _isOnMainPath; }
  /// 0 at the start of its path, 1 at its end.
  float GetNormalisedDepth() const { return _normalisedDepth; }
  /// -1 on the main path, else the branch's number.
  int GetBranchIndex() const { return _branchIndex; }
  void SetPlacement(int index, bool isOnMainPath, float normalisedDepth, int branchIndex);

  Vector3 _boundsCenter{0};
  Vector3 _boundsSize{0};

 private:
  int _index = -1;
  bool _isOnMainPath = false;
  float _normalisedDepth = 0;
  int _branchIndex = -1;
};

}  // namespace engine
