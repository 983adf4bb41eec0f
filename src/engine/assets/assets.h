// Assets: the data assets of a world, loaded from their files once and shared by path.
//
// A world service: `World::Current().Get<Assets>()`. A data asset file is
// `{ "type": "TypeName", fields... }`; the asset is made, its fields are read (other assets it
// names load with it), then OnAssetCreated runs. The world owns the assets; they live as long
// as it does unless the asset store unloads one that nothing uses any more. A broken file throws
// DataError naming the file and the place, and leaves no asset.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/data_asset.h"
#include "engine/base/data_node.h"
#include "engine/base/ref.h"
#include "engine/base/type_slot.h"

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
  /// Forgets the asset and destroys it (at the end of the frame); the next Load of its path
  /// reads the file again.
  void Unload(DataAsset& asset);
  /// Marks the asset to stay loaded for the whole run, whatever the store's sweep of unused
  /// assets finds.
  void KeepLoaded(const DataAsset& asset);
  bool IsKeptLoaded(const DataAsset& asset) const;
  /// Every loaded asset, in path order.
  std::vector<DataAsset*> AllLoaded() const;
  /// Whether a data file holds a data asset (it has "type") rather than objects.
  static bool IsAssetFile(const DataNode& root) { return root.IsObject() && root.Has("type"); }

 private:
  std::map<std::string, Ref<DataAsset>, std::less<>> _loaded;
  std::vector<Ref<DataAsset>> _kept;
};

}  // namespace engine
