// ResourceFolders: loads every data asset of a type from a named resource folder.
//
// A per-world service (World::Get<ResourceFolders>()) for code below the asset folder. Loads go to
// the data folder's resources/ (installed by RegisterEngineTypes() as the default loader); a test
// may set `loader` on its world instead. A loader returns live assets, in a stable order, whose
// type is `type` or derives from it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/data_asset.h"
#include "engine/base/ref.h"
#include "engine/base/type_slot.h"

namespace engine {

class ResourceFolders {
 public:
  using Loader = std::function<std::vector<Ref<DataAsset>>(const std::string& folder, const TypeInfo& type)>;

  std::vector<Ref<DataAsset>> LoadAll(const std::string& folder, const TypeInfo& type) const {
    if (loader) return loader(folder, type);
    return DefaultLoader() ? DefaultLoader()(folder, type) : std::vector<Ref<DataAsset>>{};
  }

  Loader loader;

  /// The process-wide loader used when a world sets none.
  static Loader& DefaultLoader() {
    static Loader fallback;
    return fallback;
  }
};

}  // namespace engine
