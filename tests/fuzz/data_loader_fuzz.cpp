// Each input is a scene file, loaded over the shipped data in a fresh world with every module's
// types, then run for a few frames. Bad data may only ever end in a DataError: any other
// exception, a crash or a sanitizer report is a fault.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "app/register_all.h"
#include "engine/assets/data_folder.h"
#include "engine/assets/scenes.h"
#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/device/network.h"
#include "engine/scene/world.h"

namespace {

// A data folder whose scenes/fuzz.json is the input and whose every other folder is the shipped one.
struct FuzzFolder {
  std::filesystem::path root;
  FuzzFolder() {
    root = std::filesystem::temp_directory_path() / ("tumbleshot-fuzz-data-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "scenes");
    for (const auto& entry : std::filesystem::directory_iterator(TUMBLESHOT_SHIPPED_DATA))
      if (entry.path().filename() != "scenes")
        std::filesystem::create_directory_symlink(entry.path(), root / entry.path().filename());
  }
  ~FuzzFolder() { std::filesystem::remove_all(root); }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  app::RegisterAllTypes();
  engine::Log::SetEnabled(false);  // broken data logs on every input
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzFolder folder;
  {
    std::ofstream scene(folder.root / "scenes" / "fuzz.json", std::ios::binary | std::ios::trunc);
    scene.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::World world;
  world.MakeCurrent();
  engine::Network::SetOffline(true);
  world.Get<engine::DataFolder>().SetRoot(folder.root);
  try {
    engine::Scenes::Load(world, "fuzz");
  } catch (const engine::DataError&) {
    return 0;
  }
  for (int frame = 0; frame < 3; ++frame) world.RunFrame(0.02);
  return 0;
}
