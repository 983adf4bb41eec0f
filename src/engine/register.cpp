#include "engine/register.h"

#include "engine/base/data_asset.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

void RegisterEngineTypes() {
  Register<Object>();
  Register<DataAsset>();
  Register<SceneObject>();
  Register<Component>();
  Register<Transform>();
}

}  // namespace engine
