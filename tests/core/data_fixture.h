// CoreTest with a temporary data folder that tests write template and asset files into.
#pragma once

#include <filesystem>
#include <string>

#include "core/core_fixture.h"
#include "support/data_overlay.h"

namespace core::test {

struct CoreDataTest : CoreTest {
  void Write(const std::string& dataPath, const std::string& text) { data.Write(dataPath, text); }

  test_support::DataOverlay data{world, "core_data", test_support::DataOverlay::Start::Empty};
  const std::filesystem::path& root = data.Root();
};

}  // namespace core::test
