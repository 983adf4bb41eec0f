/*
 * Turns indices into running tweens and keeps hold of them until they end. StartTween(int) has the
 * description build its tweens and enters them in _activeTweens, the list StopTweens kills from;
 * completion and kill callbacks take them out again through Forget. The awaitable starts go
 * through TweenerHelper instead, which calls CreateTween itself and polls the handles, so those
 * tweens are not entered in _activeTweens. Overloads that take an action for when all are done
 * leave their waiting task in _watches.
 */
#include "core/tweens/tweener.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/tweening/tweens.h"

namespace core {

using engine::Tween;

bool TweenerHelper::IsFinished(const Tween& tween) {
  return !tween.IsPlaying() || tween.IsComplete();
}

// Waits on one handle per description, the last tween it made. The pointers are read only before
// the first wait, so the descriptions may move or go away afterwards. An empty list still takes
// one frame.
engine::Task<> TweenerHelper::PlayAllAsync(std::vector<TweenInfo*> tweenInfos) {
  std::vector<Tween> made;
  for (TweenInfo* info : tweenInfos) made.push_back(info->CreateTween());
  do co_await engine::NextFrame();
  while (!std::all_of(made.begin(), made.end(), IsFinished));
}

// Unlike PlayAllAsync this asks the description for its tween on every frame, so a restart during
// the wait extends it to the newer tween.
engine::Task<> TweenerHelper::PlayAsync(TweenInfo* tweenInfo) {
  std::weak_ptr<char> alive = tweenInfo->Link();
  tweenInfo->CreateTween();
  // The link is tested first because the description may be destroyed during the wait; GetTween on
  // the raw pointer is reached only while it still exists.
  do co_await engine::NextFrame();
  while (!alive.expired() && !IsFinished(tweenInfo->GetTween()));
}

void Tweener::Describe(engine::TypeBuilder<Tweener>& type) {
  using T = Tweener;
  // StartTween, StartTweens and StopTweens are overloaded, so the casts below are needed to say
  // which version is registered.
  type.Base<engine::Component>()
      .Field("_tweenOnStart", &T::_tweenOnStart)
      .Note("Starts the tweens of `_tweensOnStart` when the object starts.")
      .Field("_tweenOnEnable", &T::_tweenOnEnable)
      .Note("Starts the tweens of `_tweensOnStart` each time the component is enabled.")
      .Field("_tweensOnStart", &T::_tweensOnStart)
      .Note(
          "The tweens, by their number in `_tweenInfos`, started at start or on enable; unknown numbers are "
          "passed over.")
      .Field("_stopAllTweensOnDisable", &T::_stopAllTweensOnDisable)
      .Note("Stops every running tween of this tweener when the component is disabled.")
      .Field("_stopWithComplete", &T::_stopWithComplete)
      .Note("Tweens stopped on disable first jump to their end and complete.")
      .Field("_tweenInfos", &T::_tweenInfos)
      .Note(
          "The tweens this tweener can start, by number from 0; each belongs to this object unless it names "
          "an owner.")
      .Operation("StartTween", static_cast<void (T::*)(int)>(&T::StartTween))
      .Note("Starts the tween with the number given; an unknown number does nothing.")
      .Operation("StartTweens", static_cast<void (T::*)()>(&T::StartTweens))
      .Note("Starts every tween.")
      .Operation("StartTweensWithTimeSet", &T::StartTweensWithTimeSet)
      .Note("Gives every tween the duration given, in seconds, and starts them all.")
      .Operation("StartTweensWithSpeedSet", &T::StartTweensWithSpeedSet)
      .Note(
          "Gives every tween the speed given, in units (degrees for rotations) a second, and starts them "
          "all.")
      .Operation("StopTweens", static_cast<void (T::*)()>(&T::StopTweens))
      .Note("Stops every running tween of this tweener where it is, without completing it.")
      .Operation("StopTweenById", &T::StopTweenById)
      .Note("Stops every tween with the identifier named, where it is.")
      .Operation("StopTweenByIdWithComplete", &T::StopTweenByIdWithComplete)
      .Note("Stops every tween with the identifier named, jumping it to its end and completing it.")
      .Operation("GetSelectedComponentsInChildren", &T::GetSelectedComponentsInChildren)
      .Note("Fills each tween's list of its kind with every matching component under its owner.")
      .Operation("GetMeshRenderersInChildren", &T::GetMeshRenderersInChildren)
      .Note("Fills each fade or colour tween of renderers with every mesh renderer under its owner.")
      .Operation("GetSkinnedMeshRenderers", &T::GetSkinnedMeshRenderers)
      .Note("Does nothing; kept so that data that calls it still loads.");
}

void Tweener::OnAwake() {
  for (TweenInfo& info : _tweenInfos) {
    // Filled in before Initialize so that it runs with an owner set. Descriptions added after this
    // hook do not pass here; CreateTween initializes them at their first start.
    if (!info.GetOwner()) info.SetOwner(&GetSceneObject());
    info.Initialize();
  }
}

void Tweener::OnOnEnable() {
  if (_tweenOnEnable) StartListed();
}

void Tweener::OnStart() {
  if (_tweenOnStart) StartListed();
}

void Tweener::OnOnDisable() {
  if (_stopAllTweensOnDisable) StopTweens(_stopWithComplete);
}

// An index listed twice starts its description twice: {0, 2, 2} makes three starts.
void Tweener::StartListed() {
  for (int32_t index : _tweensOnStart) StartTween(index);
}

void Tweener::StartTween(int index) {
  if (index < 0 || static_cast<size_t>(index) >= _tweenInfos.size()) return;
  TweenInfo& info = _tweenInfos[static_cast<size_t>(index)];
  Tween tween = info.CreateTween();
  // Copied, because the next CreateTween of this description clears its list while these tweens
  // may still be running.
  std::vector<Tween> group = info.GetTweens();
  if (!tween) return;
  if (info.GetLoops() != -1) {
    // Acts on this start's own tweens: a newer start of the same description is left alone.
    tween.OnComplete(engine::Bind(this, [this, index, group] {
      // Forgotten before the kills and the listeners, so a listener that calls StopTweens no
      // longer finds these tweens. The kill callback set below calls Forget again, which then
      // removes nothing.
      for (const Tween& own : group) Forget(own);
      for (Tween own : group) own.Kill(false);
      // The callback keeps an index instead of a reference, since the list can be replaced or
      // reallocated before the tween completes; a list that has become shorter is caught here.
      if (static_cast<size_t>(index) < _tweenInfos.size()) {
        TweenInfo& done = _tweenInfos[static_cast<size_t>(index)];
        done._onComplete.Invoke(done.GetTime());
      }
    }));
  }
  for (Tween own : group) {
    // Covers tweens ended from elsewhere, such as by identifier, so that they leave _activeTweens
    // too.
    own.OnKill(engine::Bind(this, [this, own] { Forget(own); }));
    _activeTweens.push_back(own);
    own.ForceInit();
  }
}

void Tweener::StartTween(int index, engine::Delegate<> onComplete) {
  if (index < 0 || static_cast<size_t>(index) >= _tweenInfos.size()) {
    engine::Log::Error("[Tweener]: No tween with such index [{}]", index);
    return;
  }
  // Added ahead of the start, so that a completion coming during it would already find the
  // listener. The listener is not removed afterwards.
  _tweenInfos[static_cast<size_t>(index)]._onComplete.AddListener(
      engine::Bind(this, [onComplete](float) { onComplete(); }));
  StartTween(index);
}

// By value on purpose: std::erase shifts elements while comparing, and a reference into
// _activeTweens could change under it. A handle not in the list is ignored.
void Tweener::Forget(Tween tween) {
  std::erase(_activeTweens, tween);
}

void Tweener::StartTweens() {
  for (size_t i = 0; i < _tweenInfos.size(); ++i) StartTween(static_cast<int>(i));
}

void Tweener::StartTweens(engine::Delegate<> onAllTweensCompleted) {
  // The task is stored so that it outlives this call.
  _watches.push_back(PlayAllThen(std::move(onAllTweensCompleted)));
}

// Waits for tweens to be finished, not completed, so the action also runs when they were killed.
// The overload taking a list of indices differs: it needs real completions.
engine::Task<> Tweener::PlayAllThen(engine::Delegate<> onAll) {
  co_await StartTweensAsync();
  if (onAll) onAll();
}

// Each position in the list has its own flag, set by a completion listener. {3, 3} gives two
// flags, and the first completion of description 3 after both listeners are added sets both. An
// unknown index, or a tween killed without completing, leaves its flag unset and the action
// uncalled.
void Tweener::StartTweens(std::vector<int> tweenIDs, engine::Delegate<> onAllTweensCompleted) {
  // Shared, because the listeners stay on the descriptions and may write their flag long after the
  // wait has ended.
  auto flags = std::make_shared<std::vector<bool>>(tweenIDs.size(), false);
  for (size_t i = 0; i < tweenIDs.size(); ++i)
    StartTween(tweenIDs[i], engine::Bind(this, [flags, i] { (*flags)[i] = true; }));
  _watches.push_back(WatchAll(flags, std::move(onAllTweensCompleted)));
}

engine::Task<> Tweener::WatchAll(std::shared_ptr<std::vector<bool>> flags, engine::Delegate<> onAll) {
  // Waits a frame before looking, so an empty list calls the action on the next frame and not
  // inside StartTweens.
  do co_await engine::NextFrame();
  while (!std::all_of(flags->begin(), flags->end(), [](bool set) { return set; }));
  if (onAll) onAll();
}

void Tweener::StartTweensWithTimeSet(float time) {
  for (size_t i = 0; i < _tweenInfos.size(); ++i) {
    // Cleared first, or the number would be read as a speed. Both settings stay in the description
    // for later starts.
    _tweenInfos[i].SetIsSpeedBased(false);
    _tweenInfos[i].SetTime(time);
    StartTween(static_cast<int>(i));
  }
}

// Stores the speed in the field that otherwise holds the duration: at 90, a rotation of 180
// degrees takes 2 seconds. Listeners that are handed the time then receive the speed.
void Tweener::StartTweensWithSpeedSet(float speed) {
  for (size_t i = 0; i < _tweenInfos.size(); ++i) {
    _tweenInfos[i].SetIsSpeedBased(true);
    _tweenInfos[i].SetTime(speed);
    StartTween(static_cast<int>(i));
  }
}

engine::Task<> Tweener::StartTweensAsync() {
  std::vector<TweenInfo*> all;
  // Pointers into _tweenInfos are enough, as PlayAllAsync is done with them before its first wait.
  for (TweenInfo& info : _tweenInfos) all.push_back(&info);
  return TweenerHelper::PlayAllAsync(std::move(all));
}

engine::Task<> Tweener::StartTweenAsync(int index) {
  // Past the end there is nothing to wait for: the task is done before the call returns.
  if (index < 0 || static_cast<size_t>(index) >= _tweenInfos.size()) co_return;
  co_await TweenerHelper::PlayAllAsync({&_tweenInfos[static_cast<size_t>(index)]});
}

void Tweener::StopTweens(bool complete) {
  // Works on a copy, since each kill calls Forget, which erases from _activeTweens and would upset
  // a loop over it. The newest tweens are killed first.
  std::vector<Tween> tracked = _activeTweens;
  for (auto it = tracked.rbegin(); it != tracked.rend(); ++it) it->Kill(complete);
  _activeTweens.clear();
}

void Tweener::StopTweenById(std::string id) {
  // Looks the identifier up among all tweens, not just _activeTweens, so those started by other
  // tweeners are stopped as well.
  if (engine::Tweens::IsTweening(std::string_view(id))) engine::Tweens::KillById(std::string_view(id), false);
}

void Tweener::StopTweenByIdWithComplete(std::string id) {
  if (engine::Tweens::IsTweening(std::string_view(id))) engine::Tweens::KillById(std::string_view(id), true);
}

// MakeTweens walks the lists when a start is made, so refilling them takes effect from the next
// start.
void Tweener::GetSelectedComponentsInChildren() {
  for (TweenInfo& info : _tweenInfos) info.GetSelectedComponentsInChildren();
}
void Tweener::GetMeshRenderersInChildren() {
  for (TweenInfo& info : _tweenInfos) info.GetMeshRenderersInChildren();
}
void Tweener::GetSkinnedMeshRenderers() {
  for (TweenInfo& info : _tweenInfos) info.GetSkinnedMeshRenderers();
}

}  // namespace core
