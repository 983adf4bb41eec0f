// Resources: data assets found by path under the data folder's resources/ ("Vellmark/X" is
// data/resources/Vellmark/X.json). The framework's own singletons live in resources/Vellmark.
//
// Loading goes through Assets, so a resource is one shared instance. A path that leaves the
// folder or a broken file throws DataError; a missing file or one of another type gives null.
#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/assets.h"

namespace engine {

class World;

namespace Resources {
inline constexpr std::string_view kFrameworkFolder = "Vellmark";

DataAsset* Load(World& world, std::string_view path, const TypeInfo& type);
/// Every data asset of `type` below the folder ("" for all of resources/), in path order.
std::vector<DataAsset*> LoadAll(World& world, std::string_view folder, const TypeInfo& type);

template <class T>
T* Load(World& world, std::string_view path) {
  return static_cast<T*>(Load(world, path, TypeOf<T>()));
}
template <class T>
std::vector<T*> LoadAll(World& world, std::string_view folder) {
  std::vector<T*> result;
  for (DataAsset* asset : LoadAll(world, folder, TypeOf<T>())) result.push_back(static_cast<T*>(asset));
  return result;
}
}  // namespace Resources

}  // namespace engine
