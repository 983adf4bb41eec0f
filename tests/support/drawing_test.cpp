/*
 * Opens the headless window, then builds a world and attaches the renderer to it.
 */
#include "support/drawing_test.h"

#include <cstdlib>
#include <string>

#include "engine/register.h"
#include "engine/render/renderer.h"

namespace test_support {

void DrawingTest::OpenWindow(int width, int height) {
  // The final 0 keeps a value that is already set in the environment.
  setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
  engine::RegisterEngineTypes();
  // An earlier world must go before its window is replaced.
  world.reset();
  std::string error;
  window = engine::Window::Open({.width = width, .height = height, .headless = true, .frameRateTarget = 0},
                                &error);
  if (!window) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << error;
  world = std::make_unique<engine::World>();
  ASSERT_TRUE(engine::Renderer::Get().Attach(*window, &error)) << error;
}

}  // namespace test_support
