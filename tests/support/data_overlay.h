// A temporary data folder for the files a test writes. As an overlay it also shows the world's
// present data folder, each of its entries linked in; empty, it holds only what the test writes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/data_folder.h"
#include "engine/scene/world.h"

namespace test_support {

class DataOverlay {
 public:
  enum class Start { WithShippedData, Empty };

  /// Switches `world` to the new folder; `tag` names it.
  DataOverlay(engine::World& world, const std::string& tag, Start start = Start::WithShippedData) {
    namespace fs = std::filesystem;
    const fs::path shipped = world.Get<engine::DataFolder>().GetRoot();
    _root = fs::temp_directory_path() / (tag + "_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(_root);
    fs::create_directories(_root);
    if (start == Start::WithShippedData)
      for (const fs::directory_entry& entry : fs::directory_iterator(shipped))
        fs::create_directory_symlink(entry.path(), _root / entry.path().filename());
    world.Get<engine::DataFolder>().SetRoot(_root);
  }
  ~DataOverlay() { std::filesystem::remove_all(_root); }
  DataOverlay(const DataOverlay&) = delete;
  DataOverlay& operator=(const DataOverlay&) = delete;

  /// Writes `text` as the data file at `dataPath` ("fixtures/door" is fixtures/door.json).
  void Write(const std::string& dataPath, const std::string& text) const {
    const std::filesystem::path file = _root / (dataPath + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  const std::filesystem::path& Root() const { return _root; }

 private:
  std::filesystem::path _root;
};

}  // namespace test_support
