// PopupInfo: the data asset that describes one popup: its name (a member of one of the two name
// enumerations), its object template, whether copies may stack, the canvas it opens under and
// what it hides while open. PopupInfoList: the one list of every descriptor, which turns a popup
// name into its descriptor.
//
// The name is the enumeration member's name, so renaming a member renames the popup; a type
// value outside the enumeration gives the empty name. Descriptors are owned by the asset store.
#pragma once

#include <string>
#include <vector>

#include "core/assets/fast_template_reference.h"
#include "core/events/names.h"
#include "core/singletons/asset_list.h"
#include "engine/base/data_asset.h"
#include "engine/base/type_slot.h"

namespace core {

class PopupInfo final : public engine::DataAsset {
 public:
  enum class PopupTypes : int32_t { DefaultPopup = 0, CustomPopup = 1 };
  enum class CanvasTypes : int32_t { Overlay = 0, ScreenSpace = 1 };
  static void Describe(engine::TypeBuilder<PopupInfo>& type);

  /// "PausePopup", "Tutorial_1_Popup"; empty for an unknown type.
  std::string GetPopupName() const;
  FastTemplateReference& GetPopupAsset() { return _popupAsset; }
  bool GetIsStackable() const { return _isStackable; }
  CanvasTypes GetCanvasType() const { return _canvasType; }
  bool GetDeactivateOverlayCanvasOnOpen() const { return _deactivateOverlayCanvasOnOpen; }
  bool GetDeactivateSelectedPopupsOnOpen() const { return _deactivateSelectedPopupsOnOpen; }
  const std::vector<DefaultPopupNames>& GetDeactivateDefaultPopupNames() const {
    return _deactivateDefaultPopupNames;
  }
  const std::vector<CustomPopupNames>& GetDeactivateCustomPopupNames() const {
    return _deactivateCustomPopupNames;
  }

  PopupTypes _popupType = PopupTypes::DefaultPopup;
  DefaultPopupNames _defaultPopupName = DefaultPopupNames::UnfocusPopup;
  CustomPopupNames _customPopupName = CustomPopupNames::Tutorial_0_Popup;
  FastTemplateReference _popupAsset;
  bool _isStackable = false;
  CanvasTypes _canvasType = CanvasTypes::Overlay;
  bool _deactivateOverlayCanvasOnOpen = false;
  bool _deactivateSelectedPopupsOnOpen = false;
  std::vector<DefaultPopupNames> _deactivateDefaultPopupNames;
  std::vector<CustomPopupNames> _deactivateCustomPopupNames;
};

class PopupInfoList final : public AssetList<PopupInfo> {
 public:
  static void Describe(engine::TypeBuilder<PopupInfoList>& type);
  /// The first listed descriptor named `popupName` (exact match), or null with a logged error.
  PopupInfo* GetPopupInfoByName(const std::string& popupName) const;
  /// The list asset of the resource folder (see SingletonAsset).
  static PopupInfoList* Get();
};

}  // namespace core
