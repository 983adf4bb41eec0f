/*
 * Moves the body first and then bends each limb to its effector, because the limb roots travel
 * with the body and a limb solved earlier would be dragged off its goal. Solve drives the whole
 * pass: it checks the targets, notes where the limb ends were animated, calls MoveBody, and solves
 * the limbs one by one with SolveLimb. Limbs and effectors are paired by index, so the arrays from
 * Limbs() and Effectors() must keep the same order, which is also that of the Limb enum. The base
 * class saves, blends and restores the bones around all this.
 */
#include "engine/animation/full_body_ik.h"

#include "engine/animation/limb_ik.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

void IKEffector::Describe(TypeBuilder<IKEffector>& type) {
  type.Field("target", &IKEffector::target)
      .Note("The transform this effector reaches for; when set it wins over the position and rotation.")
      .Field("position", &IKEffector::position)
      .Note("The point in world space the effector reaches for while no target is set.")
      .Field("rotation", &IKEffector::rotation)
      .Note("The world rotation the end bone takes while no target is set.")
      .Field("positionWeight", &IKEffector::positionWeight)
      .Note("How far the effector moves to its target, 0 to 1; 0 leaves it where it was animated.")
      .Field("rotationWeight", &IKEffector::rotationWeight)
      .Note("How far the end bone turns to the target's rotation, 0 to 1; 0 keeps its animated rotation.")
      .Field("pull", &IKEffector::pull)
      .Note(
          "How strongly a limb effector out of its limb's reach pulls the body toward it, 0 to 1, times its "
          "position weight; 0 never pulls.");
}

// The offset is added whether the point comes from the transform or from the fixed position, so a
// one-frame push works the same for both.
Vector3 IKEffector::GetTargetPosition() const {
  return TargetPoint(target, position) + offset;
}

void IKLimb::Describe(TypeBuilder<IKLimb>& type) {
  type.Field("upper", &IKLimb::upper)
      .Note("The limb's upper bone; a limb with a missing bone is left alone.")
      .Field("lower", &IKLimb::lower)
      .Note("The limb's middle bone; a limb with a missing bone is left alone.")
      .Field("end", &IKLimb::end)
      .Note("The limb's end bone, moved by its effector; a limb with a missing bone is left alone.")
      .Field("bendDirection", &IKLimb::bendDirection)
      .Note("The direction the middle joint bends toward, in the upper bone's parent's space.");
}

void FullBodyIK::Describe(TypeBuilder<FullBodyIK>& type) {
  type.Base<IKSolver>()
      .Field("_body", &FullBodyIK::_body)
      .Note("The body bone (the hips) that the body effector moves and limb effectors pull.")
      .Field("_bodyEffector", &FullBodyIK::_bodyEffector)
      .Note("The effector that moves the body by its position weight.")
      .Field("_leftArm", &FullBodyIK::_leftArm)
      .Note("The bones of the left arm.")
      .Field("_rightArm", &FullBodyIK::_rightArm)
      .Note("The bones of the right arm.")
      .Field("_leftLeg", &FullBodyIK::_leftLeg)
      .Note("The bones of the left leg.")
      .Field("_rightLeg", &FullBodyIK::_rightLeg)
      .Note("The bones of the right leg.")
      .Field("_leftHandEffector", &FullBodyIK::_leftHand)
      .Note("The effector of the left hand.")
      .Field("_rightHandEffector", &FullBodyIK::_rightHand)
      .Note("The effector of the right hand.")
      .Field("_leftFootEffector", &FullBodyIK::_leftFoot)
      .Note("The effector of the left foot; weight 1 and pull 1 plant it and hold the hips back.")
      .Field("_rightFootEffector", &FullBodyIK::_rightFoot)
      .Note("The effector of the right foot; weight 1 and pull 1 plant it and hold the hips back.")
      .Field("_iterations", &FullBodyIK::_iterations)
      .Note("How many passes pull the body toward out-of-reach effectors; 0 or less makes one.");
}

// Every bone that Solve may write has to be listed here, since the base class saves, blends and
// puts back only these. The whole-limb test is the same one Solve uses, so a limb that is skipped
// there is not recorded either.
void FullBodyIK::CollectBones(std::vector<Transform*>& bones) {
  if (_body) bones.push_back(_body.Get());
  for (IKLimb* limb : Limbs())
    if (IsWhole(*limb)) {
      bones.push_back(limb->upper.Get());
      bones.push_back(limb->lower.Get());
      bones.push_back(limb->end.Get());
    }
}

void FullBodyIK::Solve() {
  std::array<IKLimb*, 4> limbs = Limbs();
  std::array<IKEffector*, 4> effectors = Effectors();
  // One bad target stops the whole solve before any bone has moved, even if its effector has
  // weight 0. The checks stop at the first bad one.
  bool finite = IsFiniteTarget(_bodyEffector.GetTargetPosition());
  for (IKEffector* effector : effectors) finite = finite && IsFiniteTarget(effector->GetTargetPosition());
  if (!finite) return;
  // Ends as animated, before the hips move: what an effector of weight 0 keeps relative to the body.
  std::array<Vector3, 4> ends{};
  for (size_t i = 0; i < 4; ++i)
    if (IsWhole(*limbs[i])) ends[i] = limbs[i]->end->GetPosition();
  // Without a body bone both values are zero, so the limbs are still solved from where they were
  // animated.
  Vector3 bodyStart = _body ? _body->GetPosition() : Vector3(0);
  MoveBody();
  Vector3 bodyMove = _body ? _body->GetPosition() - bodyStart : Vector3(0);
  for (size_t i = 0; i < 4; ++i) {
    IKLimb& limb = *limbs[i];
    IKEffector& effector = *effectors[i];
    if (!IsWhole(limb)) continue;
    // Blending starts from the animated end shifted by the body's move, so a partial weight is
    // measured from where the body carried the limb. With the end animated at height 0, the body
    // lowered by 0.2 and the target at height 0, a weight of 0.5 gives a goal at height -0.1.
    Vector3 carried = ends[i] + bodyMove;
    if (effector.positionWeight > 0) {
      Vector3 goal =
          math::Lerp(carried, effector.GetTargetPosition(), math::Clamp01(effector.positionWeight));
      // The bend direction is stored in the parent's space so that it turns with the character; an
      // upper bone without a parent takes it as a world direction.
      Transform* parent = limb.upper->GetParent();
      Vector3 bend = parent ? parent->TransformDirection(limb.bendDirection) : limb.bendDirection;
      SolveLimb(*limb.upper, *limb.lower, *limb.end, goal, bend);
    }
    // This comes after SolveLimb, which leaves the end's world rotation as it found it, so the
    // blend starts from that rotation and not from one the bending has twisted. It also runs when
    // the position weight is 0.
    if (effector.rotationWeight > 0) {
      Quaternion goal = effector.target ? effector.target->GetRotation() : effector.rotation;
      limb.end->SetRotation(
          math::Slerp(limb.end->GetRotation(), goal, math::Clamp01(effector.rotationWeight)));
    }
  }
  // An offset lasts for one completed solve, so whoever wants a lasting push must set it again
  // each frame.
  _bodyEffector.offset = Vector3(0);
  for (IKEffector* effector : effectors) effector->offset = Vector3(0);
}

// Works out the body's whole translation in numbers and writes the bone once at the end. The body
// is never turned here, so each limb root is taken to keep its starting distance from the body
// while the offset changes.
void FullBodyIK::MoveBody() {
  if (!_body) return;
  Vector3 offset(0);
  if (_bodyEffector.positionWeight > 0)
    offset = (_bodyEffector.GetTargetPosition() - _body->GetPosition()) *
             math::Clamp01(_bodyEffector.positionWeight);
  Vector3 start = _body->GetPosition();
  std::array<IKLimb*, 4> limbs = Limbs();
  std::array<IKEffector*, 4> effectors = Effectors();
  std::array<Vector3, 4> roots{};
  std::array<float, 4> reach{};
  for (size_t i = 0; i < 4; ++i) {
    IKLimb& limb = *limbs[i];
    if (!IsWhole(limb)) continue;
    roots[i] = limb.upper->GetPosition() - start;
    // Reach is the length of the limb when straight, measured from the current pose, so scaled or
    // animated bone lengths are taken into account.
    reach[i] = glm::length(limb.lower->GetPosition() - limb.upper->GetPosition()) +
               glm::length(limb.end->GetPosition() - limb.lower->GetPosition());
  }
  // Each pass pulls the hips toward every effector still out of reach, so limbs pulling apart settle.
  for (int pass = 0; pass < std::max(1, _iterations); ++pass)
    for (size_t i = 0; i < 4; ++i) {
      IKEffector& effector = *effectors[i];
      float strength = math::Clamp01(effector.pull) * math::Clamp01(effector.positionWeight);
      if (!IsWhole(*limbs[i]) || strength <= 0) continue;
      Vector3 toTarget = effector.GetTargetPosition() - (start + offset + roots[i]);
      float excess = glm::length(toTarget) - reach[i];
      if (excess > 0) offset += math::Normalized(toTarget) * (excess * strength);
    }
  _body->SetPosition(start + offset);
}

}  // namespace engine
