// DataAsset: configuration and definitions loaded from the data folder (levels, items, popups,
// tags, settings). The asset store owns loaded assets; hold them through Ref<T>.
#pragma once

#include <string>

#include "engine/base/object.h"

namespace engine {

class DataAsset : public Object {
 public:
  /// The asset's path in the data folder, without ".json" ("tags/Target"); empty for one made
  /// in memory.
  const std::string& GetAssetPath() const { return _assetPath; }
  void SetAssetPath(std::string path) { _assetPath = std::move(path); }

  /// Runs once the asset's fields are read and its references resolved, or when it is made.
  virtual void OnAssetCreated() {}
  /// Runs once when the asset is destroyed (unloaded), while it is still whole.
  virtual void OnAssetDestroyed() {}

 private:
  std::string _assetPath;
};

}  // namespace engine
