// RagdollPreset: a named set of rig weights (pin, mapping, muscle) and per-muscle multipliers,
// read from the data folder and shared by path.
#pragma once

#include <string>
#include <vector>

#include "engine/base/data_asset.h"

namespace engine {

template <class T>
class TypeBuilder;

struct MuscleWeights {
  static void Describe(TypeBuilder<MuscleWeights>& type);
  std::string bone;  // the muscle's target bone name
  float pinWeight = 1;
  float muscleWeight = 1;
};

class RagdollPreset final : public DataAsset {
 public:
  static void Describe(TypeBuilder<RagdollPreset>& type);
  float pinWeight = 1;
  float mappingWeight = 0;
  float muscleWeight = 1;
  std::vector<MuscleWeights> muscles;
};

}  // namespace engine
