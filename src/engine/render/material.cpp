#include "engine/render/material.h"

#include <algorithm>
#include <fstream>

#include "engine/assets/data_folder.h"
#include "engine/base/errors.h"
#include "engine/scene/world.h"

namespace engine {

void Material::Describe(TypeBuilder<Material>& type) {
  type.Base<DataAsset>()
      .Field("_color", &Material::_color)
      .Note("The surface's colour, multiplied with the texture; its alpha blends when transparent.")
      .Field("_texture", &Material::_texture)
      .Note(
          "A PNG file in the data folder multiplied with the colour; empty: none. A file that is missing or "
          "not a PNG is refused.")
      .Field("_offset", &Material::_offset)
      .Note("Shifts the texture, in texture widths and heights.")
      .Field("_tiling", &Material::_tiling)
      .Note("How many times the texture repeats across the surface, on each axis.")
      .Field("_transparent", &Material::_transparent)
      .Note("Blends the surface by the colour's alpha and draws it after the solid ones.")
      .Field("_glow", &Material::_glow)
      .Note("Light the surface gives off in its own colour: 0 none, 1 its full colour, unlit.")
      .Property("Color", &Material::GetColor, &Material::SetColor)
      .Note("The surface's colour, as the field.")
      .Property("Offset", &Material::GetOffset, &Material::SetOffset)
      .Note("The texture's offset, as the field.")
      .Property("Glow", &Material::GetGlow, &Material::SetGlow)
      .Note("The glow, as the field.");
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
