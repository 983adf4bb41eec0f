// Building objects from data: scenes, placed templates and copies of live objects.
//
// Every call builds its whole hierarchy inactive, resolves its references and wired events, and
// then activates it, so create and enable hooks run (before the call returns) on a complete
// hierarchy. A broken file throws DataError naming the file and the place in it, and nothing of
// the build stays in the scene.
#pragma once

#include <string_view>

#include "engine/base/math.h"

namespace engine {

class Scene;
class SceneObject;
class Transform;
class World;

namespace Scenes {
/// Replaces the active scene with the scene file `scenes/NAME.json` (a name with a '/' is a
/// data path: "samples/Guns"). A scene file is `{ "objects": [ object, ... ] }`.
Scene& Load(World& world, std::string_view name);
/// The data path of a scene name.
std::string DataPath(std::string_view name);
}  // namespace Scenes

/// Places a template ("templates/door") under `parent` (null: a root of the active scene).
SceneObject* InstantiateTemplate(World& world, std::string_view dataPath, Transform* parent = nullptr);

/// Copies a live object with its children and components through their described fields.
/// References inside the copied hierarchy point to the copies; others stay as they are. Under
/// `parent` the copy keeps the original's local pose, or its world pose with `worldPositionStays`.
SceneObject* Instantiate(SceneObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
/// Copies a live object and places it at a world pose.
SceneObject* Instantiate(SceneObject& original, Vector3 position, Quaternion rotation,
                         Transform* parent = nullptr);

}  // namespace engine
