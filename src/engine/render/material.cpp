#include "engine/render/material.h"

namespace engine {

void Material::Describe(TypeBuilder<Material>& type) {
  type.Base<DataAsset>()
      .Field("_color", &Material::_color)
      .Field("_texture", &Material::_texture)
      .Field("_offset", &Material::_offset)
      .Field("_tiling", &Material::_tiling)
      .Field("_transparent", &Material::_transparent)
      .Field("_glow", &Material::_glow)
      .Property("Color", &Material::GetColor, &Material::SetColor)
      .Property("Offset", &Material::GetOffset, &Material::SetOffset)
      .Property("Glow", &Material::GetGlow, &Material::SetGlow);
}

}  // namespace engine
