// IKSolver: the base of the inverse-kinematics components, which bend an animated pose after the
// mixer and before the ragdoll mapping, in FramePhase::Animate.
//
// A solver moves only the bones it lists (it owns none of them). Each frame the animation system
// first puts back the pose a solver found before its last solve (when nothing else has moved those
// bones since), then lets the mixers animate, then runs the solvers in the order they were enabled.
// A solve is blended with the animated pose by `Weight` (0 to 1): at 0 it leaves the pose untouched.
// Before any solver runs, every solver's Prepare advances its own time (recoil, fades).
#pragma once

#include <vector>

#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace engine {

template <class T>
class TypeBuilder;
class Transform;

class IKSolver : public Component {
 public:
  static void Describe(TypeBuilder<IKSolver>& type);

  /// The blend of the solve with the animated pose, 0 to 1 (the aim and look-at position weight).
  float GetWeight() const { return _weight; }
  void SetWeight(float weight) { _weight = math::Clamp01(weight); }

  // Called by the animation system once a frame, in this order.
  virtual void Prepare(float deltaTime) { (void)deltaTime; }
  void RestorePose();
  /// Solves (when the weight is above 0), then raises OnPostUpdate.
  void Run();

  /// Raised after every update of the solver, solved or not.
  Event<> OnPostUpdate;

 protected:
  /// Appends every bone the solve may move, parents before children.
  virtual void CollectBones(std::vector<Transform*>& bones) = 0;
  /// Solves at full weight, moving the collected bones.
  virtual void Solve() = 0;
  void OnOnEnable() override;
  void OnOnDisable() override;
  /// False, and an error told once until the target is good again, for a point that is not finite.
  bool IsFiniteTarget(Vector3 point);

  float _weight = 1;

 private:
  void Update();
  bool IsPoseFinite();

  std::vector<Transform*> _scratch;
  bool _reportedNonFinite = false, _faultThisSolve = false;
  std::vector<Ref<Transform>> _bones;
  std::vector<Vector3> _animatedPositions, _writtenPositions;
  std::vector<Quaternion> _animatedRotations, _writtenRotations;
};

/// A point to reach, from a target transform when one is set, else from a position (world space).
Vector3 TargetPoint(const Ref<Transform>& target, Vector3 position);

/// Turns `bone` in world space by the part `weight` of `rotation`.
void RotateBy(Transform& bone, Quaternion rotation, float weight = 1);

/// Rotates `direction` toward `desired` by at most `maxDegrees`.
Vector3 ClampDirection(Vector3 direction, Vector3 desired, float maxDegrees);

}  // namespace engine
