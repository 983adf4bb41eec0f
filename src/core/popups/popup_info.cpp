/*
 * Registers the fields of the popup descriptor and of the descriptor list, and turns a popup name
 * into its descriptor. The name is never stored as text: GetPopupName builds it from whichever
 * enumeration `_popupType` selects, and GetPopupInfoByName compares those built names with the one
 * asked for. Callers reach the list through Get, so a lookup can fail in two places: no list, or
 * no match in it.
 */
#include "core/popups/popup_info.h"

#include "engine/base/log.h"
#include "engine/base/serde.h"

namespace core {

void PopupInfo::Describe(engine::TypeBuilder<PopupInfo>& type) {
  using T = PopupInfo;
  type.Base<engine::DataAsset>()
      .Field("_popupType", &T::_popupType)
      .Note("Whether the popup is named by a default name or one of the game's own.")
      .Field("_defaultPopupName", &T::_defaultPopupName)
      .Note("The popup's name, for the DefaultPopup kind.")
      .Field("_customPopupName", &T::_customPopupName)
      .Note("The popup's name, for the CustomPopup kind.")
      .Field("_popupAsset", &T::_popupAsset)
      .Note("The template made into the popup when it opens.")
      .Field("_isStackable", &T::_isStackable)
      .Note(
          "Opens a new popup each time it is shown; off, one popup of this name is open at a time and "
          "showing it again only gives it the new arguments.")
      .Field("_canvasType", &T::_canvasType)
      .Note(
          "Whether the popup opens on the screen-space canvas or on the overlay; only screen-space popups "
          "apply the deactivation rules.")
      .Field("_deactivateOverlayCanvasOnOpen", &T::_deactivateOverlayCanvasOnOpen)
      .Note("Switches the overlay canvas off while this popup is open (screen-space popups only).")
      .Field("_deactivateSelectedPopupsOnOpen", &T::_deactivateSelectedPopupsOnOpen)
      .Note("Hides the popups named in the two lists while this popup is open (screen-space popups only).")
      .Field("_deactivateDefaultPopupNames", &T::_deactivateDefaultPopupNames)
      .Note("The default popups hidden while this one is open, with `_deactivateSelectedPopupsOnOpen`.")
      .Field("_deactivateCustomPopupNames", &T::_deactivateCustomPopupNames)
      .Note("The game's own popups hidden while this one is open, with `_deactivateSelectedPopupsOnOpen`.");
}

// Only the member chosen by `_popupType` counts; the other keeps its value unread. With
// CustomPopup and `_customPopupName` at Tutorial_0_Popup the result is "Tutorial_0_Popup",
// whatever `_defaultPopupName` holds.
std::string PopupInfo::GetPopupName() const {
  switch (_popupType) {
    case PopupTypes::DefaultPopup:
      return engine::EnumToString(_defaultPopupName);
    case PopupTypes::CustomPopup:
      return engine::EnumToString(_customPopupName);
  }
  return {};
}

void PopupInfoList::Describe(engine::TypeBuilder<PopupInfoList>& type) {
  type.Base<AssetList<PopupInfo>>();
}

// Scans in list order, so of two descriptors with the same name the later one is never returned.
// Entries whose reference gives null are skipped, so a gap in the list does no harm.
PopupInfo* PopupInfoList::GetPopupInfoByName(const std::string& popupName) const {
  for (const engine::Ref<PopupInfo>& info : _objects)
    if (PopupInfo* live = info.Get(); live && live->GetPopupName() == popupName) return live;
  engine::Log::Error("[PopupInfoList]: No such popup in popups list | Popup name = {}", popupName);
  return nullptr;
}

// The cast gives null both when there is no instance and when the instance is another kind of
// list, so callers must test the result.
PopupInfoList* PopupInfoList::Get() {
  return dynamic_cast<PopupInfoList*>(AssetList<PopupInfo>::Instance());
}

}  // namespace core
