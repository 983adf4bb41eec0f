// Resources: the world's resource lookup for the module's asset singletons and object templates.
//
// It reads the data folder's resources/ (a missing file gives null, so the singletons use default
// values); a test may install a loader of its own.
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
