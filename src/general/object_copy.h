// CopySceneObject: a copy of a scene object with its children and its registered components.
//
// The copy has the original's names, tags, layers, local poses and active flags, and every
// described component with its data fields copied. References inside the copy keep pointing at
// what the original's point at. Components of types never described are left out.
#pragma once

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace general {

/// Makes the copy in the active scene, under `parent` when given.
engine::SceneObject* CopySceneObject(const engine::SceneObject& original,
                                     engine::Transform* parent = nullptr);

}  // namespace general
