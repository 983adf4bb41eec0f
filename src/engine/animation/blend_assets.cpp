/*
 * Turns two kinds of authored data into numbers a mixer can use: a per-bone mask from a list of
 * bone paths, and per-clip weights from a point on a plane. Both calculations are const and keep
 * nothing between calls. The mask comes out in skeleton bone order and the blend weights in the
 * order of the points, so a caller matches results to bones or clips by index.
 */
#include "engine/animation/blend_assets.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/skeleton.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"

namespace engine {

void AvatarMask::Describe(TypeBuilder<AvatarMask>& type) {
  type.Base<DataAsset>()
      .Field("_bones", &AvatarMask::bones)
      .Note("The bone paths the layer acts on, each with everything below it.");
}

std::vector<float> AvatarMask::WeightsFor(const Skeleton& skeleton) const {
  std::vector<float> weights(static_cast<size_t>(skeleton.GetBoneCount()), 0.0f);
  for (int b = 0; b < skeleton.GetBoneCount(); ++b) {
    const std::string& path = skeleton.GetBonePath(b);
    // The slash test keeps a root from matching a sibling that merely starts with the same
    // letters: "Hips/Leg" takes in "Hips/Leg/Foot" but not "Hips/LegTwist". With no roots every
    // weight stays 0.
    for (const std::string& root : bones)
      if (path == root ||
          (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/'))
        weights[static_cast<size_t>(b)] = 1;
  }
  return weights;
}

void BlendPoint::Describe(TypeBuilder<BlendPoint>& type) {
  type.Field("clip", &BlendPoint::clip)
      .Note("The clip played at this point.")
      .Field("position", &BlendPoint::position)
      .Note("The point's place on the blend plane (x sideways, y forward, say).");
}

void MixerTransition2D::Describe(TypeBuilder<MixerTransition2D>& type) {
  type.Base<DataAsset>()
      .Field("_points", &MixerTransition2D::points)
      .Note("The clips placed on the plane; a parameter on a point plays that clip alone.")
      .Field("_fadeDuration", &MixerTransition2D::fadeDuration)
      .Note("The cross-fade in seconds used when the blend space starts playing.");
}

// A blend space with no points, or with a single missing clip, counts as invalid. Weights makes no
// such check and gives a point its share whether or not it has a clip.
bool MixerTransition2D::IsValid() const {
  if (points.empty()) return false;
  for (const BlendPoint& point : points)
    if (!point.clip) return false;
  return true;
}

std::vector<float> MixerTransition2D::Weights(Vector2 parameter) const {
  std::vector<float> weights;
  Weights(parameter, weights);
  return weights;
}

void MixerTransition2D::Weights(Vector2 parameter, std::vector<float>& weights) const {
  size_t n = points.size();
  weights.assign(n, 0.0f);
  if (n == 0) return;
  float total = 0;
  // Each point starts at 1 and keeps the lowest value any other point allows it, falling linearly
  // to 0 at that other point. With points at y 0 and y 2 and the parameter at y 0.5, the first
  // gets 1 - 1/4 = 0.75 and the second 1 - 3/4 = 0.25.
  for (size_t i = 0; i < n; ++i) {
    float w = 1;
    Vector2 toParameter = parameter - points[i].position;
    for (size_t j = 0; j < n && w > 0; ++j) {
      if (j == i) continue;
      Vector2 edge = points[j].position - points[i].position;
      float length2 = glm::dot(edge, edge);
      // Coincident points would divide by zero, so they ignore each other and end up with equal
      // weights.
      if (length2 < 1e-8f) continue;
      w = std::min(w, 1.0f - glm::dot(toParameter, edge) / length2);
    }
    weights[i] = std::max(w, 0.0f);
    total += weights[i];
  }
  // With nothing to normalize, the nearest point takes the full weight; the first one listed wins
  // a tie.
  if (total <= 1e-6f) {
    weights.assign(n, 0.0f);
    size_t nearest = 0;
    for (size_t i = 1; i < n; ++i)
      if (glm::length(parameter - points[i].position) < glm::length(parameter - points[nearest].position))
        nearest = i;
    weights[nearest] = 1;
    return;
  }
  for (float& w : weights) w /= total;
}

}  // namespace engine
