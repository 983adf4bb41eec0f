// FullBodyIK: effectors on a character's body, hands and feet, solved together.
//
// Each effector reaches for its target (`target` when set, else `position`; world space) by its
// position weight, and its end bone takes the target's rotation by its rotation weight. The body
// (the hips) moves by the body effector's position weight, and is then pulled toward limb
// effectors that lie out of their limb's reach, each by its `pull` (0 to 1) times its position
// weight, over a few passes, so that a planted foot (weight 1, pull 1) holds the hips back. Each
// limb is then solved as two bones that keep their lengths. `offset` (world space) is added to a
// target for this frame only: recoil puts it there and the solve clears it. The rows name the
// bones; the component owns none of them. A limb with a missing bone is left alone.
#pragma once

#include <array>

#include "engine/animation/ik_solver.h"

namespace engine {

struct IKEffector {
  static void Describe(TypeBuilder<IKEffector>& type);
  Ref<Transform> target;
  Vector3 position{0};
  Quaternion rotation = math::Identity();
  float positionWeight = 0;
  float rotationWeight = 0;
  float pull = 1;
  Vector3 offset{0};

  Vector3 GetTargetPosition() const;
};

/// The three bones of an arm or a leg and the way its middle joint bends (in the upper bone's
/// parent's space).
struct IKLimb {
  static void Describe(TypeBuilder<IKLimb>& type);
  Ref<Transform> upper, lower, end;
  Vector3 bendDirection{0, 0, 1};
};

class FullBodyIK final : public IKSolver {
 public:
  enum class Limb : uint8_t { LeftHand, RightHand, LeftFoot, RightFoot };
  static void Describe(TypeBuilder<FullBodyIK>& type);

  IKEffector& GetEffector(Limb limb) { return *Effectors()[static_cast<size_t>(limb)]; }
  IKEffector& GetBodyEffector() { return _bodyEffector; }
  IKLimb& GetLimb(Limb limb) { return *Limbs()[static_cast<size_t>(limb)]; }
  void SetBody(Transform* body) { _body = Ref<Transform>(body); }

 private:
  void CollectBones(std::vector<Transform*>& bones) override;
  void Solve() override;
  void MoveBody();
  static bool IsWhole(const IKLimb& limb) { return limb.upper && limb.lower && limb.end; }
  std::array<IKLimb*, 4> Limbs() { return {&_leftArm, &_rightArm, &_leftLeg, &_rightLeg}; }
  std::array<IKEffector*, 4> Effectors() { return {&_leftHand, &_rightHand, &_leftFoot, &_rightFoot}; }

  Ref<Transform> _body;
  IKEffector _bodyEffector;
  IKLimb _leftArm, _rightArm, _leftLeg, _rightLeg;
  IKEffector _leftHand, _rightHand, _leftFoot, _rightFoot;
  int _iterations = 4;
};

}  // namespace engine
