/*
 * Connects the popup manager to the event bus, answers what state a named popup is in, and runs
 * the waits for popups to close. The handlers are attached on enable and detached on disable
 * through one shared table. The queries read the name lists and the map of open popups, and the
 * waits poll those queries once a frame instead of listening to events. Tasks started by the
 * listening methods are held in `_tasks`, so they live no longer than the manager.
 */
#include "core/popups/popup_ui_manager.h"

#include <algorithm>

#include "core/events/event_controller.h"
#include "engine/base/log.h"

namespace core {

namespace {
using engine::Ref;
using Message = DefaultEventMessage;

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

void PopupUIManager::Describe(engine::TypeBuilder<PopupUIManager>& type) {
  using T = PopupUIManager;
  type.Base<Singleton<PopupUIManager>>()
      .Field("_overlayPopupsParent", &T::_overlayPopupsParent)
      .Note("Where overlay popups are placed; its canvas is the one the deactivation rules switch off.")
      .Field("_screenSpacePopupsParent", &T::_screenSpacePopupsParent)
      .Note("Where screen-space popups are placed.")
      .Field("OnPopupOpened", &T::OnPopupOpened)
      .Note("Raised with each popup once it is open.")
      .Field("OnPopupClosed", &T::OnPopupClosed)
      .Note("Raised with each popup when it starts to close.")
      .Field("_showDebugPopupInfo", &T::_showDebugPopupInfo)
      .Note("Logs each popup shown, queued and closed.")
      .Operation("ShowPopup", &T::ShowPopupByInfo)
      .Note(
          "Opens the popup of the descriptor given, once its template is made; a popup that is not stackable "
          "and already open is given the new arguments instead.")
      .Operation("ShowPopupInstantly", &T::ShowPopupByInfoInstantly)
      .Note("Opens the popup of the descriptor given at once, in this frame.")
      .Operation("SetPopupInQueue", &T::SetPopupInQueueByInfo)
      .Note("Opens the popup of the descriptor given once every popup queued before it has closed.")
      .Operation("ClosePopup", &T::ClosePopupByInfo)
      .Note("Closes the open popup of the descriptor given (once it has opened, when it is still opening).");
}

// The base runs first, then the canvases are looked up once and cached. A parent that isn't set
// leaves its canvas null, so users of GetOverlayCanvas and GetScreenSpaceCanvas must allow for
// null. Changing a parent later doesn't refresh the cache.
void PopupUIManager::OnAwake() {
  Singleton::OnAwake();
  auto canvasOf = [](const Ref<engine::Transform>& parent) -> engine::Canvas* {
    engine::Transform* transform = parent.Get();
    return transform ? transform->GetSceneObject().GetComponent<engine::Canvas>() : nullptr;
  };
  _cachedOverlayCanvas = canvasOf(_overlayPopupsParent);
  _cachedOverlayCanvasScaler = _cachedOverlayCanvas;
  _cachedScreenSpaceCanvas = canvasOf(_screenSpacePopupsParent);
  _cachedScreenSpaceCanvasScaler = _cachedScreenSpaceCanvas;
}

// The argument types are deduced from the handler, so adding and removing use the same listener
// signature. Removal passes a newly bound delegate, not the one that was added, so the two have to
// match by object and method.
template <class... A>
static void Subscribe(bool add, Message message, engine::Delegate<A...> handler) {
  if (add)
    EventController::AddListener(message, std::move(handler));
  else
    EventController::RemoveListener(message, std::move(handler));
}

void PopupUIManager::OnOnEnable() {
  Subscriptions(true);
}

void PopupUIManager::OnOnDisable() {
  Subscriptions(false);
}

// The only table of messages and handlers. Keeping both directions here means that a new entry is
// also removed on disable. A handler's parameters are the message's payload: changing them changes
// the listener type, and senders must follow.
void PopupUIManager::Subscriptions(bool add) {
  using T = PopupUIManager;
  Subscribe(add, Message::ShowPopupByInfo, engine::Bind(this, &T::ShowPopupByInfo));
  Subscribe(add, Message::ShowPopupByInfoWithParams, engine::Bind(this, &T::ShowPopupByInfoWithParams));
  Subscribe(add, Message::ShowPopupByName, engine::Bind(this, &T::ShowPopupByName));
  Subscribe(add, Message::ShowPopupByInfoInstantly, engine::Bind(this, &T::ShowPopupByInfoInstantly));
  Subscribe(add, Message::ShowPopupByNameInstantly, engine::Bind(this, &T::ShowPopupInstantly));
  Subscribe(add, Message::SetPopupInQueueByInfo, engine::Bind(this, &T::SetPopupInQueueByInfo));
  Subscribe(add, Message::SetPopupInQueueByName, engine::Bind(this, &T::SetPopupInQueue));
  Subscribe(add, Message::ClosePopupByInfo, engine::Bind(this, &T::ClosePopupByInfo));
  Subscribe(add, Message::ClosePopupByName, engine::Bind(this, &T::ClosePopup));
}

// Gives null without a world or while it is quitting, so callers need a null check. The registered
// instance is tried first; the walk over the roots finds a manager that sits in a scene but isn't
// registered.
PopupUIManager* PopupUIManager::Existing() {
  engine::World* world = engine::World::TryCurrent();
  if (!world || world->IsQuitting()) return nullptr;
  if (PopupUIManager* registered = world->Get<SingletonState<PopupUIManager>>()._instance.Get())
    return registered;
  for (engine::SceneObject* root : world->AllRoots())
    if (auto* found = root->GetComponentInChildren<PopupUIManager>()) return found;
  return nullptr;
}

// ---- Queries -------------------------------------------------------------------------------

bool PopupUIManager::IsPopupOpening(const std::string& popupName) const {
  return Contains(_asyncLoadingPopups, popupName);
}

bool PopupUIManager::IsPopupOpened(const std::string& popupName) const {
  // Two places are checked because a stackable popup opened from the queue isn't registered in the
  // map and is known only by its entry in the queue's list.
  return _openedPopups.contains(popupName) || Contains(_openedQueuePopups, popupName);
}

bool PopupUIManager::IsPopupInQueue(const std::string& popupName) const {
  return std::find(_popupsQueue.begin(), _popupsQueue.end(), popupName) != _popupsQueue.end();
}

// Reads the map alone, so it can give null for a name that IsPopupOpened reports as open through
// the queue's list.
PopupUI* PopupUIManager::GetPopup(const std::string& popupName) const {
  auto it = _openedPopups.find(popupName);
  return it == _openedPopups.end() ? nullptr : it->second.Get();
}

// Checked once a frame from the next one on, so the wait never ends inside the call.
engine::Task<> PopupUIManager::WaitForPopupClose(std::string popupName) {
  // The two phases run in order: once opening has ended it isn't checked again. If the name leaves
  // the opening list and is registered before the next check, the second loop takes over in that
  // same frame.
  do co_await engine::NextFrame();
  while (IsPopupOpening(popupName));
  while (IsPopupOpened(popupName)) co_await engine::NextFrame();
}

void PopupUIManager::ListenToPopupClose(std::string popupName, engine::Delegate<> callback) {
  Keep(CallWhenClosed({std::move(popupName)}, std::move(callback)));
}

// One callback serves the whole list; it isn't made per name.
void PopupUIManager::ListenToPopupsClose(std::vector<std::string> popupNames, engine::Delegate<> callback) {
  Keep(CallWhenClosed(std::move(popupNames), std::move(callback)));
}

// All names must be closed at the same check. If A closes in frame 3 and B in frame 6, the
// callback comes in frame 6, but if A reopened in frame 5 the wait goes on until A is closed too.
// An empty list calls back on the next frame.
engine::Task<> PopupUIManager::CallWhenClosed(std::vector<std::string> popupNames,
                                              engine::Delegate<> callback) {
  // Capturing the names by reference works because the parameter lives in the coroutine's own
  // frame for as long as the wait runs.
  auto anyOpen = [this, &popupNames] {
    return std::any_of(popupNames.begin(), popupNames.end(), [this](const std::string& name) {
      return IsPopupOpening(name) || IsPopupOpened(name);
    });
  };
  do co_await engine::NextFrame();
  while (anyOpen());
  if (callback) callback();
}

// Finished tasks are swept out only when another is added, so the list may hold some that are
// done. A callback that registers a new wait gets here while its own task is still running, so the
// sweep keeps that task.
void PopupUIManager::Keep(engine::Task<> task) {
  std::erase_if(_tasks, [](const engine::Task<>& done) { return done.IsDone(); });
  if (!task.IsDone()) _tasks.push_back(std::move(task));
}

// Either path logs once when it fails, so callers that get null needn't log the missing name
// again.
PopupInfo* PopupUIManager::FindInfo(const std::string& popupName) const {
  if (PopupInfoList* list = PopupInfoList::Get()) return list->GetPopupInfoByName(popupName);
  engine::Log::Error("[PopupInfoList]: No such popup in popups list | Popup name = {}", popupName);
  return nullptr;
}

// Any canvas type other than ScreenSpace goes to the overlay parent. The result is null when the
// chosen parent isn't set.
engine::Transform* PopupUIManager::ParentFor(const PopupInfo& info) const {
  return info.GetCanvasType() == PopupInfo::CanvasTypes::ScreenSpace ? _screenSpacePopupsParent.Get()
                                                                     : _overlayPopupsParent.Get();
}

// The name is joined directly to `line`, so the caller's text must end with its own separator.
void PopupUIManager::Trace(const char* line, const std::string& popupName) const {
  if (_showDebugPopupInfo) engine::Log::Info("{}{}", line, popupName);
}

}  // namespace core
