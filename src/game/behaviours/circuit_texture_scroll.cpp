/*
 * Scrolls a texture by advancing a stored offset once a frame and writing it to the material found
 * at start. The offset is read from the material only once, so later changes made to it elsewhere
 * are overwritten at the next late update.
 */
#include "game/behaviours/circuit_texture_scroll.h"

#include "engine/base/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace game {

void CircuitTextureScroll::Describe(engine::TypeBuilder<CircuitTextureScroll>& type) {
  type.Base<engine::Component>()
      .Field("partTextureScrollSpeed", &CircuitTextureScroll::partTextureScrollSpeed)
      .Note(
          "How fast the texture scrolls along its vertical axis, in texture lengths a second; going down it "
          "wraps at -1 back to 0.");
}

void CircuitTextureScroll::OnStart() {
  ps = GetSceneObject().GetComponent<engine::MeshRenderer>();
  // Without a renderer the material stays null, and each late update returns early.
  particleMaterial = ps ? ps->GetMaterial() : nullptr;
  if (engine::Material* material = particleMaterial.Get()) partOffset = material->GetOffset();
}

void CircuitTextureScroll::OnLateUpdate() {
  engine::Material* material = particleMaterial.Get();
  if (!material) return;
  float y = partOffset.y + partTextureScrollSpeed * static_cast<float>(GetWorld().Time().deltaTime);
  // The offset restarts at exactly 0 and any overshoot is dropped: from -0.9, a step of -0.2 gives
  // -1.1, which becomes 0.
  if (y <= -1) y = 0;
  partOffset.y = y;
  material->SetOffset({partOffset.x, y});
}

}  // namespace game
