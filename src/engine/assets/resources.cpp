/*
 * Turns a path under resources/ into a data path and passes each file found there through one
 * filter, which reads the root node and checks its kind and type before Assets loads it, so that a
 * single lookup gives null for a mismatch and a folder listing leaves it out.
 */
#include "engine/assets/resources.h"

#include "engine/assets/data_folder.h"
#include "engine/base/type_registry.h"
#include "engine/scene/world.h"

namespace engine {

namespace {
std::string ResourcePath(std::string_view path) {
  return path.empty() ? std::string("resources") : "resources/" + std::string(path);
}

DataAsset* LoadIfOfType(World& world, const std::string& dataPath, const TypeInfo& type) {
  DataNode root = world.Get<DataFolder>().Read(dataPath);
  if (!Assets::IsAssetFile(root)) return nullptr;  // templates may sit beside assets
  // Judged by the type name in the file, so an asset of another registered type is not loaded
  // merely to be rejected.
  const TypeInfo* fileType = TypeRegistry::Get().Find(root.Member("type").AsString());
  if (fileType && !fileType->IsA(type)) return nullptr;
  return world.Get<Assets>().Load(dataPath);  // an unknown type fails here, with its place
}
}  // namespace

DataAsset* Resources::Load(World& world, std::string_view path, const TypeInfo& type) {
  std::string dataPath = ResourcePath(path);
  DataFolder& folder = world.Get<DataFolder>();
  folder.FilePath(dataPath);  // refuses a path that leaves the folder
  if (!folder.Exists(dataPath)) return nullptr;
  return LoadIfOfType(world, dataPath, type);
}

std::vector<DataAsset*> Resources::LoadAll(World& world, std::string_view folder, const TypeInfo& type) {
  std::vector<DataAsset*> result;
  for (const std::string& dataPath : world.Get<DataFolder>().List(ResourcePath(folder)))
    if (DataAsset* asset = LoadIfOfType(world, dataPath, type)) result.push_back(asset);
  return result;
}

}  // namespace engine
