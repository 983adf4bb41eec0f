// A fresh world with every module's types registered and the shipped data folder, stepping
// 0.02 s frames so that each frame holds exactly one physics step.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "characters/register.h"
#include "core/register.h"
#include "engine/assets/data_folder.h"
#include "engine/register.h"
#include "engine/scene/world.h"
#include "items/register.h"
#include "support/data_overlay.h"
#include "support/source_path.h"

namespace characters::test {

struct CharactersTest : ::testing::Test {
  static constexpr double kFrame = 0.02;
  CharactersTest() {
    engine::RegisterEngineTypes();
    core::RegisterCoreTypes();
    items::RegisterItemsTypes();
    RegisterCharactersTypes();
    world.Get<engine::DataFolder>().SetRoot(test_support::SourcePath("data"));
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.RunFrame(kFrame);
  }

  engine::World world;
};

/// CharactersTest over a temporary data folder that the test writes its scenes and assets into.
struct CharactersDataTest : CharactersTest {
  void Write(const std::string& dataPath, const std::string& text) { data.Write(dataPath, text); }

  test_support::DataOverlay data{world, "characters_data", test_support::DataOverlay::Start::Empty};
};

}  // namespace characters::test
