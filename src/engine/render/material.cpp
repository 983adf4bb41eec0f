#include "engine/render/material.h"

#include <algorithm>
#include <fstream>

#include "engine/assets/data_folder.h"
#include "engine/base/errors.h"
#include "engine/base/serde.h"
#include "engine/scene/world.h"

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

void Material::OnAssetCreated() {
  // Checked as the material loads, so that a missing picture names the file that wants it
  // instead of drawing the surface untextured.
  if (_texture.empty() || GetAssetPath().empty()) return;
  std::string where = GetAssetPath() + ".json: /_texture";
  if (!DataFolder::IsSafePath(_texture))
    throw DataError(fmt::format("{}: the path \"{}\" leaves the data folder", where, _texture));
  std::ifstream in(World::Current().Get<DataFolder>().GetRoot() / _texture, std::ios::binary);
  if (!in) throw DataError(fmt::format("{}: no texture file \"{}\"", where, _texture));
  static constexpr char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
  char head[sizeof kSignature] = {};
  in.read(head, sizeof head);
  if (!std::equal(std::begin(kSignature), std::end(kSignature), head))
    throw DataError(fmt::format("{}: \"{}\" is not a PNG picture", where, _texture));
}

}  // namespace engine
