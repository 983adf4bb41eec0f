/*
 * Passes the popup manager's opened and closed events on to the row whose popup name matches.
 * Enabling starts a task that waits for the manager, subscribes two handlers and remembers the
 * manager in _followed; disabling removes them from that same manager. A generation number ties
 * each waiting task to the enabling that began it.
 */
#include "core/popups/on_popup_events.h"

#include "core/popups/popup_ui_manager.h"
#include "engine/base/serde.h"

namespace core {

void PopupEvents::Describe(engine::TypeBuilder<PopupEvents>& type) {
  type.Field("_popupType", &PopupEvents::_popupType)
      .Note("Whether the row names a default popup or one of the game's own.")
      .Field("_defaultPopupName", &PopupEvents::_defaultPopupName)
      .Note("The default popup this row answers, for the DefaultPopup kind.")
      .Field("_customPopupNames", &PopupEvents::_customPopupNames)
      .Note("The game's own popup this row answers, for the CustomPopup kind.")
      .Field("OnPopupOpened", &PopupEvents::OnPopupOpened)
      .Note("Raised when a popup of this name opens.")
      .Field("OnPopupClosed", &PopupEvents::OnPopupClosed)
      .Note("Raised when a popup of this name closes.");
}

std::string PopupEvents::GetPopupName() const {
  // The text of the enum entry is what RowFor compares with the popup's own name, so the two have
  // to be spelled alike.
  return _popupType == PopupInfo::PopupTypes::CustomPopup ? engine::EnumToString(_customPopupNames)
                                                          : engine::EnumToString(_defaultPopupName);
}

void OnPopupEvents::Describe(engine::TypeBuilder<OnPopupEvents>& type) {
  type.Base<engine::Component>()
      .Field("_popupEvents", &OnPopupEvents::_popupEvents)
      .Note("The rows, one a popup name; the first row with an opened or closed popup's name is raised.");
}

void OnPopupEvents::OnOnEnable() {
  // Raised here as well as on disabling, so a wait from an earlier enabling can't pass for the
  // present one. Enable, disable and enable give 1, 2 and 3; the first task wakes with 1, sees 3
  // and stops, and the handlers are not added twice.
  _wait = FollowWhenReady(++_generation);
}

engine::Task<> OnPopupEvents::FollowWhenReady(uint32_t generation) {
  // Looks only for a manager that is there; asking Instance() would make one.
  auto find = [] { return PopupUIManager::Existing(); };
  while (!find()) {
    co_await engine::NextFrame();
    // Has to follow each wait, because the component may have been disabled during that frame.
    if (generation != _generation) co_return;
  }
  PopupUIManager* manager = find();
  manager->OnPopupOpened.AddListener(engine::Bind(this, &OnPopupEvents::OnPopupOpened));
  manager->OnPopupClosed.AddListener(engine::Bind(this, &OnPopupEvents::OnPopupClosed));
  _followed = manager;
}

void OnPopupEvents::OnOnDisable() {
  ++_generation;  // a disabled component stops waiting for the manager
  // Empty when the component was disabled before a manager was found; then there is nothing to
  // remove.
  PopupUIManager* manager = _followed.Get();
  _followed = nullptr;
  if (manager) {
    // Both removals must name the same object and methods as the listeners added in
    // FollowWhenReady.
    manager->OnPopupOpened.RemoveListener(engine::Bind(this, &OnPopupEvents::OnPopupOpened));
    manager->OnPopupClosed.RemoveListener(engine::Bind(this, &OnPopupEvents::OnPopupClosed));
  }
}

// Gives a pointer into _popupEvents, to be used at once, since changing the vector can invalidate
// it. Null when the popup is gone or no row has its name.
PopupEvents* OnPopupEvents::RowFor(const engine::Ref<PopupUI>& popup) {
  PopupUI* live = popup.Get();
  if (!live) return nullptr;
  std::string name = live->GetPopupName();
  for (PopupEvents& row : _popupEvents)
    if (row.GetPopupName() == name) return &row;
  return nullptr;
}

void OnPopupEvents::OnPopupOpened(engine::Ref<PopupUI> popup) {
  if (PopupEvents* row = RowFor(popup)) row->OnPopupOpened.Invoke();
}

void OnPopupEvents::OnPopupClosed(engine::Ref<PopupUI> popup) {
  if (PopupEvents* row = RowFor(popup)) row->OnPopupClosed.Invoke();
}

}  // namespace core
