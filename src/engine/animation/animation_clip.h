// AnimationClip: a keyframed clip read from the data folder (`animations/...`), owned by the
// world's assets and shared by every mixer that plays it.
//
// A clip has curves per bone path (relative to the skeleton's root): position keys [t, x, y, z]
// in local metres and rotation keys [t, x, y, z] in local Euler degrees (yaw y, pitch x, roll z),
// both interpolated smoothly (Catmull-Rom). Named events fire when playback passes their time.
// Keys out of time order or outside [0, length] are refused with an error that says where.
#pragma once

#include <string>
#include <vector>

#include "engine/base/data_asset.h"
#include "engine/base/math.h"

namespace engine {

template <class T>
class TypeBuilder;

struct BoneCurve {
  static void Describe(TypeBuilder<BoneCurve>& type);
  std::string bone;                // path under the skeleton's root, "Hips/Chest/Head"
  std::vector<Vector4> positions;  // [seconds, x, y, z]
  std::vector<Vector4> rotations;  // [seconds, pitch, yaw, roll] in degrees
};

struct ClipEvent {
  static void Describe(TypeBuilder<ClipEvent>& type);
  std::string name;
  float time = 0;  // seconds from the clip's start
};

class AnimationClip final : public DataAsset {
 public:
  static void Describe(TypeBuilder<AnimationClip>& type);

  float GetLength() const { return _length; }
  bool IsLooping() const { return _loop; }
  const std::vector<BoneCurve>& GetCurves() const { return _curves; }
  const std::vector<ClipEvent>& GetEvents() const { return _events; }
  /// The bone whose horizontal motion and yaw become root motion when the mixer extracts it.
  const std::string& GetRootBone() const { return _rootBone; }
  void SetRootBone(std::string bone) { _rootBone = std::move(bone); }

  /// The curve's local pose at `time` (wrapped for looping clips, clamped otherwise); a curve
  /// without keys of a kind leaves that part of `position` / `rotation` as given.
  void Sample(const BoneCurve& curve, float time, Vector3& position, Quaternion& rotation) const;
  /// The same at a time inside [0, length], not wrapped (the end of a loop is its last key).
  void SampleAt(const BoneCurve& curve, float localTime, Vector3& position, Quaternion& rotation) const;
  /// Wraps or clamps a playback time into [0, length].
  float LocalTime(float time) const;

  void OnAssetCreated() override;

  // For clips made in code.
  void Set(float length, bool loop, std::vector<BoneCurve> curves, std::vector<ClipEvent> events = {});

 private:
  Vector3 SampleKeys(const std::vector<Vector4>& keys, float time) const;

  float _length = 1;
  bool _loop = false;
  std::string _rootBone;
  std::vector<BoneCurve> _curves;
  std::vector<ClipEvent> _events;
};

}  // namespace engine
