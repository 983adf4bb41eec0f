#include "engine/register.h"

#include "engine/base/data_asset.h"
#include "engine/base/type_registry.h"
#include "engine/input/input_action_map.h"
#include "engine/input/input_codes.h"
#include "engine/input/input_mapping.h"
#include "engine/input/player_input.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

void RegisterEngineTypes() {
  Register<Object>();
  Register<DataAsset>();
  Register<SceneObject>();
  Register<Component>();
  Register<Transform>();

  RegisterInputCodes();
  RegisterInputMappingTypes();
  Register<InputBinding>();
  Register<InputAction>();
  Register<InputActionMap>();
  Register<PlayerInput>();
}

}  // namespace engine
