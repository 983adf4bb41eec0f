/*
 * Turns data paths into shared asset instances, with a map from path to asset behind every lookup.
 * On a miss, Load takes the parsed document, makes an object of the named type, hands it to the
 * world and enters it in the map; then a Loader fills its fields and the creation hook runs. An
 * exception in those last steps takes both the entry and the asset out again. A second list holds
 * the assets marked to stay.
 */
#include "engine/assets/assets.h"

#include "engine/assets/data_folder.h"
#include "engine/assets/loader.h"
#include "engine/base/type_registry.h"
#include "engine/scene/world.h"

namespace engine {

DataAsset* Assets::Find(std::string_view dataPath) const {
  auto it = _loaded.find(dataPath);
  return it != _loaded.end() ? it->second.Get() : nullptr;
}

// The entry goes only if it still holds this very asset, so unloading an older instance leaves a
// newer one at the same path in place.
void Assets::Unload(DataAsset& asset) {
  auto it = _loaded.find(asset.GetAssetPath());
  if (it != _loaded.end() && it->second.Get() == &asset) _loaded.erase(it);
  World::Current().Destroy(&asset);
}

void Assets::KeepLoaded(const DataAsset& asset) {
  if (!IsKeptLoaded(asset)) _kept.emplace_back(const_cast<DataAsset*>(&asset));
}

bool Assets::IsKeptLoaded(const DataAsset& asset) const {
  return std::find(_kept.begin(), _kept.end(), Ref<DataAsset>(const_cast<DataAsset*>(&asset))) != _kept.end();
}

std::vector<DataAsset*> Assets::AllLoaded() const {
  std::vector<DataAsset*> all;
  for (const auto& [path, ref] : _loaded)
    if (DataAsset* asset = ref.Get()) all.push_back(asset);
  return all;
}

namespace {
// The files an asset reads for itself (a sound, a picture) fail with the asset's own file and
// field; the place that named the asset is put in front.
void CreateAsset(DataAsset& asset, const DataNode* where) {
  try {
    asset.OnAssetCreated();
  } catch (const DataError& error) {
    if (!where) throw;
    where->Fail(fmt::format("\"{}\": {}", asset.GetAssetPath(), error.what()));
  }
}
}  // namespace

DataAsset* Assets::Load(std::string_view dataPath, const TypeInfo* expected, const DataNode* where) {
  auto check = [&](DataAsset* asset) {
    if (expected && !asset->GetTypeInfo()->IsA(*expected)) {
      std::string message =
          fmt::format("\"{}\" is a {}, not a {}", dataPath, asset->GetTypeInfo()->name, expected->name);
      if (where) where->Fail(message);
      throw DataError(message);
    }
    return asset;
  };
  // The hit may be an asset whose fields are still being read: A names B, B names A, and the inner
  // Load returns the entered A.
  if (DataAsset* loaded = Find(dataPath)) return check(loaded);

  World& world = World::Current();
  DataNode root = world.Get<DataFolder>().Read(dataPath, where);
  if (!IsAssetFile(root)) root.Fail("expected a data asset: { \"type\": \"TypeName\", ... }");
  DataNode typeNode = root.Member("type");
  std::string typeName = typeNode.AsString();
  const TypeInfo* type = TypeRegistry::Get().Find(typeName);
  if (!type || type->kind != TypeKind::Object || type->isInterface)
    typeNode.Fail(fmt::format("unknown data asset type \"{}\"", typeName));
  if (!type->create) typeNode.Fail(fmt::format("{} is abstract", typeName));

  std::unique_ptr<Object> made = type->create();
  // `made` keeps ownership until the cast has succeeded, so an object of a wrong type is freed
  // when Fail throws.
  auto* typed = dynamic_cast<DataAsset*>(made.get());
  if (!typed) typeNode.Fail(fmt::format("{} is not a data asset", typeName));
  made.release();
  auto* asset = world.Adopt(std::unique_ptr<DataAsset>(typed), type);
  asset->SetAssetPath(std::string(dataPath));
  // "tags/Target" has its slash at 4, so the name starts at 5: "Target". Without a slash, npos + 1
  // wraps to 0 and the whole path is the name.
  asset->SetName(std::string(dataPath.substr(dataPath.rfind('/') + 1)));
  // Entered before reading, so assets that name each other share one instance.
  _loaded.insert_or_assign(std::string(dataPath), Ref<DataAsset>(asset));
  try {
    Loader loader(world, Loader::Mode::Asset);
    loader.ReadAsset(*asset, root);
    loader.Finish();
    CreateAsset(*asset, where);
  } catch (...) {
    _loaded.erase(std::string(dataPath));
    world.Destroy(asset, true);
    throw;
  }
  return check(asset);
}

}  // namespace engine
