// ResourceFolders: loads every data asset of a type from a named resource folder.
//
// A per-world service (World::Get<ResourceFolders>()). The asset store installs `loader`; until
// it does, every folder reads as empty. The loader returns live assets, in a stable order, whose
// type is `type` or derives from it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/data_asset.h"
#include "engine/base/ref.h"
#include "engine/base/type_registry.h"

namespace engine {

class ResourceFolders {
 public:
  using Loader = std::function<std::vector<Ref<DataAsset>>(const std::string& folder, const TypeInfo& type)>;

  std::vector<Ref<DataAsset>> LoadAll(const std::string& folder, const TypeInfo& type) const {
    return loader ? loader(folder, type) : std::vector<Ref<DataAsset>>{};
  }

  Loader loader;
};

}  // namespace engine
