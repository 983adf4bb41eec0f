// The fixture of the general module's tests: a fresh world with every type registered.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/base/type_slot.h"
#include "engine/register.h"
#include "engine/scene/world.h"
#include "general/register.h"

namespace general::testing {

class GeneralTest : public ::testing::Test {
 protected:
  GeneralTest() {
    engine::RegisterEngineTypes();
    RegisterGeneralTypes();
  }

  /// A data asset owned by the world, as the asset store would hand it out.
  template <class T>
  T* MakeAsset() {
    T* asset = world.Adopt(std::make_unique<T>(), &engine::TypeOf<T>());
    asset->OnAssetCreated();
    return asset;
  }

  void Frames(int count, double delta = 1.0 / 60) {
    for (int i = 0; i < count; ++i) world.RunFrame(delta);
  }

  engine::World world;
};

}  // namespace general::testing
