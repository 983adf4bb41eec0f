// Character pictures: a headless 540x960 window and a fresh world over the shipped data, drawing
// into the test's temporary folder (TUMBLESHOT_PICTURES names another folder).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "characters/register.h"
#include "core/register.h"
#include "engine/assets/data_folder.h"
#include "engine/audio/audio_clip.h"
#include "engine/device/window.h"
#include "engine/register.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "items/register.h"
#include "support/source_path.h"

namespace characters::test {

struct PictureTest : ::testing::Test {
  // Skips the test when there is no OpenGL ES 3.0 context; the caller checks IsSkipped().
  void OpenPictureWorld(const char* folderName) {
    setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
    engine::RegisterEngineTypes();
    core::RegisterCoreTypes();
    items::RegisterItemsTypes();
    RegisterCharactersTypes();
    std::string error;
    window =
        engine::Window::Open({.width = 540, .height = 960, .headless = true, .frameRateTarget = 0}, &error);
    if (!window) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << error;
    world = std::make_unique<engine::World>();
    ASSERT_TRUE(engine::Renderer::Get().Attach(*window, &error)) << error;
    engine::Renderer::Get().SetDrawEveryFrame(false);
    world->Get<engine::DataFolder>().SetRoot(test_support::SourcePath("data"));
    world->Get<engine::AudioDataFolder>().root = test_support::SourcePath("data");
    const char* out = std::getenv("TUMBLESHOT_PICTURES");
    folder = out ? std::filesystem::path(out) : std::filesystem::path(testing::TempDir()) / folderName;
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { world.reset(); }

  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::World> world;
  std::filesystem::path folder;
};

}  // namespace characters::test
