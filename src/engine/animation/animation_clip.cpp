/*
 * Validates a keyframed clip and turns a playback time into one bone's local pose. Set stores new
 * data and finishes with the checks in OnAssetCreated. Sample wraps or clamps the time through
 * LocalTime and passes it to SampleAt, which skips empty key lists and lets SampleKeys interpolate
 * the rest. Sampling leans on those checks: a positive length keeps the wrap defined, and ordered
 * keys let the search stop at the right span. No cursor is kept between calls, so several states
 * can sample one clip at different times.
 */
#include "engine/animation/animation_clip.h"

#include <cmath>

#include "engine/base/errors.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"

namespace engine {

void BoneCurve::Describe(TypeBuilder<BoneCurve>& type) {
  type.Field("bone", &BoneCurve::bone)
      .Note("The bone's path under the skeleton's root, such as Hips/Chest/Head.")
      .Field("positions", &BoneCurve::positions)
      .Note(
          "Position keys [seconds, x, y, z] in local metres, in time order within the clip's length; empty "
          "leaves the position as posed.")
      .Field("rotations", &BoneCurve::rotations)
      .Note(
          "Rotation keys [seconds, pitch, yaw, roll] in local Euler degrees, in time order within the clip's "
          "length; empty leaves the rotation as posed.");
}

void ClipEvent::Describe(TypeBuilder<ClipEvent>& type) {
  type.Field("name", &ClipEvent::name)
      .Note("The name raised through the mixer's animation event when playback passes it.")
      .Field("time", &ClipEvent::time)
      .Note("When the event fires, in seconds from the clip's start, 0 to the clip's length.");
}

void AnimationClip::Describe(TypeBuilder<AnimationClip>& type) {
  type.Base<DataAsset>()
      .Field("_length", &AnimationClip::_length)
      .Note("The clip's length in seconds; must be above 0.")
      .Field("_loop", &AnimationClip::_loop)
      .Note("Wraps playback at the end; otherwise the clip holds its last pose.")
      .Field("_rootBone", &AnimationClip::_rootBone)
      .Note(
          "The bone whose horizontal motion and yaw become root motion when the mixer applies it; empty: "
          "none.")
      .Field("_curves", &AnimationClip::_curves)
      .Note("The clip's curves, one per animated bone.")
      .Field("_events", &AnimationClip::_events)
      .Note("Named events along the clip.");
}

// Leaves `_rootBone` as it was. States already bound to the clip hold indices into `_curves`, so
// replace the curves before the clip is played.
void AnimationClip::Set(float length, bool loop, std::vector<BoneCurve> curves,
                        std::vector<ClipEvent> events) {
  _length = length;
  _loop = loop;
  _curves = std::move(curves);
  _events = std::move(events);
  OnAssetCreated();
}

void AnimationClip::OnAssetCreated() {
  std::string where = GetAssetPath().empty() ? std::string("clip") : GetAssetPath();
  // Written as a negation so that NaN is refused too; infinity passes the first test and needs the
  // second.
  if (!(_length > 0) || !std::isfinite(_length))
    throw DataError(where + ": _length must be a positive number of seconds");
  auto check = [&](const std::vector<Vector4>& keys, const std::string& what) {
    for (size_t i = 0; i < keys.size(); ++i) {
      // Equal times are accepted, so two keys at one time can make a sudden jump.
      bool ordered = i == 0 || keys[i].x >= keys[i - 1].x;
      // The small allowance admits rounding at the end: with length 1, a key at 1.00005 passes and
      // one at 1.001 is refused.
      if (!ordered || keys[i].x < 0 || keys[i].x > _length + 1e-4f)
        throw DataError(where + ": " + what + " key " + std::to_string(i) + " at " +
                        std::to_string(keys[i].x) + " s is out of order or outside the clip");
    }
  };
  for (size_t c = 0; c < _curves.size(); ++c) {
    std::string name = "_curves/" + std::to_string(c) + " (" + _curves[c].bone + ")";
    check(_curves[c].positions, name + " positions");
    check(_curves[c].rotations, name + " rotations");
  }
  for (const ClipEvent& event : _events)
    if (event.time < 0 || event.time > _length + 1e-4f)
      throw DataError(where + ": event \"" + event.name + "\" lies outside the clip");
}

float AnimationClip::LocalTime(float time) const {
  if (_loop) {
    // fmod keeps the sign of the time, so backward playback needs the shift: with length 2, -0.5
    // becomes 1.5. A time of exactly 2 becomes 0.
    float t = std::fmod(time, _length);
    return t < 0 ? t + _length : t;
  }
  return std::clamp(time, 0.0f, _length);
}

// Needs at least one key, which SampleAt ensures. Times before the first key or after the last
// hold that key's value, in looping clips too.
Vector3 AnimationClip::SampleKeys(const std::vector<Vector4>& keys, float time) const {
  auto value = [](const Vector4& k) { return Vector3(k.y, k.z, k.w); };
  size_t n = keys.size();
  if (n == 1 || time <= keys.front().x) return value(keys.front());
  if (time >= keys.back().x) return value(keys.back());
  size_t i = 0;
  while (i + 2 < n && keys[i + 1].x <= time) ++i;
  float span = keys[i + 1].x - keys[i].x;
  // Keys that almost coincide take the later value instead of dividing by a tiny span.
  float u = span > 1e-6f ? (time - keys[i].x) / span : 1.0f;
  Vector3 p1 = value(keys[i]), p2 = value(keys[i + 1]);
  // A looping clip's ends meet, so its neighbours wrap; a one-shot clip holds its ends still.
  Vector3 p0 = i > 0 ? value(keys[i - 1]) : (_loop && n > 2 ? value(keys[n - 2]) : p1);
  // In a looping clip the last key is taken to repeat the first, so the wrap skips it: with keys
  // at 0, 1, 2 and 3 s, time 0.5 uses keys[2] as p0, and time 2.5 uses keys[1] as p3.
  Vector3 p3 = i + 2 < n ? value(keys[i + 2]) : (_loop && n > 2 ? value(keys[1]) : p2);
  float u2 = u * u, u3 = u2 * u;
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
}

void AnimationClip::Sample(const BoneCurve& curve, float time, Vector3& position,
                           Quaternion& rotation) const {
  SampleAt(curve, LocalTime(time), position, rotation);
}

void AnimationClip::SampleAt(const BoneCurve& curve, float localTime, Vector3& position,
                             Quaternion& rotation) const {
  float t = std::clamp(localTime, 0.0f, _length);
  if (!curve.positions.empty()) position = SampleKeys(curve.positions, t);
  // Angles are interpolated as plain numbers before conversion: keys of 350 and 370 degrees turn
  // by 20, while 350 and 10 turn back through 340.
  if (!curve.rotations.empty()) rotation = math::Euler(SampleKeys(curve.rotations, t));
}

}  // namespace engine
