/*
 * Fills the type registry with the scene's basic types, then calls each engine folder's own
 * register function, and last sets how data assets are loaded from a resource folder.
 */
#include "engine/register.h"

#include "engine/assets/resources.h"
#include "engine/base/data_asset.h"
#include "engine/base/resource_folders.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

// SceneObject gets its operation only if it has none named SetActive yet, so a repeated call does
// not add a second one.
void RegisterEngineTypes() {
  Register<Object>();
  Register<DataAsset>();
  // Wired events show and hide objects; SceneObject describes nothing else.
  if (const TypeInfo& sceneObject = Register<SceneObject>(); sceneObject.FindOperations("SetActive").empty())
    TypeBuilder<SceneObject>(const_cast<TypeInfo&>(sceneObject))
        .Operation("SetActive", &SceneObject::SetActive)
        .Note(
            "Shows or hides the object; activation runs the enable hooks (and awake and start as due) or the "
            "disable hooks below it.");
  Register<Component>();
  Register<Transform>();
  RegisterPhysicsTypes();
  RegisterTweeningTypes();  // before audio, whose play options hold curves
  RegisterAudioTypes();
  RegisterRenderTypes();
  RegisterFeedbackTypes();
  RegisterInputTypes();
  RegisterAnimationTypes();
  RegisterTimelineTypes();
  RegisterNavigationTypes();
  RegisterGenerationTypes();

  RegisterCanvasTypes();
  RegisterCamerasTypes();

  // The current world is looked up when a folder is loaded, not when the loader is set, so assets
  // go through whichever world is current then. Setting it again merely replaces it.
  ResourceFolders::DefaultLoader() = [](const std::string& folder, const TypeInfo& type) {
    std::vector<Ref<DataAsset>> assets;
    for (DataAsset* asset : Resources::LoadAll(World::Current(), folder, type)) assets.emplace_back(asset);
    return assets;
  };
}

}  // namespace engine
