// A fresh world with the engine's and the core's types registered, stepping 0.02 s frames so
// that each frame holds exactly one physics step.
#pragma once

#include <gtest/gtest.h>

#include "core/register.h"
#include "engine/register.h"
#include "engine/scene/world.h"

namespace core::test {

struct CoreTest : ::testing::Test {
  static constexpr double kFrame = 0.02;
  CoreTest() {
    engine::RegisterEngineTypes();
    RegisterCoreTypes();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.RunFrame(kFrame);
  }
  int64_t FrameCount() const { return world.Time().frameCount; }

  engine::World world;
};

}  // namespace core::test
