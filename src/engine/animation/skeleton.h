// Skeleton: the hierarchy of bone transforms under its object, named by path from it.
//
// The bones are the scene objects listed in `_bones` (paths such as "Hips/Chest/Head"), or every
// descendant when the list is empty. Their local poses when the skeleton wakes are its bind pose,
// which clips start from. The bones' objects own the bones; a path that finds nothing is an
// error that names it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace engine {

template <class T>
class TypeBuilder;
class Transform;

class Skeleton final : public Component {
 public:
  static void Describe(TypeBuilder<Skeleton>& type);

  int GetBoneCount() const { return static_cast<int>(_paths.size()); }
  Transform* GetBone(int index) const;
  const std::string& GetBonePath(int index) const { return _paths.at(static_cast<size_t>(index)); }
  /// By full path, else by the last name of a path; -1 when no bone matches.
  int FindBone(std::string_view pathOrName) const;
  Vector3 GetBindPosition(int index) const { return _bindPositions.at(static_cast<size_t>(index)); }
  Quaternion GetBindRotation(int index) const { return _bindRotations.at(static_cast<size_t>(index)); }
  /// Resolves the bones now (done on wake; call again after adding bones in code).
  void Bind();

 private:
  void OnAwake() override;

  std::vector<std::string> _bones;
  std::vector<std::string> _paths;
  std::vector<Ref<Transform>> _transforms;
  std::vector<int> _parents;
  std::vector<Vector3> _bindPositions;
  std::vector<Quaternion> _bindRotations;
  bool _bound = false;
};

}  // namespace engine
