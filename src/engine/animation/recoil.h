// Recoil: a kick that rises over the blend time and dies away over the recoil time, added to a
// full-body solver's effectors and to a chain of bones on top of the solved pose.
//
// Fire(magnitude) kicks every effector row by its offset (in this object's space, metres per
// unit of magnitude) and turns every bone row by its rotation (local Euler degrees per unit).
// Hit(bone, point, direction, magnitude) is the hit reaction: the listed bones from the struck
// one up its chain turn so that the point is pushed along the direction, by `_hitAngle` degrees
// per unit times the row's hit weight. The strength over time is `_curve` (recoil time scaled to
// 0..1; empty: a straight fall from 1 to 0) times the rise over `_blendTime`, in scaled seconds.
// Kicks add up; once all have died away the pose is the animated one again. Magnitudes that are
// not finite or not above 0 are ignored.
#pragma once

#include <vector>

#include "engine/animation/full_body_ik.h"
#include "engine/tweening/ease.h"

namespace engine {

class Recoil final : public IKSolver {
 public:
  struct EffectorOffset {
    static void Describe(TypeBuilder<EffectorOffset>& type);
    FullBodyIK::Limb effector = FullBodyIK::Limb::RightHand;
    Vector3 offset{0, 0, -0.1f};
  };
  struct BoneKick {
    static void Describe(TypeBuilder<BoneKick>& type);
    Ref<Transform> transform;
    Vector3 rotation{-10, 0, 0};
    float hitWeight = 1;
  };
  static void Describe(TypeBuilder<Recoil>& type);

  void Fire(float magnitude);
  void Hit(Transform* bone, Vector3 point, Vector3 direction, float magnitude);
  bool IsRecoiling() const { return !_kicks.empty(); }
  std::vector<EffectorOffset>& GetEffectorOffsets() { return _effectorOffsets; }
  std::vector<BoneKick>& GetBones() { return _bones; }
  void SetFullBody(FullBodyIK* solver) { _fullBody = Ref<FullBodyIK>(solver); }
  void SetTimes(float recoilTime, float blendTime);

  void Prepare(float deltaTime) override;

 private:
  struct Kick {
    float time = 0, magnitude = 0;
    Ref<Transform> bone;  // set for a hit
    Vector3 point{0}, direction{0};
  };
  void CollectBones(std::vector<Transform*>& bones) override;
  void Solve() override;
  float Strength(const Kick& kick) const;
  bool IsInChain(const Transform& bone, const Transform& struck) const;

  Ref<FullBodyIK> _fullBody;
  std::vector<EffectorOffset> _effectorOffsets;
  std::vector<BoneKick> _bones;
  float _recoilTime = 0.3f;
  float _blendTime = 0.05f;
  Curve _curve;
  float _hitAngle = 30;
  std::vector<Kick> _kicks;
};

}  // namespace engine
