#include "core/popups/popup_info.h"

#include "core/assets/fast_asset_reference_serde.h"
#include "engine/base/log.h"
#include "engine/base/serde.h"

namespace core {

void PopupInfo::Describe(engine::TypeBuilder<PopupInfo>& type) {
  using T = PopupInfo;
  type.Base<engine::DataAsset>()
      .Field("_popupType", &T::_popupType)
      .Field("_defaultPopupName", &T::_defaultPopupName)
      .Field("_customPopupName", &T::_customPopupName)
      .Field("_popupAsset", &T::_popupAsset)
      .Field("_isStackable", &T::_isStackable)
      .Field("_canvasType", &T::_canvasType)
      .Field("_deactivateOverlayCanvasOnOpen", &T::_deactivateOverlayCanvasOnOpen)
      .Field("_deactivateSelectedPopupsOnOpen", &T::_deactivateSelectedPopupsOnOpen)
      .Field("_deactivateDefaultPopupNames", &T::_deactivateDefaultPopupNames)
      .Field("_deactivateCustomPopupNames", &T::_deactivateCustomPopupNames);
}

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

PopupInfo* PopupInfoList::GetPopupInfoByName(const std::string& popupName) const {
  for (const engine::Ref<PopupInfo>& info : _objects)
    if (PopupInfo* live = info.Get(); live && live->GetPopupName() == popupName) return live;
  engine::Log::Error("[PopupInfoList]: No such popup in popups list | Popup name = {}", popupName);
  return nullptr;
}

PopupInfoList* PopupInfoList::Get() {
  return dynamic_cast<PopupInfoList*>(AssetList<PopupInfo>::Instance());
}

}  // namespace core
