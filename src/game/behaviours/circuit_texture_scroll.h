// CircuitTextureScroll: scrolls the texture of its object's effect (drawn by its mesh renderer's material)
// along the texture's vertical axis after each frame's updates; going down, it wraps at -1 back to 0.
#pragma once

#include "engine/base/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"

namespace game {

class CircuitTextureScroll final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<CircuitTextureScroll>& type);

  float partTextureScrollSpeed = -1;  // texture lengths a second

 private:
  void OnStart() override;
  void OnLateUpdate() override;

  engine::Ref<engine::MeshRenderer> ps;
  engine::Ref<engine::Material> particleMaterial;
  engine::Vector2 partOffset{0};
};

}  // namespace game
