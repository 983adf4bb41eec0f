/*
 * Resolves a slash-separated path to an object by matching its first name against the scene's
 * roots and leaving the rest to Transform::Find.
 */
#include "engine/scene/scene.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

SceneObject* Scene::Find(std::string_view path) const {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  for (SceneObject* root : _roots) {
    if (root->GetName() != rootName) continue;
    if (slash == std::string_view::npos) return root;
    // A failed descent goes on to the next root, since roots may share a name.
    if (Transform* found = root->GetTransform().Find(path.substr(slash + 1))) return &found->GetSceneObject();
  }
  return nullptr;
}

}  // namespace engine
