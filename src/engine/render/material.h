// Material: how a surface looks. A data asset shared by any number of mesh renderers; the
// asset store (or whoever made it) owns it, renderers hold it through Ref.
#pragma once

#include <string>

#include "engine/base/data_asset.h"
#include "engine/base/math.h"
#include "engine/base/type_slot.h"

namespace engine {

class Material : public DataAsset {
 public:
  static void Describe(TypeBuilder<Material>& type);

  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  /// A PNG file (a path in the data folder) multiplied with the colour; empty for none. A material
  /// loaded from data refuses a file that is missing or not a PNG; one set in code that cannot be
  /// read is reported once and the surface is drawn in its colour alone.
  const std::string& GetTexture() const { return _texture; }
  void SetTexture(std::string path) { _texture = std::move(path); }
  Vector2 GetOffset() const { return _offset; }
  void SetOffset(Vector2 offset) { _offset = offset; }
  Vector2 GetTiling() const { return _tiling; }
  void SetTiling(Vector2 tiling) { _tiling = tiling; }
  /// Transparent surfaces blend by the colour's alpha and are drawn after the solid ones.
  bool IsTransparent() const { return _transparent; }
  void SetTransparent(bool transparent) { _transparent = transparent; }
  /// Light the surface gives off in its own colour: 0 none, 1 its full colour, unlit.
  float GetGlow() const { return _glow; }
  void SetGlow(float glow) { _glow = glow; }

  void OnAssetCreated() override;

 private:
  Color _color{1, 1, 1, 1};
  std::string _texture;
  Vector2 _offset{0, 0};  // texture offset in texture widths
  Vector2 _tiling{1, 1};
  bool _transparent = false;
  float _glow = 0;
};

}  // namespace engine
