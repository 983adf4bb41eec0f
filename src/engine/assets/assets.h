// Assets: the data assets of a world, loaded from their files once and shared by path.
//
// A world service: `World::Current().Get<Assets>()`. A data asset file is
// `{ "type": "TypeName", fields... }`; the asset is made, its fields are read (other assets it
// names load with it), then OnAssetCreated runs. The world owns the assets; they live as long
// as it does. A broken file throws DataError naming the file and the place, and leaves no asset.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/base/data_asset.h"
#include "engine/base/ref.h"
#include "engine/base/type_registry.h"

namespace engine {

class Assets {
 public:
  /// The asset at a data path ("tags/Target"), loaded on first use. With `expected`, an asset
  /// of another type is refused. `where` is the node that names it, for messages.
  DataAsset* Load(std::string_view dataPath, const TypeInfo* expected = nullptr,
                  const DataNode* where = nullptr);
  template <class T>
  T* Load(std::string_view dataPath) {
    return static_cast<T*>(Load(dataPath, &TypeOf<T>()));
  }
  /// The asset if it is loaded already, else null.
  DataAsset* Find(std::string_view dataPath) const;
  /// Whether a data file holds a data asset (it has "type") rather than objects.
  static bool IsAssetFile(const DataNode& root) { return root.IsObject() && root.Has("type"); }

 private:
  std::map<std::string, Ref<DataAsset>, std::less<>> _loaded;
};

}  // namespace engine
