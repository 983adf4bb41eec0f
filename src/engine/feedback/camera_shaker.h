// CameraShaker: shakes its object (a camera, or a rig above it) with decaying noise.
//
// It adds an offset to its local position after the late updates and takes the previous one off
// first, so whatever else moves the object keeps its say; the offset is zero when a shake ends
// or the component is disabled. Amplitude in metres, frequency in oscillations per second, times
// in seconds (unscaled unless `_useUnscaledTime` is off). A newer shake replaces a weaker one.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

template <class T>
class TypeBuilder;

class CameraShaker : public Component {
 public:
  static void Describe(TypeBuilder<CameraShaker>& type);
  /// Shakes every enabled shaker of the current world; returns how many.
  static int ShakeAll(float amplitude, float duration, float frequency);
  static void StopAll();

  void Shake(float amplitude, float duration, float frequency);
  void StopShake();
  bool IsShaking() const { return _remaining > 0; }
  Vector3 GetOffset() const { return _offset; }

 protected:
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnLateUpdate() override;

 private:
  void ApplyOffset(Vector3 offset);

  bool _useUnscaledTime = true;
  Vector3 _axes{1, 1, 0};  // local axes the shake moves along, as weights
  float _amplitude = 0;
  float _duration = 0;
  float _remaining = 0;
  float _frequency = 0;
  float _phase = 0;
  Vector3 _offset{0};
};

}  // namespace engine
