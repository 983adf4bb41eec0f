/*
 * Describes the sprite's data fields and keeps the sprite on the renderer's list while it is
 * active and enabled; no drawing happens here.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/renderer.h"

namespace engine {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& type) {
  type.Base<Component>()
      .Field("_texture", &SpriteRenderer::_texture)
      .Note(
          "A PNG's path in the data folder, such as sprites/star.png; empty draws a plain quad in the "
          "colour. A path that cannot be read is reported once and drawn as the plain quad.")
      .Field("_color", &SpriteRenderer::_color)
      .Note("Multiplied with the picture; its alpha blends.")
      .Field("_size", &SpriteRenderer::_size)
      .Note("The width and height in metres, times the object's scale.")
      .Field("_faceCamera", &SpriteRenderer::_faceCamera)
      .Note("Turns the picture to face the camera; off, it lies in its object's X-Y plane facing along -Z.");
}

// Add is given this very object, so the Remove in OnOnDisable must stay its counterpart: without
// it the renderer would go on listing a sprite that is disabled or destroyed.
void SpriteRenderer::OnOnEnable() {
  Renderer::Get().Add(this);
}
void SpriteRenderer::OnOnDisable() {
  Renderer::Get().Remove(this);
}

}  // namespace engine
