// The manager's shows, queue, closes and deactivation rules.
#include <algorithm>

#include "core/popups/popup_ui_manager.h"
#include "core/routines/routine_controller.h"
#include "core/values/helpers_and_extensions.h"
#include "engine/base/log.h"
#include "engine/base/serde.h"

namespace core {

namespace {
using engine::Ref;

// Only the first match goes: taking "A" from {"A", "B", "A"} leaves {"B", "A"}. Two loads of one
// popup each add a mark to the loading list, so each must take back just one.
void RemoveOne(std::vector<std::string>& names, const std::string& name) {
  if (auto it = std::find(names.begin(), names.end(), name); it != names.end()) names.erase(it);
}
std::string NameOf(const Ref<PopupInfo>& popupInfo) {
  PopupInfo* info = popupInfo.Get();
  return info ? info->GetPopupName() : std::string();
}
}  // namespace

// The info serves only to give a name: ShowAsync looks the info up again with FindInfo, so every
// show by info takes the same path as a show by name.
void PopupUIManager::ShowPopupByInfo(Ref<PopupInfo> popupInfo) {
  Keep(ShopPopupAsync(NameOf(popupInfo), {}));
}

void PopupUIManager::ShowPopupByInfoWithParams(Ref<PopupInfo> popupInfo, BusArguments args) {
  Keep(ShopPopupAsync(NameOf(popupInfo), std::move(args)));
}

void PopupUIManager::ShowPopupByName(std::string popupName, BusArguments args) {
  Keep(ShopPopupAsync(std::move(popupName), std::move(args)));
}

engine::Task<> PopupUIManager::ShopPopupAsync(std::string popupName, BusArguments args) {
  return ShowAsync(std::move(popupName), std::move(args), false);
}

// The parameters are taken by value because the coroutine frame must own them: the caller's
// strings may be gone when it resumes after the load. `fromQueue` makes the paths that end without
// a popup free the queue's slot.
engine::Task<> PopupUIManager::ShowAsync(std::string popupName, BusArguments args, bool fromQueue) {
  Ref<PopupInfo> info = FindInfo(popupName);
  if (!info) {
    if (fromQueue) ForgetQueued(popupName);
    co_return;
  }
  bool stackable = info->GetIsStackable();
  // A popup that is already open gets the new arguments and nothing more: unlike the instant show,
  // this path neither raises OnPopupOpened nor applies the rules.
  if (PopupUI* open = stackable ? nullptr : GetPopup(popupName)) {
    open->InitializePopup(info, std::move(args));
    co_return;
  }
  if (!stackable) _asyncLoadingPopups.push_back(popupName);
  FastTemplateReference::Handle handle = info->GetPopupAsset().InstantiateAsync(ParentFor(*info));
  engine::SceneObject* made = co_await handle;
  // The load may take several frames, so earlier checks are repeated: `info` may no longer
  // resolve, and another show of the same name may have registered its popup first. In that case
  // the later copy is released.
  PopupUI* popup = made && info ? made->GetComponent<PopupUI>() : nullptr;
  if (!popup || (!stackable && _openedPopups.contains(popupName))) {
    if (!popup) engine::Log::Error("[PopupUIManager]: Failed to open popup | Popup name = {}", popupName);
    if (made) HelpersAndExtensions::Release(made, false);
    if (!stackable) RemoveOne(_asyncLoadingPopups, popupName);
    // Only a failure frees the queue's slot here. A copy that lost to an open popup leaves the
    // name in place, and that popup's close removes it in OnPopupCloseHandler.
    if (!popup && fromQueue) ForgetQueued(popupName);
    co_return;
  }
  // The registry entry and the close listener come before InitializePopup, so a close raised
  // during initialisation is already handled. The loading mark is dropped only afterwards, which
  // leaves no gap between loading and opened.
  if (!stackable) _openedPopups[popupName] = popup;
  popup->OnPopupClose.AddListener(engine::Bind(this, &PopupUIManager::OnPopupCloseHandler));
  popup->InitializePopup(info, std::move(args));
  if (!stackable) RemoveOne(_asyncLoadingPopups, popupName);
  OnPopupOpened.Invoke(Ref<PopupUI>(popup));
  ApplyRules();
  Trace("[PopupUIManager]: Show popup async | Popup name = ", popupName);
}

void PopupUIManager::ShowPopupByInfoInstantly(Ref<PopupInfo> popupInfo) {
  ShowPopupInstantly(NameOf(popupInfo), {});
}

void PopupUIManager::ShowPopupInstantly(std::string popupName, BusArguments args) {
  PopupInfo* info = FindInfo(popupName);
  if (!info) return;
  bool stackable = info->GetIsStackable();
  PopupUI* popup = stackable ? nullptr : GetPopup(popupName);
  // Only a new instance needs the registry entry and the listener; a reused one got both when it
  // was first shown. Either way the steps after this block run, so reuse raises OnPopupOpened too.
  if (!popup) {
    engine::SceneObject* made = info->GetPopupAsset().Instantiate(ParentFor(*info));
    popup = made ? made->GetComponent<PopupUI>() : nullptr;
    if (!popup) {
      engine::Log::Error("[PopupUIManager]: Failed to open popup | Popup name = {}", popupName);
      if (made) HelpersAndExtensions::Release(made, false);
      return;
    }
    if (!stackable) _openedPopups[popupName] = popup;
    popup->OnPopupClose.AddListener(engine::Bind(this, &PopupUIManager::OnPopupCloseHandler));
  }
  popup->InitializePopup(info, std::move(args));
  OnPopupOpened.Invoke(Ref<PopupUI>(popup));
  ApplyRules();
  Trace("[PopupUIManager]: Show popup instantly | Popup name = ", popupName);
}

// ---- Queue ---------------------------------------------------------------------------------

void PopupUIManager::SetPopupInQueueByInfo(Ref<PopupInfo> popupInfo) {
  SetPopupInQueue(NameOf(popupInfo), {});
}

void PopupUIManager::SetPopupInQueue(std::string popupName, BusArguments args) {
  // The two queues run in parallel: the n-th arguments belong to the n-th name, so both must be
  // pushed and popped together.
  _popupsQueue.push_back(popupName);
  _popupArgsQueue.push_back(std::move(args));
  // Starting under the same identifier stops the earlier queue routine. No entry is lost, since
  // the pending ones live in members and not in the routine.
  if (RoutineController* routines = RoutineController::Instance())
    routines->RoutineStart(QueueRoutine(), "PopupQueueRoutine");
  Trace("[PopupUIManager]: Set popup in queue | Popup name = ", popupName);
}

engine::Routine PopupUIManager::QueueRoutine() {
  while (!_popupsQueue.empty()) {
    while (!_openedQueuePopups.empty()) co_yield nullptr;
    std::string popupName = std::move(_popupsQueue.front());
    BusArguments args = std::move(_popupArgsQueue.front());
    _popupsQueue.pop_front();
    _popupArgsQueue.pop_front();
    // The name goes in before the show starts, because a failing show calls ForgetQueued and must
    // find it. Added afterwards, it could stay behind for a popup that never opened, and the wait
    // at the top of the loop would not end.
    _openedQueuePopups.push_back(popupName);
    Keep(ShowAsync(popupName, std::move(args), true));
    co_yield nullptr;
    co_yield nullptr;
  }
}

void PopupUIManager::ForgetQueued(const std::string& popupName) {
  RemoveOne(_openedQueuePopups, popupName);
}

// ---- Closing -------------------------------------------------------------------------------

void PopupUIManager::ClosePopupByInfo(Ref<PopupInfo> popupInfo) {
  ClosePopup(NameOf(popupInfo));
}

void PopupUIManager::ClosePopup(std::string popupName) {
  if (!_openedPopups.contains(popupName) && !IsPopupOpening(popupName)) return;
  Keep(CloseWhenOpened(std::move(popupName)));
}

engine::Task<> PopupUIManager::CloseWhenOpened(std::string popupName) {
  while (!_openedPopups.contains(popupName) && IsPopupOpening(popupName)) co_await engine::NextFrame();
  PopupUI* popup = GetPopup(popupName);
  // Null when the load ended without a popup: the wait above also stops once the name is no longer
  // opening.
  if (!popup) co_return;
  popup->ClosePopup();
  Trace("[PopupUIManager]: Close popup | Popup name = ", popupName);
}

void PopupUIManager::OnPopupCloseHandler(Ref<PopupUI> popup) {
  OnPopupClosed.Invoke(popup);
  // Resolved only after the listeners have run, since one of them may have destroyed the popup.
  PopupUI* live = popup.Get();
  if (!live) return;
  live->OnPopupClose.RemoveListener(engine::Bind(this, &PopupUIManager::OnPopupCloseHandler));
  std::string popupName = live->GetPopupName();
  // Several instances can share a name, so the entry is erased only when it holds this very popup.
  if (auto it = _openedPopups.find(popupName); it != _openedPopups.end() && it->second == popup)
    _openedPopups.erase(it);
  RemoveOne(_openedQueuePopups, popupName);
  ApplyRules();
}

// ---- Deactivation rules --------------------------------------------------------------------

void PopupUIManager::ApplyRules() {
  // The rules are worked out afresh from the popups still registered, not undone one by one. If A
  // and B both hide C, closing A leaves C hidden because B still lists it; closing B as well
  // brings C back.
  bool overlayOff = false;
  std::vector<std::string> hidden;
  for (const auto& [name, entry] : _openedPopups) {
    PopupInfo* info = entry ? entry->GetPopupInfo() : nullptr;
    if (!info || info->GetCanvasType() != PopupInfo::CanvasTypes::ScreenSpace) continue;
    overlayOff = overlayOff || info->GetDeactivateOverlayCanvasOnOpen();
    if (!info->GetDeactivateSelectedPopupsOnOpen()) continue;
    for (DefaultPopupNames hide : info->GetDeactivateDefaultPopupNames())
      hidden.push_back(engine::EnumToString(hide));
    for (CustomPopupNames hide : info->GetDeactivateCustomPopupNames())
      hidden.push_back(engine::EnumToString(hide));
  }
  if (engine::Canvas* overlay = _cachedOverlayCanvas.Get()) overlay->SetEnabled(!overlayOff);
  // Switching a popup on or off runs its hooks, which may open or close popups and so change the
  // registry: walk a copy, and skip what has begun to close meanwhile.
  std::vector<Ref<PopupUI>> registered;
  registered.reserve(_openedPopups.size());
  for (const auto& [name, entry] : _openedPopups) registered.push_back(entry);
  for (const Ref<PopupUI>& entry : registered) {
    PopupUI* popup = entry.Get();
    if (!popup || popup->GetIsClosing()) continue;
    bool hide = std::find(hidden.begin(), hidden.end(), popup->GetPopupName()) != hidden.end();
    popup->GetSceneObject().SetActive(!hide);
  }
}

}  // namespace core
