/*
 * Turns a stack of time-scale requests into the world's time scale. Push, Remove, Set and Reset
 * change the stack and then call Retarget, which picks the new target; Update runs at the end of
 * the frame, expires timed requests and eases the scale. TimeManager adds no scale state of its
 * own: it forwards to the world's TimeScaleRequests and looks after the physics step.
 */
#include "engine/feedback/time_scale.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/type_registry.h"
#include "engine/scene/world.h"

namespace engine {

// The system captures this, so the object must stay at its address while the world runs it.
// Unscaled time is passed because scaled time would stand still at scale 0, and a timed pause
// would not end.
TimeScaleRequests::TimeScaleRequests() {
  World& world = World::Current();
  world.AddSystem(FramePhase::EndOfFrame,
                  [this, &world] { Update(static_cast<float>(world.Time().unscaledDeltaTime)); });
}

int TimeScaleRequests::Push(float scale, float duration, float lerpSpeed) {
  // Infinity less a frame's time is still infinity, so Update needs no special case for open-ended
  // requests.
  float remaining = duration > 0 ? duration : std::numeric_limits<float>::infinity();
  _requests.push_back({_nextHandle, std::max(0.0f, scale), remaining, lerpSpeed});
  Retarget(lerpSpeed);
  return _nextHandle++;
}

// An unknown handle is ignored, so a caller may remove a request that has already run out or been
// dropped by Set or Reset.
void TimeScaleRequests::Remove(int handle) {
  auto found = std::find_if(_requests.begin(), _requests.end(),
                            [handle](const Request& r) { return r.handle == handle; });
  if (found == _requests.end()) return;
  float lerpSpeed = found->lerpSpeed;
  _requests.erase(found);
  Retarget(lerpSpeed);
}

bool TimeScaleRequests::Contains(int handle) const {
  return std::any_of(_requests.begin(), _requests.end(),
                     [handle](const Request& r) { return r.handle == handle; });
}

// The scale is held by an ordinary open-ended request, so a later timed Push covers it and it
// returns when that one ends. Handles given out earlier no longer match anything.
void TimeScaleRequests::Set(float scale, float lerpSpeed) {
  _requests.clear();
  Push(scale, 0, lerpSpeed);
}

void TimeScaleRequests::Reset(float lerpSpeed) {
  _requests.clear();
  Retarget(lerpSpeed);
}

// The last request decides: with 0.2 pushed and then 0.5, the target is 0.5, and removing the
// latter brings back 0.2.
void TimeScaleRequests::Retarget(float lerpSpeed) {
  _target = _requests.empty() ? _normal : _requests.back().scale;
  _lerpSpeed = lerpSpeed;
  if (lerpSpeed <= 0) World::Current().Time().timeScale = _target;
  OnTimeScaleChanged.Invoke(_target);
}

void TimeScaleRequests::Update(float unscaledDeltaTime) {
  // Runs backwards because Remove erases the entry at i, which leaves the lower indices still to
  // be visited unchanged.
  for (size_t i = _requests.size(); i-- > 0;) {
    Request& request = _requests[i];
    request.remaining -= unscaledDeltaTime;
    if (request.remaining <= 0) Remove(request.handle);
  }
  float& scale = World::Current().Time().timeScale;
  if (scale == _target) return;
  // Retarget has already applied an uneased target, so the scale differs here when something else
  // wrote it; the target wins.
  if (_lerpSpeed <= 0) {
    scale = _target;
    return;
  }
  // With lerp speed 5 and a 0.02 s frame, a tenth of the gap closes: from 1 toward 0.2 the scale
  // becomes 0.92. The clamp stops a long frame from overshooting.
  scale += (_target - scale) * std::clamp(_lerpSpeed * unscaledDeltaTime, 0.0f, 1.0f);
  // Closing a fraction of the gap each frame only creeps nearer, so the last thousandth is jumped.
  if (std::abs(_target - scale) < 1e-3f) scale = _target;
}

namespace {

// Kept per world in the order of enabling, which decides the manager that GetInstance returns.
struct TimeManagers {
  std::vector<Ref<TimeManager>> enabled;
};

}  // namespace

void TimeManager::Describe(TypeBuilder<TimeManager>& type) {
  type.Base<Component>()
      .Field("_initialFixedDeltaTime", &TimeManager::_initialFixedDeltaTime)
      .Note(
          "The physics step in seconds the manager works from, applied to the world when it wakes; 0: the "
          "world's step then.")
      .Operation("SetTimeScale", &TimeManager::SetTimeScale)
      .Note(
          "Drops every time-scale request and holds this scale until the next request; 0 pauses, 1 is "
          "normal.")
      .Operation("SetTimeScaleEased", &TimeManager::SetTimeScaleEased)
      .Note(
          "The same, easing toward the scale by the lerp speed (the fraction of the gap closed each unscaled "
          "second).")
      .Operation("ResetTimeScale", &TimeManager::ResetTimeScale)
      .Note("Drops every time-scale request: back to the normal scale.")
      .Operation("UpdateInitialFixedDeltaTime", &TimeManager::UpdateInitialFixedDeltaTime)
      .Note(
          "Sets the physics step in seconds and applies it to the world at once; a value not above 0 is "
          "ignored.");
}

TimeManager* TimeManager::GetInstance() {
  for (const Ref<TimeManager>& manager : World::Current().Get<TimeManagers>().enabled)
    if (TimeManager* alive = manager.Get()) return alive;
  return nullptr;
}

void TimeManager::SetTimeScale(float scale) {
  GetWorld().Get<TimeScaleRequests>().Set(scale);
}
void TimeManager::SetTimeScaleEased(float scale, float lerpSpeed) {
  GetWorld().Get<TimeScaleRequests>().Set(scale, lerpSpeed);
}
void TimeManager::ResetTimeScale() {
  GetWorld().Get<TimeScaleRequests>().Reset();
}

void TimeManager::UpdateInitialFixedDeltaTime(float newValue) {
  // Written as a negated test so that NaN is refused as well.
  if (!(newValue > 0)) return;
  _initialFixedDeltaTime = newValue;
  GetWorld().Time().fixedDeltaTime = newValue;
}

// Either way the field and the world's physics step agree afterwards: a set field is written to
// the world, an unset one is read from it.
void TimeManager::OnAwake() {
  if (_initialFixedDeltaTime > 0)
    GetWorld().Time().fixedDeltaTime = _initialFixedDeltaTime;
  else
    _initialFixedDeltaTime = static_cast<float>(GetWorld().Time().fixedDeltaTime);
}

void TimeManager::OnOnEnable() {
  GetWorld().Get<TimeManagers>().enabled.push_back(this);
}
void TimeManager::OnOnDisable() {
  // Find may return null, in which case there is no list to leave.
  if (auto* managers = GetWorld().GetServices().Find<TimeManagers>())
    std::erase(managers->enabled, Ref<TimeManager>(this));
}

}  // namespace engine
