/*
 * Loads sprites from PNG files on first request and keeps every texture in one list that handles
 * index from 1. Sprite remembers its result by data path and makes its textures through Create;
 * Find turns a handle back into a texture. A pointer from Find holds only until the next Create,
 * which may move the list.
 */
#include "engine/canvas/ui_textures.h"

#include <algorithm>

#include "engine/assets/data_folder.h"
#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/base/png.h"
#include "engine/scene/world.h"

namespace engine {

uint32_t UiTextures::Sprite(const std::string& dataPath, std::string_view referrer) {
  if (dataPath.empty()) return 0;
  const std::string from = referrer.empty() ? std::string() : fmt::format("{}: ", referrer);
  if (auto found = _sprites.find(dataPath); found != _sprites.end()) return found->second;
  uint32_t handle = 0;
  try {
    DataFolder& folder = World::Current().Get<DataFolder>();
    std::string file = folder.FilePath(dataPath).replace_extension(".png").string();
    PngPicture picture = ReadPng(file);
    if (!picture) {
      Log::Error("{}sprite {}: cannot read {} ({})", from, dataPath, file, picture.error);
    } else {
      handle = Create(picture.width, picture.height);
      Texture& sprite = *Find(handle);
      sprite.pixels = std::move(picture.rgba);
      sprite.keepPixels = false;
    }
  } catch (const DataError& error) {
    Log::Error("{}sprite {}: {}", from, dataPath, error.what());
  }
  // A failure is stored too, as 0, so a bad path is neither read nor logged again.
  _sprites[dataPath] = handle;
  return handle;
}

uint32_t UiTextures::Create(int width, int height, int channels) {
  Texture texture;
  texture.width = width;
  texture.height = height;
  texture.channels = channels;
  texture.pixels.assign(
      static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels), 0);
  _textures.push_back(std::move(texture));
  // The size after the push is the index plus one: the third texture sits at index 2 and gets
  // handle 3.
  return static_cast<uint32_t>(_textures.size());
}

// One span covers all marks: [10, 20) and then [40, 50) leaves [10, 50) to upload.
void UiTextures::Texture::Touch(int from, int to) {
  if (!dirty) {
    dirtyFrom = from;
    dirtyTo = to;
  } else {
    dirtyFrom = std::min(dirtyFrom, from);
    dirtyTo = std::max(dirtyTo, to);
  }
  dirty = true;
}

UiTextures::Texture* UiTextures::Find(uint32_t handle) {
  if (handle == 0 || handle > _textures.size()) return nullptr;
  return &_textures[handle - 1];
}

}  // namespace engine
