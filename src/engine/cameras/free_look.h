// FreeLook: a virtual camera on three stacked orbits round its follow target (top, middle,
// bottom: a height above the target and a radius), steered by two axes: X is the heading in
// degrees round the world's up axis, Y slides from the bottom orbit (0) through the middle
// (0.5) to the top (1). It aims at its look-at target, else at the follow target.
//
// Each orbit has a part rig: a child object "TopRig", "MiddleRig" or "BottomRig" with its own
// VirtualCamera (made at creation when missing). Only the parts' CameraNoise is used: the noise
// of the two orbits nearest the Y value is blended by distance. Without a follow target the rig
// stays where its object is.
#pragma once

#include <array>
#include <string>

#include "engine/cameras/virtual_camera.h"

namespace engine {

class World;

/// One steering axis. With an input axis name it reads that action of the first input player
/// itself each update; a controller that feeds `InputAxisValue` clears the name.
struct AxisState {
  enum class SpeedModes : int32_t { MaxSpeed = 0, InputValueGain = 1 };
  static void Describe(TypeBuilder<AxisState>& type);

  /// MaxSpeed: value += input × MaxSpeed × seconds; InputValueGain: value += input × MaxSpeed.
  void Update(World& world, float deltaTime);

  float Value = 0;
  SpeedModes SpeedMode = SpeedModes::MaxSpeed;
  float MaxSpeed = 300;
  std::string InputAxisName;  // an action of the input mapping; empty for none
  float InputAxisValue = 0;
  bool InvertInput = false;
  float MinValue = -180;
  float MaxValue = 180;
  bool Wrap = true;  // else clamped
};

class FreeLook : public VirtualCamera {
 public:
  struct Orbit {
    static void Describe(TypeBuilder<Orbit>& type);
    float Height = 0;  // metres above the target
    float Radius = 0;  // metres
  };
  static constexpr int kOrbitCount = 3;

  static void Describe(TypeBuilder<FreeLook>& type);

  AxisState& GetXAxis() { return _xAxis; }
  AxisState& GetYAxis() { return _yAxis; }
  int GetOrbitCount() const { return kOrbitCount; }
  /// The part rig of orbit `index` (0 top, 1 middle, 2 bottom), or null out of range.
  VirtualCamera* GetRig(int index) const;

 private:
  void OnAwake() override;
  Vector3 DesiredPosition() const override;
  Quaternion Aim(Vector3 position) const override;
  void BeforeUpdate(float deltaTime) override;
  void AdvanceNoise(float deltaTime, Vector3& position, Vector3& rotation) override;
  std::array<float, kOrbitCount> OrbitWeights() const;

  AxisState _xAxis{0, AxisState::SpeedModes::MaxSpeed, 300, "Mouse X", 0, false, -180, 180, true};
  AxisState _yAxis{0.5f, AxisState::SpeedModes::MaxSpeed, 2, "Mouse Y", 0, true, 0, 1, false};
  Orbit _topOrbit{4.5f, 2.5f};
  Orbit _middleOrbit{2.5f, 5};
  Orbit _bottomOrbit{0.4f, 3};
  std::array<Ref<VirtualCamera>, kOrbitCount> _rigs;
};

}  // namespace engine
