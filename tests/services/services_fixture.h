// A fresh world with every type registered, and a frame pump for work that finishes on workers.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/register.h"
#include "engine/base/log.h"
#include "engine/register.h"
#include "engine/scene/world.h"
#include "general/register.h"
#include "services/register.h"

namespace services::test {

class ServicesTest : public ::testing::Test {
 protected:
  ServicesTest() {
    engine::RegisterEngineTypes();
    core::RegisterCoreTypes();
    general::RegisterGeneralTypes();
    RegisterServicesTypes();
    world = std::make_unique<engine::World>();
  }
  void Frames(int count, double dt = 1.0 / 60) {
    for (int i = 0; i < count; ++i) world->RunFrame(dt);
  }
  /// Frames with short real pauses until `done` holds or about five seconds pass; true if it held.
  template <class Done>
  bool PumpUntil(Done done, double dt = 1.0 / 60) {
    for (int i = 0; i < 500; ++i) {
      if (done()) return true;
      world->RunFrame(dt);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
  }

  engine::LogCapture log;
  std::unique_ptr<engine::World> world;
};

}  // namespace services::test
