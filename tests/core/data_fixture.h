// CoreTest with a temporary data folder that tests write template and asset files into.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/core_fixture.h"
#include "engine/assets/data_folder.h"

namespace core::test {

struct CoreDataTest : CoreTest {
  CoreDataTest() {
    root = std::filesystem::temp_directory_path() /
           ("core_data_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root);
    world.Get<engine::DataFolder>().SetRoot(root);
  }
  ~CoreDataTest() override { std::filesystem::remove_all(root); }

  void Write(const std::string& dataPath, const std::string& text) {
    std::filesystem::path file = root / (dataPath + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  std::filesystem::path root;
};

}  // namespace core::test
