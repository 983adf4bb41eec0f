// Resources: the world's resource lookup for the module's asset singletons and object templates.
//
// The asset store fills it (the app's start-up installs a loader over data/resources/); until
// then, and in a world without one, nothing is found and the singletons use default values.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/object.h"

namespace engine {
class SceneObject;
}

namespace general {

/// A copyable object template: each call makes a new copy in the active scene and returns its
/// root. Empty: no template.
using ObjectTemplate = std::function<engine::SceneObject*()>;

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
