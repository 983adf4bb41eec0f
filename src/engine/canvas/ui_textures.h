// UiTextures: the pictures of the interface (sprites from PNG data paths and font atlases), kept
// on the CPU and uploaded when drawn. A world service; handles are small numbers, 0 is white.
// A sprite that cannot be read logs an error once and draws as white.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UiTextures {
 public:
  struct Texture {
    int width = 1, height = 1;
    int channels = 4;             // 4: RGBA; 1: one value a pixel (a font atlas's distances)
    std::vector<uint8_t> pixels;  // rows from the top
    bool dirty = true;            // to upload again: rows [dirtyFrom, dirtyTo), all unless narrowed
    int dirtyFrom = 0, dirtyTo = 1 << 30;
    bool linear = true;
    bool keepPixels = true;  // false for sprites, whose pixels go once uploaded
    uint32_t gl = 0;         // owned by the drawing code
    int uploadedHeight = 0;  // the height the drawing code's texture was made with

    /// Marks rows [from, to) to upload again, along with any already marked.
    void Touch(int from, int to);
  };

  /// The handle of a PNG named by data path ("ui/button" is data/ui/button.png); 0 on failure,
  /// logged once, after `referrer` (the data place of the field that names it) where one is given.
  uint32_t Sprite(const std::string& dataPath, std::string_view referrer = {});
  /// A new texture made in code (font atlases); its pixels may change (mark it dirty).
  uint32_t Create(int width, int height, int channels = 4);
  Texture* Find(uint32_t handle);
  std::vector<Texture>& All() { return _textures; }

 private:
  std::vector<Texture> _textures;  // handle - 1
  std::map<std::string, uint32_t, std::less<>> _sprites;
};

}  // namespace engine
