/*
 * Resolves bone paths to transforms and records their local poses as the bind pose. Bind fills
 * parallel lists in which one index means the same bone, and the getters and FindBone work on
 * those indices. Waking binds only if no code has called Bind before.
 */
#include "engine/animation/skeleton.h"

#include <functional>

#include "engine/base/errors.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

void Skeleton::Describe(TypeBuilder<Skeleton>& type) {
  type.Base<Component>()
      .Field("_bones", &Skeleton::_bones)
      .Note(
          "The bone paths under the skeleton's object, such as Hips/Chest/Head; empty takes every "
          "descendant. A path that finds nothing is an error.");
}

void Skeleton::OnAwake() {
  if (!_bound) Bind();
}

void Skeleton::Bind() {
  // Set before any lookup, so a Bind that throws still counts and waking does not repeat it.
  _bound = true;
  _paths.clear();
  _transforms.clear();
  Transform& root = GetTransform();
  if (_bones.empty()) {
    std::function<void(Transform&, const std::string&)> walk = [&](Transform& t, const std::string& prefix) {
      // Each parent is listed before its children, and the root itself is not a bone.
      for (Transform* child : t.GetChildren()) {
        std::string path = prefix.empty() ? child->GetSceneObject().GetName()
                                          : prefix + "/" + child->GetSceneObject().GetName();
        _paths.push_back(path);
        _transforms.emplace_back(child);
        walk(*child, path);
      }
    };
    walk(root, "");
  } else {
    for (const std::string& path : _bones) {
      Transform* bone = root.Find(path);
      if (!bone) {
        // A skeleton that cannot bind has no bones at all, so nothing drives the ones it found.
        _paths.clear();
        _transforms.clear();
        throw DataError(GetSceneObject().GetPath() + ": Skeleton: no bone \"" + path + "\"");
      }
      _paths.push_back(path);
      _transforms.emplace_back(bone);
    }
  }
  size_t n = _paths.size();
  _parents.assign(n, -1);
  _bindPositions.resize(n);
  _bindRotations.resize(n);
  for (size_t i = 0; i < n; ++i) {
    // The pose is taken at the moment of the call, so binding again in the middle of an animation
    // makes the current pose the bind pose.
    _bindPositions[i] = _transforms[i]->GetLocalPosition();
    _bindRotations[i] = _transforms[i]->GetLocalRotation();
    for (Transform* up = _transforms[i]->GetParent(); up && up != &root && _parents[i] < 0;
         up = up->GetParent())
      for (size_t j = 0; j < n; ++j)
        if (_transforms[j].Get() == up) _parents[i] = static_cast<int>(j);
  }
}

Transform* Skeleton::GetBone(int index) const {
  return _transforms.at(static_cast<size_t>(index)).Get();
}

int Skeleton::FindBone(std::string_view pathOrName) const {
  // Full paths are tried first: with "Hips/Head" listed before "Head", the name "Head" finds the
  // second. Among equal last names the first listed wins.
  for (size_t i = 0; i < _paths.size(); ++i)
    if (_paths[i] == pathOrName) return static_cast<int>(i);
  for (size_t i = 0; i < _paths.size(); ++i) {
    std::string_view path = _paths[i];
    size_t slash = path.rfind('/');
    if ((slash == std::string_view::npos ? path : path.substr(slash + 1)) == pathOrName)
      return static_cast<int>(i);
  }
  return -1;
}

}  // namespace engine
