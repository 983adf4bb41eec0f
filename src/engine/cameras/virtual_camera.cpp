#include "engine/cameras/virtual_camera.h"

#include <cmath>

#include "engine/base/serde.h"
#include "engine/cameras/camera_brain.h"
#include "engine/cameras/target_group.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

void VirtualCamera::Describe(TypeBuilder<VirtualCamera>& type) {
  using T = VirtualCamera;
  type.Base<Component>()
      .Field("_follow", &T::_follow)
      .Field("_lookAt", &T::_lookAt)
      .Field("_priority", &T::_priority)
      .Field("_fieldOfView", &T::_fieldOfView)
      .Field("_followOffset", &T::_followOffset)
      .Field("_damping", &T::_damping);
}

void VirtualCamera::OnOnEnable() {
  GetWorld().Get<CameraSystem>().Add(this);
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
    if (math::SqrMagnitude(toTarget) > 1e-8f) return math::LookRotation(toTarget, math::kUp);
  }
  if (Transform* follow = _follow.Get()) return follow->GetRotation();
  return GetTransform().GetRotation();
}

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
  if (!_hasState || _damping <= 0 || !_follow) {
    _raw.position = desired;
  } else {
    float t = 1 - std::exp(-std::max(0.0f, deltaTime) / _damping);
    _raw.position = math::Lerp(_raw.position, desired, t);
  }
  _raw.rotation = Aim(_raw.position);
  _raw.fieldOfView = _fieldOfView;
  _hasState = true;

  Vector3 shakePosition{0};
  Vector3 shakeRotation{0};
  AdvanceNoise(deltaTime, shakePosition, shakeRotation);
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
      .Field("_frequencyGain", &T::_frequencyGain)
      .Field("_positionAmplitude", &T::_positionAmplitude)
      .Field("_rotationAmplitude", &T::_rotationAmplitude)
      .Field("_frequency", &T::_frequency)
      .Property("AmplitudeGain", &T::GetAmplitudeGain, &T::SetAmplitudeGain)
      .Property("FrequencyGain", &T::GetFrequencyGain, &T::SetFrequencyGain);
}

void CameraNoise::Advance(float deltaTime, Vector3& position, Vector3& rotation) {
  _phase = std::fmod(_phase + std::max(0.0f, deltaTime) * _frequency * _frequencyGain, 1000.0f);
  // Two incommensurate waves per axis read as noise rather than as a swing.
  auto wave = [this](float offset) {
    float a = 2 * math::kPi * (_phase + offset);
    return 0.65f * std::sin(a) + 0.35f * std::sin(2.37f * a + 1.3f);
  };
  Vector3 n{wave(0.0f), wave(0.31f), wave(0.67f)};
  Vector3 r{wave(0.13f), wave(0.52f), wave(0.89f)};
  position += _positionAmplitude * n * _amplitudeGain;
  rotation += _rotationAmplitude * r * _amplitudeGain;
}

}  // namespace engine
