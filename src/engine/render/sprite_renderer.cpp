#include "engine/render/sprite_renderer.h"

#include "engine/base/serde.h"
#include "engine/render/renderer.h"

namespace engine {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& type) {
  type.Base<Component>()
      .Field("_texture", &SpriteRenderer::_texture)
      .Field("_color", &SpriteRenderer::_color)
      .Field("_size", &SpriteRenderer::_size)
      .Field("_faceCamera", &SpriteRenderer::_faceCamera);
}

void SpriteRenderer::OnOnEnable() {
  Renderer::Get().Add(this);
}
void SpriteRenderer::OnOnDisable() {
  Renderer::Get().Remove(this);
}

}  // namespace engine
