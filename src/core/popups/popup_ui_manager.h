// PopupUIManager: opens and closes every popup, by name or by descriptor, from nine bus messages.
//
// A popup is made from its listed descriptor's template under the overlay or the screen-space
// parent, initialized with its arguments and listened to until its close begins. Non-stackable
// popups are registered under their names (one per name), count as opening while their template
// is instantiating, and take part in the rules that switch off the overlay canvas or other popups
// while certain popups are open. Queued popups open one at a time, each once the previous queued
// one began to close; the queue routine runs on the RoutineController under "PopupQueueRoutine".
//
// A failed instantiation (missing template, parent gone) logs an error and ends the request as if
// the popup had opened and closed: the name stops opening, the queue goes on to the next popup,
// and everyone waiting for that popup is let go. The manager's tasks and routines die with it,
// so a scene reload drops requests in flight; the store fails instances whose parent is gone.
// The engine's canvas carries its own scaling, so each canvas is also its scaler.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "core/events/bus_payload.h"
#include "core/popups/popup_info.h"
#include "core/popups/popup_ui.h"
#include "core/singletons/singleton.h"
#include "engine/base/routine.h"
#include "engine/base/task.h"
#include "engine/canvas/canvas.h"

namespace core {

class PopupUIManager final : public Singleton<PopupUIManager> {
 public:
  static void Describe(engine::TypeBuilder<PopupUIManager>& type);

  /// The manager that exists now (registered, or found in the loaded scenes), without making one.
  static PopupUIManager* Existing();

  /// The name's template is instantiating.
  bool IsPopupOpening(const std::string& popupName) const;
  /// The name is registered, or was opened from the queue and has not begun to close.
  bool IsPopupOpened(const std::string& popupName) const;
  bool IsPopupInQueue(const std::string& popupName) const;
  /// The registered popup, or null.
  PopupUI* GetPopup(const std::string& popupName) const;
  /// Ends once the name is not opening and then not opened (checked once a frame, from the next
  /// frame on, so it ends a frame later even for a popup that never opens).
  engine::Task<> WaitForPopupClose(std::string popupName);
  /// Calls back once, on the first frame of the manager at which the popup is neither opening
  /// nor opened (the next frame at the earliest).
  void ListenToPopupClose(std::string popupName, engine::Delegate<> callback);
  void ListenToPopupsClose(std::vector<std::string> popupNames, engine::Delegate<> callback);

  /// The asynchronous show (the handlers of the Show... messages start it).
  engine::Task<> ShopPopupAsync(std::string popupName, BusArguments args);

  engine::Canvas* GetOverlayCanvas() const { return _cachedOverlayCanvas.Get(); }
  engine::Canvas* GetScreenSpaceCanvas() const { return _cachedScreenSpaceCanvas.Get(); }

  engine::Event<engine::Ref<PopupUI>> OnPopupOpened;
  engine::Event<engine::Ref<PopupUI>> OnPopupClosed;

 private:
  void OnAwake() override;
  void OnOnEnable() override;
  void OnOnDisable() override;
  void Subscriptions(bool add);

  void ShowPopupByInfo(engine::Ref<PopupInfo> popupInfo);
  void ShowPopupByInfoWithParams(engine::Ref<PopupInfo> popupInfo, BusArguments args);
  void ShowPopupByName(std::string popupName, BusArguments args);
  void ShowPopupByInfoInstantly(engine::Ref<PopupInfo> popupInfo);
  void ShowPopupInstantly(std::string popupName, BusArguments args);
  void SetPopupInQueueByInfo(engine::Ref<PopupInfo> popupInfo);
  void SetPopupInQueue(std::string popupName, BusArguments args);
  void ClosePopupByInfo(engine::Ref<PopupInfo> popupInfo);
  void ClosePopup(std::string popupName);

  void Keep(engine::Task<> task);
  PopupInfo* FindInfo(const std::string& popupName) const;
  engine::Transform* ParentFor(const PopupInfo& info) const;
  engine::Task<> ShowAsync(std::string popupName, BusArguments args, bool fromQueue);
  engine::Task<> CloseWhenOpened(std::string popupName);
  engine::Task<> CallWhenClosed(std::vector<std::string> popupNames, engine::Delegate<> callback);
  engine::Routine QueueRoutine();
  void OnPopupCloseHandler(engine::Ref<PopupUI> popup);
  void ForgetQueued(const std::string& popupName);
  void ApplyRules();
  void Trace(const char* line, const std::string& popupName) const;

  engine::Ref<engine::Transform> _overlayPopupsParent;
  engine::Ref<engine::Transform> _screenSpacePopupsParent;
  bool _showDebugPopupInfo = false;
  std::vector<std::string> _asyncLoadingPopups;
  std::map<std::string, engine::Ref<PopupUI>> _openedPopups;
  std::deque<std::string> _popupsQueue;
  std::deque<BusArguments> _popupArgsQueue;
  std::vector<std::string> _openedQueuePopups;
  engine::Ref<engine::Canvas> _cachedOverlayCanvas;
  engine::Ref<engine::Canvas> _cachedOverlayCanvasScaler;
  engine::Ref<engine::Canvas> _cachedScreenSpaceCanvas;
  engine::Ref<engine::Canvas> _cachedScreenSpaceCanvasScaler;

  std::vector<engine::Task<>> _tasks;
};

}  // namespace core
