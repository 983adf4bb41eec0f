/*
 * At start, builds the models found under its object and copies each resulting mesh into a
 * collider on that model's object.
 */
#include "game/behaviours/mesh_build_on_start.h"

#include <vector>

#include "engine/assets/scenes.h"
#include "engine/base/type_registry.h"
#include "engine/generation/model_builder.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace game {

void MeshBuildOnStart::Describe(engine::TypeBuilder<MeshBuildOnStart>& type) {
  type.Base<engine::Component>();
}

void MeshBuildOnStart::OnStart() {
  std::vector<engine::ModelBuilder*> models;
  GetSceneObject().GetComponentsInChildren<engine::ModelBuilder>(models, true);
  for (engine::ModelBuilder* model : models) {
    model->Build();
    // Read after Build(), so the collider gets the new mesh; a model without one is skipped and
    // its object's collider is left alone.
    engine::Mesh* mesh = model->GetMesh();
    if (!mesh) continue;
    engine::SceneObject& object = model->GetSceneObject();
    auto* collider = object.GetComponent<engine::MeshCollider>();
    // Added only when none is found, so an existing collider is reused instead of doubled.
    if (!collider) collider = object.AddComponent<engine::MeshCollider>();
    collider->SetMesh(mesh->GetVertices(), mesh->GetTriangles());
  }
}

}  // namespace game
