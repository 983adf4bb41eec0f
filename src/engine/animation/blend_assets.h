// Data assets that shape what a mixer plays: bone masks for layers and 2D blend spaces.
//
// Both are read from the data folder and shared by path; the world's assets own them.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/base/data_asset.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"

namespace engine {

template <class T>
class TypeBuilder;
class Skeleton;

/// The bones a layer acts on: each listed path and everything below it.
class AvatarMask final : public DataAsset {
 public:
  static void Describe(TypeBuilder<AvatarMask>& type);
  /// Per skeleton bone, 1 when masked in, else 0.
  std::vector<float> WeightsFor(const Skeleton& skeleton) const;
  std::vector<std::string> bones;
};

struct BlendPoint {
  static void Describe(TypeBuilder<BlendPoint>& type);
  Ref<AnimationClip> clip;
  Vector2 position{0};
};

/// Clips placed on a 2D plane (x: sideways, y: forward speed, say); a parameter on the plane
/// weighs the nearest clips by gradient bands, so a parameter on a point plays that clip alone.
class MixerTransition2D final : public DataAsset {
 public:
  static void Describe(TypeBuilder<MixerTransition2D>& type);
  /// Weights per point for `parameter`, summing to 1 (empty when there are no points).
  std::vector<float> Weights(Vector2 parameter) const;
  /// The same, written into `weights` (which keeps its storage).
  void Weights(Vector2 parameter, std::vector<float>& weights) const;
  bool IsValid() const;
  std::vector<BlendPoint> points;
  float fadeDuration = 0.25f;
};

}  // namespace engine
