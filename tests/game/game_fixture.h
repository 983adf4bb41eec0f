// A fresh world with every module's types registered and the shipped data folder, stepping
// 0.02 s frames so that each frame holds exactly one physics step.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "characters/register.h"
#include "core/register.h"
#include "engine/assets/data_folder.h"
#include "engine/register.h"
#include "engine/scene/world.h"
#include "game/register.h"
#include "general/register.h"
#include "items/register.h"
#include "services/register.h"
#include "support/source_path.h"

namespace game::test {

struct GameTest : ::testing::Test {
  static constexpr double kFrame = 0.02;
  GameTest() {
    engine::RegisterEngineTypes();
    core::RegisterCoreTypes();
    general::RegisterGeneralTypes();
    items::RegisterItemsTypes();
    characters::RegisterCharactersTypes();
    services::RegisterServicesTypes();
    RegisterGameTypes();
    world.Get<engine::DataFolder>().SetRoot(test_support::SourcePath("data"));
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.RunFrame(kFrame);
  }

  engine::World world;
};

}  // namespace game::test
