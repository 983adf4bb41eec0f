/*
 * Decodes a PNG through a file-private copy of stb_image and copies the pixels into a vector, so
 * the decoder's buffer never leaves this code.
 */
#include "engine/base/png.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma clang diagnostic pop

namespace engine {

PngPicture ReadPng(const std::string& file, bool fromFoot) {
  PngPicture picture;
  int channels = 0;
  // stb_image remembers this flag per thread, so both cases set it; otherwise one flipped load
  // would flip later ones.
  stbi_set_flip_vertically_on_load_thread(fromFoot ? 1 : 0);
  stbi_uc* pixels = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 4);
  if (!pixels) {
    picture.error = stbi_failure_reason();
    return picture;
  }
  picture.rgba.assign(pixels,
                      pixels + static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4);
  stbi_image_free(pixels);
  return picture;
}

}  // namespace engine
