/*
 * Runs the loader for scenes, placed templates and copies of live objects. Each entry point gives
 * its build step to one helper, which finishes the build or abandons it and passes the error on.
 * Adjustments to a copy's pose happen inside that step, before anything is activated.
 */
#include "engine/assets/scenes.h"

#include "engine/assets/loader.h"
#include "engine/scene/application.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

namespace {
// The result is returned only after Finish succeeds, so a caller never receives a pointer into an
// abandoned build.
template <class F>
auto Build(World& world, Loader::Mode mode, F build) {
  Loader loader(world, mode);
  try {
    auto result = build(loader);
    loader.Finish();
    return result;
  } catch (...) {
    loader.Abandon();
    throw;
  }
}
}  // namespace

std::string Scenes::DataPath(std::string_view name) {
  return name.find('/') == std::string_view::npos ? "scenes/" + std::string(name) : std::string(name);
}

Scene& Scenes::Load(World& world, std::string_view name) {
  // Taken before the scene is replaced, because the unload event needs the old name.
  std::string unloaded = world.ActiveScene().GetName();
  Scene& scene = world.ReplaceActiveScene(std::string(name));
  world.Get<Application>().OnSceneUnloaded.Invoke(unloaded);
  std::string path = DataPath(name);
  Build(world, Loader::Mode::Objects, [&](Loader& loader) {
    loader.BuildScene(path);
    // Build stores the callback's result in a variable, which cannot be void, so this returns a
    // dummy value.
    return 0;
  });
  world.Get<Application>().OnSceneLoaded.Invoke(scene.GetName());
  return scene;
}

SceneObject* InstantiateTemplate(World& world, std::string_view dataPath, Transform* parent) {
  return Build(world, Loader::Mode::Objects,
               [&](Loader& loader) { return loader.BuildTemplate(dataPath, parent); });
}

SceneObject* Instantiate(SceneObject& original, Transform* parent, bool worldPositionStays) {
  World& world = original.GetWorld();
  return Build(world, Loader::Mode::Copy, [&](Loader& loader) {
    SceneObject* copy = loader.BuildCopy(original, parent);
    if (worldPositionStays) {
      // Set before Finish, so enable hooks already see the final pose. Only position and rotation
      // are matched; the local scale stays as copied.
      copy->GetTransform().SetPositionAndRotation(original.GetTransform().GetPosition(),
                                                  original.GetTransform().GetRotation());
    }
    return copy;
  });
}

SceneObject* Instantiate(SceneObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
  World& world = original.GetWorld();
  return Build(world, Loader::Mode::Copy, [&](Loader& loader) {
    SceneObject* copy = loader.BuildCopy(original, parent);
    copy->GetTransform().SetPositionAndRotation(position, rotation);
    return copy;
  });
}

}  // namespace engine
