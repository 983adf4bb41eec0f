#include "engine/register.h"

#include "engine/assets/resources.h"
#include "engine/base/data_asset.h"
#include "engine/base/resource_folders.h"
#include "engine/base/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

void RegisterEngineTypes() {
  Register<Object>();
  Register<DataAsset>();
  Register<SceneObject>();
  Register<Component>();
  Register<Transform>();

  RegisterEnum<PrimitiveShape>({{"Box", 0}, {"Sphere", 1}, {"Capsule", 2}, {"Cylinder", 3}, {"Plane", 4}});
  RegisterEnum<CameraClear>({{"Sky", 0}, {"SolidColor", 1}});
  Register<Material>();
  Register<Camera>();
  Register<Light>();
  Register<MeshRenderer>();
  Register<LineRenderer>();
  Register<TrailRenderer>();

  ResourceFolders::DefaultLoader() = [](const std::string& folder, const TypeInfo& type) {
    std::vector<Ref<DataAsset>> assets;
    for (DataAsset* asset : Resources::LoadAll(World::Current(), folder, type)) assets.emplace_back(asset);
    return assets;
  };
}

}  // namespace engine
