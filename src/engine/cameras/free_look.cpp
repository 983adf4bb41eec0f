/*
 * Steers a virtual camera round its follow target with two axes fed by player input. On each
 * update the base class's UpdateCameraState first calls BeforeUpdate, which moves the axes, then
 * asks DesiredPosition for a point on the blended orbit, Aim for the rotation and AdvanceNoise for
 * the shake. Position and noise both take their mix from OrbitWeights, so the shake matches the
 * height the camera is at. The three child rigs found or made in OnAwake lend only their
 * CameraNoise; their own poses are not read here.
 */
#include "engine/cameras/free_look.h"

#include <cmath>

#include "engine/base/type_registry.h"
#include "engine/input/input_mapping.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

namespace {
const char* const kRigNames[FreeLook::kOrbitCount] = {"TopRig", "MiddleRig", "BottomRig"};
}

void AxisState::Describe(TypeBuilder<AxisState>& type) {
  type.Field("Value", &AxisState::Value)
      .Note(
          "The axis's value: X is the heading in degrees round the world's up axis; Y slides from the bottom "
          "orbit (0) through the middle (0.5) to the top (1).")
      .Field("SpeedMode", &AxisState::SpeedMode)
      .Note(
          "MaxSpeed moves the value by input times the max speed a second; InputValueGain moves it by input "
          "times the max speed each update.")
      .Field("MaxSpeed", &AxisState::MaxSpeed)
      .Note(
          "How fast input moves the value: units a second at full input (MaxSpeed mode) or units per unit of "
          "input (InputValueGain mode); 0 holds it.")
      .Field("InputAxisName", &AxisState::InputAxisName)
      .Note(
          "The input action read from the first input player each update; empty: the input value is fed by a "
          "controller.")
      .Field("InputAxisValue", &AxisState::InputAxisValue)
      .Note("The input this update, -1 to 1 for a stick; read from the named action when one is set.")
      .Field("InvertInput", &AxisState::InvertInput)
      .Note("Turns the input's sign round.")
      .Field("MinValue", &AxisState::MinValue)
      .Note("The lowest value.")
      .Field("MaxValue", &AxisState::MaxValue)
      .Note("The highest value.")
      .Field("Wrap", &AxisState::Wrap)
      .Note("Wraps the value round from the max back to the min; off, it is clamped between them.");
}

void AxisState::Update(World& world, float deltaTime) {
  if (!InputAxisName.empty()) {
    std::shared_ptr<ActionPlayer> player = world.Get<InputMapping>().GetPlayer(0);
    InputAxisValue = player ? player->GetAxis(InputAxisName) : 0.0f;
  }
  float input = InvertInput ? -InputAxisValue : InputAxisValue;
  float step = SpeedMode == SpeedModes::InputValueGain ? input * MaxSpeed : input * MaxSpeed * deltaTime;
  // A NaN or infinite step is dropped, because once added it would stay in Value for good.
  if (!std::isfinite(step)) return;
  Value += step;
  float range = MaxValue - MinValue;
  if (Wrap && range > 0) {
    // The inner fmod keeps the sign of its operand, so the range is added and the remainder taken
    // again to land in [0, range). From -180 to 180, 190 becomes -170 and -190 becomes 170; the
    // max itself becomes the min.
    Value = MinValue + std::fmod(std::fmod(Value - MinValue, range) + range, range);
  } else {
    // Also reached when Wrap is on but the range is zero or negative. The bounds are put in order
    // first, since std::clamp is undefined when the low one is above the high one.
    Value = std::clamp(Value, std::min(MinValue, MaxValue), std::max(MinValue, MaxValue));
  }
}

void FreeLook::Orbit::Describe(TypeBuilder<Orbit>& type) {
  type.Field("Height", &Orbit::Height)
      .Note("The orbit's height above the follow target, in metres.")
      .Field("Radius", &Orbit::Radius)
      .Note("The orbit's radius round the follow target, in metres.");
}

void FreeLook::Describe(TypeBuilder<FreeLook>& type) {
  using T = FreeLook;
  type.Base<VirtualCamera>()
      .Field("_xAxis", &T::_xAxis)
      .Note("The heading axis, in degrees round the world's up axis.")
      .Field("_yAxis", &T::_yAxis)
      .Note("The height axis: 0 the bottom orbit, 0.5 the middle, 1 the top.")
      .Field("_topOrbit", &T::_topOrbit)
      .Note("The orbit at Y 1.")
      .Field("_middleOrbit", &T::_middleOrbit)
      .Note("The orbit at Y 0.5.")
      .Field("_bottomOrbit", &T::_bottomOrbit)
      .Note("The orbit at Y 0.");
}

// A child that already has the rig's name is kept, along with any VirtualCamera and noise set up
// on it; only what is missing is made.
void FreeLook::OnAwake() {
  for (int i = 0; i < kOrbitCount; ++i) {
    Transform* child = GetTransform().Find(kRigNames[i]);
    SceneObject* object =
        child ? &child->GetSceneObject() : GetWorld().CreateSceneObject(kRigNames[i], &GetTransform());
    VirtualCamera* rig = object->GetComponent<VirtualCamera>();
    if (!rig) rig = object->AddComponent<VirtualCamera>();
    rig->SetRigPart(true);
    _rigs[static_cast<size_t>(i)] = rig;
  }
}

VirtualCamera* FreeLook::GetRig(int index) const {
  if (index < 0 || index >= kOrbitCount) return nullptr;
  return _rigs[static_cast<size_t>(index)].Get();
}

std::array<float, FreeLook::kOrbitCount> FreeLook::OrbitWeights() const {
  float t = math::Clamp01(_yAxis.Value);
  float top = std::max(0.0f, t * 2 - 1);
  float bottom = std::max(0.0f, 1 - t * 2);
  return {top, 1 - top - bottom, bottom};
}

// Only the follow target's position is used, so turning the target does not swing the camera. With
// the default orbits, heading 0 and Y 0.5 give an offset of (0, 2.5, -5).
Vector3 FreeLook::DesiredPosition() const {
  Transform* follow = _follow.Get();
  if (!follow) return GetTransform().GetPosition();
  std::array<float, kOrbitCount> w = OrbitWeights();
  float height = _topOrbit.Height * w[0] + _middleOrbit.Height * w[1] + _bottomOrbit.Height * w[2];
  float radius = _topOrbit.Radius * w[0] + _middleOrbit.Radius * w[1] + _bottomOrbit.Radius * w[2];
  Vector3 offset = math::AngleAxis(_xAxis.Value, math::kUp) * Vector3(0, height, -radius);
  return follow->GetPosition() + offset;
}

Quaternion FreeLook::Aim(Vector3 position) const {
  Transform* at = _lookAt ? _lookAt.Get() : _follow.Get();
  if (at) {
    Vector3 toTarget = at->GetPosition() - position;
    // Within 0.1 mm of the target there is no usable direction to look along, so the object's own
    // rotation is taken.
    if (math::SqrMagnitude(toTarget) > 1e-8f) return math::LookRotation(toTarget, math::kUp);
  }
  return GetTransform().GetRotation();
}

void FreeLook::BeforeUpdate(float deltaTime) {
  _xAxis.Update(GetWorld(), deltaTime);
  _yAxis.Update(GetWorld(), deltaTime);
}

void FreeLook::AdvanceNoise(float deltaTime, Vector3& position, Vector3& rotation) {
  std::array<float, kOrbitCount> w = OrbitWeights();
  for (size_t i = 0; i < kOrbitCount; ++i) {
    VirtualCamera* rig = _rigs[i].Get();
    CameraNoise* noise = rig ? rig->GetSceneObject().GetComponent<CameraNoise>() : nullptr;
    // A noise whose orbit has weight 0 is still advanced, so its phase runs on and it fades in
    // without a restart.
    if (!noise || !noise->IsActiveAndEnabled()) continue;
    // Advance adds to its arguments, so each rig starts from zero here and is weighted before it
    // joins the total.
    Vector3 p{0};
    Vector3 r{0};
    noise->Advance(deltaTime, p, r);
    position += p * w[i];
    rotation += r * w[i];
  }
}

}  // namespace engine
