// The world's time scale, set only through requests.
//
// TimeScaleRequests (one per world, World::Get) keeps a stack of requests; the most recent live
// one decides the target scale, and with none the target is the normal scale (1). A request holds
// until it is removed or replaced, or for its duration in unscaled seconds. The engine's time
// scale moves to the target at once, or eased by a lerp speed (the fraction of the gap closed per
// unscaled second; 0 or less: at once), each frame at its end, so the next frame runs at it.
// Every change of target raises OnTimeScaleChanged with the new target scale.
#pragma once

#include <vector>

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace engine {

template <class T>
class TypeBuilder;

class TimeScaleRequests {
 public:
  TimeScaleRequests();

  /// A request on top of the others; returns its handle for Remove. `duration` 0 or less: until
  /// removed. `lerpSpeed` eases toward it, and back when it ends.
  int Push(float scale, float duration = 0, float lerpSpeed = 0);
  void Remove(int handle);
  /// Whether that request still holds.
  bool Contains(int handle) const;
  /// Drops every request and holds `scale` until the next request.
  void Set(float scale, float lerpSpeed = 0);
  /// Drops every request: back to the normal scale.
  void Reset(float lerpSpeed = 0);

  float GetTargetScale() const { return _target; }
  /// Moves the time scale by one frame of `unscaledDeltaTime` seconds (the frame loop calls it).
  void Update(float unscaledDeltaTime);

  Event<float> OnTimeScaleChanged;

 private:
  struct Request {
    int handle;
    float scale;
    float remaining;  // unscaled seconds; infinity: until removed
    float lerpSpeed;
  };
  void Retarget(float lerpSpeed);

  std::vector<Request> _requests;
  int _nextHandle = 1;
  float _normal = 1;
  float _target = 1;
  float _lerpSpeed = 0;
};

/// The time manager placed in a scene: time-scale requests from data and the physics step.
class TimeManager : public Component {
 public:
  static void Describe(TypeBuilder<TimeManager>& type);
  /// The first enabled manager of the current world, or null.
  static TimeManager* GetInstance();

  void SetTimeScale(float scale);
  void SetTimeScaleEased(float scale, float lerpSpeed);
  void ResetTimeScale();
  /// The physics step the manager works from, in seconds; applied to the world at once.
  void UpdateInitialFixedDeltaTime(float newValue);
  float GetInitialFixedDeltaTime() const { return _initialFixedDeltaTime; }

 protected:
  void OnAwake() override;
  void OnOnEnable() override;
  void OnOnDisable() override;

 private:
  float _initialFixedDeltaTime = 0;  // seconds; 0: the world's step when the manager wakes
};

}  // namespace engine
