// Resources: the world's resource lookup for the module's asset singletons and object templates.
//
// It reads the data folder's resources/ (a missing file gives null, so the singletons use default
// values); a test may install a loader of its own.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/base/object.h"
#include "engine/base/type_slot.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace general {

/// A copyable object template: each call makes a new copy in the active scene and returns its
/// root. Data names it by a template's data path ("templates/manager", or null for none); code
/// may give any function. Empty: no template.
class ObjectTemplate {
 public:
  using Maker = std::function<engine::SceneObject*()>;
  ObjectTemplate() = default;
  template <class F>
    requires std::is_invocable_r_v<engine::SceneObject*, F>
  ObjectTemplate(F make) : _make(std::move(make)) {}  // NOLINT(google-explicit-constructor)
  /// The template file at `dataPath`, placed as a root of the active scene.
  static ObjectTemplate FromDataPath(std::string dataPath);

  /// A new copy's root; null for an empty template. A broken file throws DataError.
  engine::SceneObject* operator()() const { return Instantiate(nullptr); }
  /// The same, under `parent` (null: a root of the active scene). A template read from data is
  /// built there, so under an inactive parent its components are not woken.
  engine::SceneObject* Instantiate(engine::Transform* parent) const;
  explicit operator bool() const { return static_cast<bool>(_make); }
  /// The data path it was read from; empty for one made in code.
  const std::string& DataPath() const { return _dataPath; }

 private:
  Maker _make;
  std::string _dataPath;  // set: built from this file
};

class Resources {
 public:
  /// The loaded asset of that name at the top of a resource folder, or null. The world owns it.
  using Loader = std::function<engine::Object*(std::string_view name)>;

  static void SetLoader(Loader loader);
  static engine::Object* Load(std::string_view name);

 private:
  Loader _loader;
};

}  // namespace general

template <>
struct engine::Serde<general::ObjectTemplate> {
  static const TypeInfo& Type();
  static void Read(general::ObjectTemplate& value, const DataNode& node, LoadContext& context);
  static void Write(const general::ObjectTemplate& value, DataWriter& out);
};
