/*
 * Checks that values set in the save and preference stores reach a second World opened on the same
 * folder, and that a World given no folder leaves nothing on disk. The stores are reached through
 * static calls, so each World lives in its own block and is destroyed before the next step.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene/world.h"
#include "engine/storage/storage.h"

namespace engine {
namespace {

TEST(WorldStorage, AFramesChangesAreCommittedAtItsEndAndReadByTheNextRun) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "tumbleshot-storage-world-test";
  // Leftovers from an interrupted run could otherwise supply the values read below.
  std::filesystem::remove_all(folder);
  {
    World world;
    Storage::Open(world, folder);
    Storage::Saves().Set("Currency_Soft", int32_t{120});
    Storage::Prefs().Set("AdsService_IsFirstApplicationSession", int32_t{0});
    world.RunFrame(1.0 / 60);
    world.Quit();
  }
  {
    World world;
    Storage::Open(world, folder);
    EXPECT_EQ(Storage::Saves().Get("Currency_Soft", int32_t{0}), 120);
    EXPECT_TRUE(Storage::Prefs().HasKey("AdsService_IsFirstApplicationSession"));
  }
  std::filesystem::remove_all(folder);
}

TEST(WorldStorage, AWorldWithoutASaveFolderKeepsItsFilesToItself) {
  std::filesystem::path used;
  {
    World world;
    Storage::Saves().Set("LosesCount", int32_t{3});
    used = Storage::Saves().GetPath().parent_path();
    world.RunFrame(1.0 / 60);
  }
  EXPECT_FALSE(std::filesystem::exists(used));
}

}  // namespace
}  // namespace engine
