// DrawingTest: a test with a headless window, a world and its renderer attached. The window is
// made before the world so that it outlives the world's renderer. Without OpenGL ES 3.0 the test
// is skipped.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/device/window.h"
#include "engine/scene/world.h"

namespace test_support {

class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override { OpenWindow(540, 960); }
  void TearDown() override { world.reset(); }
  /// Opens the window and world (SetUp does so at 540x960); skips the test without GLES 3.0.
  void OpenWindow(int width, int height);

  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::World> world;
};

}  // namespace test_support
