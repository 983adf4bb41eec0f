// RagdollRig: a ragdoll of powered muscles pinned to the pose that a skeleton plays.
//
// Each muscle is a scene object with a Rigidbody, its colliders, a RagdollMuscle naming its target
// bone and, except the first (the hips), a ConfigurableJoint to its parent muscle's body. The rig
// lists its muscles parents first and owns none of them. Before every 0.01 s physics substep it
// pulls each body toward its target (pin weight; at most 150 m/s² beyond gravity) and drives each
// joint's motors toward the target's angles (muscle weight × the muscle's strength in N·m; a limp
// joint keeps 1% as friction). After animation it maps the skeleton onto the bodies by the mapping
// weight. In a step in which another moving body strikes one of its bodies, the pins let go: the
// character hears of the hit only after the step, and pins would take the hit's momentum away
// before it can react. Kill makes it limp and unpinned for good; Freeze kills, then makes the
// bodies kinematic once they rest. A disconnected muscle (and those below it) leaves the rig's
// control.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/ragdoll_muscle.h"
#include "engine/animation/ragdoll_preset.h"
#include "engine/animation/skeleton.h"
#include "engine/base/delegate.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace engine {

template <class T>
class TypeBuilder;

class RagdollRig final : public Component {
 public:
  enum class Mode : uint8_t { Active, Kinematic, Disabled };
  enum class State : uint8_t { Alive, Dead, Frozen };
  static void Describe(TypeBuilder<RagdollRig>& type);

  int GetMuscleCount() const { return static_cast<int>(_muscles.size()); }
  RagdollMuscle* GetMuscle(int index) const { return _muscles.at(static_cast<size_t>(index)).Get(); }
  /// The muscle whose target bone has this name or path, else null.
  RagdollMuscle* FindMuscle(std::string_view bone) const;
  RagdollMuscle* GetHipsMuscle() const;
  Skeleton* GetSkeleton() const { return _skeleton.Get(); }

  float GetPinWeight() const { return _pinWeight; }
  void SetPinWeight(float weight) { _pinWeight = math::Clamp01(weight); }
  float GetMappingWeight() const { return _mappingWeight; }
  void SetMappingWeight(float weight) { _mappingWeight = math::Clamp01(weight); }
  float GetMuscleWeight() const { return _muscleWeight; }
  void SetMuscleWeight(float weight) { _muscleWeight = math::Clamp01(weight); }
  RagdollPreset* GetPreset() const { return _preset.Get(); }
  /// Overwrites the three weights and the muscles' own multipliers; null does nothing.
  void ApplyPreset(RagdollPreset* preset);

  Mode GetMode() const { return _mode; }
  /// Active bodies simulate; Kinematic ones follow the targets; Disabled ones are switched off.
  /// Not immediately: the switch lands with the next physics step. `done` runs once it has.
  void SetMode(Mode mode, bool immediately = true, Delegate<> done = {});
  bool IsSwitchingMode() const { return _switchingMode; }
  State GetState() const { return _state; }
  void Kill();
  void Freeze();
  /// Puts the skeleton back to the pose the animation last gave it (undoing the mapping).
  void FixMusclePositionsAndRotations();
  /// Puts every connected muscle on its bone's pose now, at rest: for a rig that comes back on
  /// after its character was carried elsewhere while it was off.
  void MoveMusclesToBones();
  /// Takes the muscle (and the muscles below it) out of the rig: Sever cuts its joint,
  /// Explode every joint below it too. Deactivate hides the muscles and their bones.
  void DisconnectMuscle(int index, RagdollMuscle::DisconnectMode mode, bool deactivate);
  void IgnoreCollisionWith(Collider& collider, bool ignore = true);
  /// The distance between the two ends of the muscle's joint, m (0 for the hips).
  float GetJointGap(int index) const;

  Event<> OnDeath;
  Event<> OnFreeze;

  // Called by the animation system, in this order, once a frame.
  void RestoreAnimatedPose();
  void ReadTargetsAndMap(float deltaTime);

 private:
  friend class RagdollMuscle;
  void OnAwake() override;
  void OnOnEnable() override;
  void OnOnDisable() override;
  void Setup();
  void Drive(float substep);
  void DriveMuscle(RagdollMuscle& muscle, float substep);
  void ReadTarget(RagdollMuscle& muscle, float deltaTime);
  void MapMuscle(RagdollMuscle& muscle);
  void ApplyMode();
  void CheckFreeze(float deltaTime);

  Ref<Skeleton> _skeleton;
  std::vector<Ref<RagdollMuscle>> _muscles;
  std::string _hipsBone = "Hips";
  float _pinWeight = 1, _mappingWeight = 0, _muscleWeight = 1;
  Mode _mode = Mode::Active;
  Ref<RagdollPreset> _preset;
  float _deadMuscleWeight = 0;
  float _deathFadeTime = 0.25f;  // seconds for the muscles to go limp
  float _freezeSpeed = 0.1f;     // m/s under which every body must stay for a second to freeze

  State _state = State::Alive;
  bool _setUp = false, _switchingMode = false, _freezing = false;
  bool _mapped = false;  // the bones show the bodies, not the animation
  bool _struck = false;  // a body of the rig was struck in this step: no pins
  Mode _appliedMode = Mode::Active;
  Delegate<> _modeDone;
  float _stillTime = 0;
  int _substepCallback = -1;
  std::vector<Vector3> _animatedPositions;
  std::vector<Quaternion> _animatedRotations;
};

}  // namespace engine
