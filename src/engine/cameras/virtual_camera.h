// VirtualCamera: a place the real camera can be driven from. It does not draw: each camera
// update it works out a pose (position, rotation, field of view) and the world's CameraBrain
// moves its Camera there, blending when the live virtual camera changes.
//
// With a follow target the camera sits at `_followOffset` in the target's own frame (so turning
// the target swings the camera round it), eased with `_damping` seconds; without one it stays
// where its object is. With a look-at target it aims at that, else it takes the follow target's
// rotation, else its object's. A look-at target that carries a CameraTargetGroup is framed: the
// camera backs off along its view until the group's sphere fits the field of view. A CameraNoise
// on the same object shakes the result. Targets are held weakly; a destroyed one counts as none.
#pragma once

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

template <class T>
class TypeBuilder;

struct CameraPose {
  Vector3 position{0};
  Quaternion rotation = math::Identity();
  float fieldOfView = 60;  // vertical, degrees
};

class VirtualCamera : public Component {
 public:
  static void Describe(TypeBuilder<VirtualCamera>& type);

  Transform* GetFollow() const { return _follow.Get(); }
  void SetFollow(Transform* target) { _follow = target; }
  Transform* GetLookAt() const { return _lookAt.Get(); }
  void SetLookAt(Transform* target) { _lookAt = target; }
  float GetFieldOfView() const { return _fieldOfView; }
  void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
  int GetPriority() const { return _priority; }
  void SetPriority(int priority) { _priority = priority; }
  void SetFollowOffset(Vector3 offset) { _followOffset = offset; }

  /// Works out the pose for this moment; the brain calls it once per camera update.
  void UpdateCameraState(float deltaTime);
  /// The pose of the last update, noise included (the object's own pose before the first).
  CameraPose GetState() const;
  /// Whether a rig drives this camera as one of its parts (the brain never makes it live).
  bool IsRigPart() const { return _rigPart; }
  void SetRigPart(bool part) { _rigPart = part; }

 protected:
  void OnOnEnable() override;
  void OnOnDisable() override;
  /// Runs first in each update (the free-look rig moves its axes).
  virtual void BeforeUpdate(float /*deltaTime*/) {}
  /// Where the camera stands before damping; the free-look rig orbits instead.
  virtual Vector3 DesiredPosition() const;
  /// The noise added to the pose: a position offset and an Euler rotation offset in degrees.
  virtual void AdvanceNoise(float deltaTime, Vector3& position, Vector3& rotation);
  /// The rotation from `position`: toward the look-at target, else the follow target's own.
  virtual Quaternion Aim(Vector3 position) const;
  Vector3 FrameGroup(Vector3 position) const;

  Ref<Transform> _follow;
  Ref<Transform> _lookAt;
  int _priority = 10;
  float _fieldOfView = 60;
  Vector3 _followOffset{0, 2, -6};  // metres in the follow target's frame
  float _damping = 0;               // seconds to close most of a gap; 0 follows at once

 private:
  CameraPose _raw;
  CameraPose _state;
  bool _hasState = false;
  bool _rigPart = false;
};

/// Shakes the virtual camera on its object with smooth noise. Gains scale the profile:
/// amplitude gain 0 is still, frequency gain 2 runs twice as fast (the phase is kept when it
/// changes, so a gain change never jumps).
class CameraNoise : public Component {
 public:
  static void Describe(TypeBuilder<CameraNoise>& type);

  float GetAmplitudeGain() const { return _amplitudeGain; }
  void SetAmplitudeGain(float gain) { _amplitudeGain = gain; }
  float GetFrequencyGain() const { return _frequencyGain; }
  void SetFrequencyGain(float gain) { _frequencyGain = gain; }

  /// Moves the noise on by `deltaTime` and returns its offsets now.
  void Advance(float deltaTime, Vector3& position, Vector3& rotation);

 private:
  float _amplitudeGain = 1;
  float _frequencyGain = 1;
  Vector3 _positionAmplitude{0};        // metres
  Vector3 _rotationAmplitude{1, 1, 0};  // degrees (pitch, yaw, roll)
  float _frequency = 1;                 // oscillations per second
  float _phase = 0;
};

}  // namespace engine
