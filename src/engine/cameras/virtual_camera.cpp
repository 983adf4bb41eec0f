/*
 * Works out a camera pose from a follow target, a look-at target and optional noise.
 * UpdateCameraState runs the steps in a fixed order: desired position, group framing, damping,
 * aim, then shake. Several of these steps are virtual, so a derived rig can replace them and keep
 * the order. The unshaken pose is carried from one update to the next, while a shaken copy is what
 * GetState hands out.
 */
#include "engine/cameras/virtual_camera.h"

#include <cmath>

#include "engine/base/type_registry.h"
#include "engine/cameras/camera_brain.h"
#include "engine/cameras/target_group.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

void VirtualCamera::Describe(TypeBuilder<VirtualCamera>& type) {
  using T = VirtualCamera;
  type.Base<Component>()
      .Field("_follow", &T::_follow)
      .Note(
          "The target the camera sits behind, at the follow offset in its frame; none: the camera stays "
          "where its object is.")
      .Field("_lookAt", &T::_lookAt)
      .Note(
          "The target the camera aims at (a target group is framed to fit); none: it takes the follow "
          "target's rotation, else its object's.")
      .Field("_priority", &T::_priority)
      .Note("Which enabled virtual camera is live: the highest wins, the one enabled last among equals.")
      .Field("_fieldOfView", &T::_fieldOfView)
      .Note("The vertical field of view in degrees that the Camera takes.")
      .Field("_followOffset", &T::_followOffset)
      .Note(
          "Where the camera sits in the follow target's own frame, in metres, so turning the target swings "
          "the camera round it.")
      .Field("_damping", &T::_damping)
      .Note(
          "Seconds the camera takes to close most of the gap to where it should be; 0 or less follows at "
          "once.");
}

void VirtualCamera::OnOnEnable() {
  GetWorld().Get<CameraSystem>().Add(this);
  // Forgets the old pose, so the first update after enabling jumps to the desired place instead of
  // easing in from a stale one.
  _hasState = false;
}

void VirtualCamera::OnOnDisable() {
  GetWorld().Get<CameraSystem>().Remove(this);
}

Vector3 VirtualCamera::DesiredPosition() const {
  if (Transform* follow = _follow.Get()) return follow->TransformPoint(_followOffset);
  return GetTransform().GetPosition();
}

Quaternion VirtualCamera::Aim(Vector3 position) const {
  if (Transform* lookAt = _lookAt.Get()) {
    Vector3 toTarget = lookAt->GetPosition() - position;
    // A target closer than 0.1 mm gives no direction, and the code goes on to the fallbacks below
    // as if there were none.
    if (math::SqrMagnitude(toTarget) > 1e-8f) return math::LookRotation(toTarget, math::kUp);
  }
  if (Transform* follow = _follow.Get()) return follow->GetRotation();
  return GetTransform().GetRotation();
}

// Only ever backs the camera away from the group, never nearer, and keeps the direction it is seen
// from.
Vector3 VirtualCamera::FrameGroup(Vector3 position) const {
  Transform* lookAt = _lookAt.Get();
  if (!lookAt) return position;
  const CameraTargetGroup* group = lookAt->GetSceneObject().GetComponent<CameraTargetGroup>();
  if (!group || group->GetRadius() <= 0) return position;
  Vector3 centre = lookAt->GetPosition();
  Vector3 away = position - centre;
  float distance = glm::length(away);
  if (distance < 1e-4f) return position;
  // The sphere fits when the eye is radius / sin(half the field of view) from its centre.
  float halfFov = std::max(1.0f, _fieldOfView) * 0.5f * math::kDegToRad;
  // With radius 2 and a field of view of 60 degrees, sin(30) is 0.5 and the distance needed is 4:
  // an eye 3 away is pushed out to 4, one 10 away stays. The floor of 1 degree above keeps the
  // divisor over zero.
  float needed = group->GetRadius() / std::sin(halfFov);
  return distance >= needed ? position : centre + away / distance * needed;
}

void VirtualCamera::AdvanceNoise(float deltaTime, Vector3& position, Vector3& rotation) {
  if (CameraNoise* noise = GetSceneObject().GetComponent<CameraNoise>())
    if (noise->IsActiveAndEnabled()) noise->Advance(deltaTime, position, rotation);
}

void VirtualCamera::UpdateCameraState(float deltaTime) {
  BeforeUpdate(deltaTime);
  Vector3 desired = FrameGroup(DesiredPosition());
  // Snaps on the first update, without damping, and without a follow target, where the camera
  // simply tracks its own object.
  if (!_hasState || _damping <= 0 || !_follow) {
    _raw.position = desired;
  } else {
    // Exponential easing closes the same share of a gap over the same time however it is cut into
    // frames. With damping 0.5, a step of 0.5 s closes 1 - 1/e, about 63%; a negative time closes
    // nothing.
    float t = 1 - std::exp(-std::max(0.0f, deltaTime) / _damping);
    _raw.position = math::Lerp(_raw.position, desired, t);
  }
  // Aimed from the damped position, not the desired one, so the target stays centred while the
  // camera lags behind.
  _raw.rotation = Aim(_raw.position);
  _raw.fieldOfView = _fieldOfView;
  _hasState = true;

  Vector3 shakePosition{0};
  Vector3 shakeRotation{0};
  AdvanceNoise(deltaTime, shakePosition, shakeRotation);
  // The shake goes on a copy; if it went into `_raw`, the next update would damp from a shaken
  // position. Both offsets apply in the camera's own axes.
  _state = _raw;
  _state.position += _raw.rotation * shakePosition;
  _state.rotation = _raw.rotation * math::Euler(shakeRotation);
}

CameraPose VirtualCamera::GetState() const {
  if (_hasState) return _state;
  return {GetTransform().GetPosition(), GetTransform().GetRotation(), _fieldOfView};
}

void CameraNoise::Describe(TypeBuilder<CameraNoise>& type) {
  using T = CameraNoise;
  type.Base<Component>()
      .Field("_amplitudeGain", &T::_amplitudeGain)
      .Note("Scales the shake's size; 0 is still.")
      .Field("_frequencyGain", &T::_frequencyGain)
      .Note("Scales the shake's speed: 2 runs twice as fast; the phase is kept when it changes.")
      .Field("_positionAmplitude", &T::_positionAmplitude)
      .Note("How far the shake moves the camera on each axis, in metres.")
      .Field("_rotationAmplitude", &T::_rotationAmplitude)
      .Note("How far the shake turns the camera, in degrees of pitch, yaw and roll.")
      .Field("_frequency", &T::_frequency)
      .Note("How fast the shake runs, in oscillations a second.")
      .Property("AmplitudeGain", &T::GetAmplitudeGain, &T::SetAmplitudeGain)
      .Note("The amplitude gain, as the field.")
      .Property("FrequencyGain", &T::GetFrequencyGain, &T::SetFrequencyGain)
      .Note("The frequency gain, as the field.");
}

void CameraNoise::Advance(float deltaTime, Vector3& position, Vector3& rotation) {
  // The phase counts oscillations and is summed step by step, so a new gain alters only the speed
  // from here on. Wrapping at 1000 keeps float precision and does not jump: the waves below have
  // then made 1000 and 2370 whole turns.
  _phase = std::fmod(_phase + std::max(0.0f, deltaTime) * _frequency * _frequencyGain, 1000.0f);
  // Two incommensurate waves per axis read as noise rather than as a swing.
  auto wave = [this](float offset) {
    float a = 2 * math::kPi * (_phase + offset);
    // The two shares add up to 1, so a wave stays within -1 to 1 and the amplitudes are true
    // limits at gain 1.
    return 0.65f * std::sin(a) + 0.35f * std::sin(2.37f * a + 1.3f);
  };
  // Different offsets start each axis at another point of the wave, so the axes do not move in
  // step.
  Vector3 n{wave(0.0f), wave(0.31f), wave(0.67f)};
  Vector3 r{wave(0.13f), wave(0.52f), wave(0.89f)};
  position += _positionAmplitude * n * _amplitudeGain;
  rotation += _rotationAmplitude * r * _amplitudeGain;
}

}  // namespace engine
