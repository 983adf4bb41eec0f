// ReadPng: the one reader of PNG files, for textures, sprites and the window's icon. It decodes
// to 8-bit RGBA, rows from the top unless asked to start at the foot (as textures are laid out);
// a file that cannot be read gives no pixels and the decoder's reason.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct PngPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width × height × 4 bytes; empty when the file could not be read
  std::string error;          // why it could not be read
  explicit operator bool() const { return !rgba.empty(); }
};

PngPicture ReadPng(const std::string& file, bool fromFoot = false);

}  // namespace engine
