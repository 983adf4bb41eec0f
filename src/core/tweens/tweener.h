// Tweener: a component holding an ordered list of tween descriptions, starting them by index (at
// start, when enabled, or on request), keeping the tweens it started until they complete or are
// killed, and stopping them together. TweenerHelper: awaitables that end when tweens have.
//
// A tween counts as finished when it is gone, not playing, or complete; waits check once per
// frame from the next frame on, so an endless loop is never waited out.
#pragma once

#include <string>
#include <vector>

#include "core/tweens/tween_info.h"
#include "engine/base/delegate.h"
#include "engine/base/task.h"
#include "engine/scene/component.h"

namespace core {

class TweenerHelper {
 public:
  TweenerHelper() = delete;
  static engine::Task<> PlayAllAsync(std::vector<TweenInfo*> tweenInfos);
  static engine::Task<> PlayAsync(TweenInfo* tweenInfo);
  static bool IsFinished(const engine::Tween& tween);
};

class Tweener final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Tweener>& type);

  /// Past the end: nothing.
  void StartTween(int index);
  /// Also calls `onComplete` at this and every later completion of that description; past the
  /// end logs "[Tweener]: No tween with such index [i]".
  void StartTween(int index, engine::Delegate<> onComplete);
  void StartTweens();
  void StartTweens(engine::Delegate<> onAllTweensCompleted);
  /// Calls the action once, on the first frame on which all the listed tweens have completed.
  void StartTweens(std::vector<int> tweenIDs, engine::Delegate<> onAllTweensCompleted);
  void StartTweensWithTimeSet(float time);
  void StartTweensWithSpeedSet(float speed);
  engine::Task<> StartTweensAsync();
  engine::Task<> StartTweenAsync(int index);
  void StopTweens() { StopTweens(false); }
  void StopTweens(bool complete);
  void StopTweenById(std::string id);
  void StopTweenByIdWithComplete(std::string id);
  void SetTweenInfos(std::vector<TweenInfo> tweenInfos) { _tweenInfos = std::move(tweenInfos); }
  void AddTweenInfo(TweenInfo tweenInfo) { _tweenInfos.push_back(std::move(tweenInfo)); }
  void GetSelectedComponentsInChildren();
  void GetMeshRenderersInChildren();
  void GetSkinnedMeshRenderers();

  std::vector<TweenInfo>& GetTweenInfos() { return _tweenInfos; }
  const std::vector<engine::Tween>& GetActiveTweens() const { return _activeTweens; }

 private:
  void OnAwake() override;
  void OnStart() override;
  void OnOnEnable() override;
  void OnOnDisable() override;
  void StartListed();
  void Forget(engine::Tween tween);
  engine::Task<> WatchAll(std::shared_ptr<std::vector<bool>> flags, engine::Delegate<> onAll);
  engine::Task<> PlayAllThen(engine::Delegate<> onAll);

  bool _tweenOnStart = false;
  bool _tweenOnEnable = false;
  std::vector<int32_t> _tweensOnStart;
  bool _stopAllTweensOnDisable = false;
  bool _stopWithComplete = false;
  std::vector<TweenInfo> _tweenInfos;
  std::vector<engine::Tween> _activeTweens;
  std::vector<engine::Task<>> _watches;
};

}  // namespace core
