/*
 * Runs a popup's life on its own object: show animation on awake, descriptor on initialization,
 * then a single close that ends in the release. Showing and closing share PlayTweens, which starts
 * the listed tweens and leaves a routine to call back when they have ended. Its bool result
 * decides who carries on: true means the routine will make the callback, false means the caller
 * must act itself. `_isClosing` is set once and never reset, and it keeps the close from running
 * twice.
 */
#include "core/popups/popup_ui.h"

#include <algorithm>

#include "core/tweens/tweener.h"
#include "core/values/helpers_and_extensions.h"

namespace core {

void PopupUI::Describe(engine::TypeBuilder<PopupUI>& type) {
  using T = PopupUI;
  type.Base<engine::Component>()
      .Field("_initializeOnStart", &T::_initializeOnStart)
      .Note(
          "Sets the popup up with `_initializationPopupInfo` when the object starts (for a popup placed in a "
          "scene rather than opened).")
      .Field("_initializationPopupInfo", &T::_initializationPopupInfo)
      .Note("The descriptor the popup takes at start, with `_initializeOnStart`.")
      .Field("_tweener", &T::_tweener)
      .Note("The tweener whose animations the popup plays when it shows and closes.")
      .Field("_tweenIndexesOnShow", &T::_tweenIndexesOnShow)
      .Note("The tweener's animations, by number, played when the popup is created; empty plays none.")
      .Field("_tweenIndexesOnClose", &T::_tweenIndexesOnClose)
      .Note(
          "The tweener's animations, by number, played when the popup closes; it goes once they end. Empty: "
          "it goes at once.")
      .Field("OnPopupInitialized", &T::OnPopupInitialized)
      .Note("Raised with the popup when it is given its descriptor and arguments.")
      .Field("OnPopupClose", &T::OnPopupClose)
      .Note("Raised with the popup when it starts to close.")
      .Operation("ClosePopup", &T::ClosePopup)
      .Note("Plays the closing animations, then removes the popup; does nothing while it closes.");
}

std::string PopupUI::GetPopupName() const {
  PopupInfo* info = _popupInfo.Get();
  return info ? info->GetPopupName() : std::string();
}

// The show animation starts before OnStart can supply a descriptor, so an override of
// ShowPopupAnimation can't count on `_popupInfo` here. The empty callback means that nothing waits
// for the animation.
void PopupUI::OnAwake() {
  ShowPopupAnimation({});
}

void PopupUI::OnStart() {
  if (_initializeOnStart) InitializePopup(_initializationPopupInfo, {});
}

bool PopupUI::ShowPopupAnimation(engine::Delegate<> callback) {
  return PlayTweens(_tweenIndexesOnShow, std::move(callback));
}

bool PopupUI::ClosePopupAnimation(engine::Delegate<> callback) {
  return PlayTweens(_tweenIndexesOnClose, std::move(callback));
}

// Every index is passed to the tweener, but only those within the list add tweens to wait for.
// With three descriptions and indexes {0, 7}, both are started and the wait covers the tweens of 0
// alone.
bool PopupUI::PlayTweens(const std::vector<int32_t>& indexes, engine::Delegate<> callback) {
  Tweener* tweener = _tweener.Get();
  if (indexes.empty() || !tweener) return false;
  std::vector<engine::Tween> started;
  std::vector<TweenInfo>& infos = tweener->GetTweenInfos();
  for (int32_t index : indexes) {
    tweener->StartTween(index);
    // The sign is tested first, because -1 cast to size_t would become a huge number.
    if (index >= 0 && static_cast<size_t>(index) < infos.size()) {
      const std::vector<engine::Tween>& made = infos[static_cast<size_t>(index)].GetTweens();
      started.insert(started.end(), made.begin(), made.end());
    }
  }
  // Owned by the popup but not resting with it: a hidden popup still finishes its animations.
  GetWorld().GetScheduler().Start(WaitForTweens(std::move(started), std::move(callback)));
  // Also true when no tween was collected: the wait over an empty list ends at its first check,
  // and the callback still runs.
  return true;
}

// Both parameters are taken by value, since the routine outlives the call that started it and
// PlayTweens' local list is gone by then.
engine::Routine PopupUI::WaitForTweens(std::vector<engine::Tween> tweens, engine::Delegate<> callback) {
  // A killed tween or one that never started (no target) counts as ended, so a close always
  // reaches the release.
  do co_yield nullptr;
  while (!std::all_of(tweens.begin(), tweens.end(), TweenerHelper::IsFinished));
  if (callback) callback();
}

// The descriptor is stored before the event, so listeners can already read the popup's name. A
// second call replaces the descriptor and raises the event again.
void PopupUI::InitializePopup(engine::Ref<PopupInfo> popupInfo, BusArguments /*args*/) {
  _popupInfo = std::move(popupInfo);
  OnPopupInitialized.Invoke(engine::Ref<PopupUI>(this));
}

// The flag is set before the event, so a listener that calls ClosePopup again returns at once.
// Release is called here only when no animation took the callback; otherwise the waiting routine
// calls it.
void PopupUI::ClosePopup() {
  if (_isClosing) return;
  _isClosing = true;
  OnPopupClose.Invoke(engine::Ref<PopupUI>(this));
  if (!ClosePopupAnimation(engine::Bind(this, &PopupUI::Release))) Release();
}

void PopupUI::Release() {
  HelpersAndExtensions::Release(&GetSceneObject(), false);
}

// Clearing the close indexes makes PlayTweens return false, so no routine is started for an object
// that is going away. A popup already closing has raised OnPopupClose and isn't closed again.
void PopupUI::OnOnDestroy() {
  _tweenIndexesOnClose.clear();
  if (!_isClosing) ClosePopup();
}

}  // namespace core
