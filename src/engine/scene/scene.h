// Scene: a named set of root objects. The world holds the active scene and the persistent
// scene of objects kept across loads.
#pragma once

#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
 public:
  explicit Scene(std::string name) : _name(std::move(name)) {}
  const std::string& GetName() const { return _name; }
  const std::vector<SceneObject*>& Roots() const { return _roots; }
  /// A root by name, or a path from a root ("Level/Exit").
  SceneObject* Find(std::string_view path) const;

 private:
  friend class World;
  friend class Transform;
  std::string _name;
  std::vector<SceneObject*> _roots;
};

}  // namespace engine
