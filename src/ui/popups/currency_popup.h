// CurrencyPopup: the HUD of the player's currencies, one counter per currency type, driven only
// by the bus ("SetCurrencyUI", "AddCurrencyUI", "DoFlyingCurrencyUI", "DoFlyingCurrencyUI_Info")
// from its initialization until it closes. A counter shows its own copy of the value, grouped
// ("1,234,567"); the saved balance is changed by whoever sends the message.
//
// Flying coins are made from the counter's coin template under the popup, anchored at its lower
// left, jump out of a world point (or an interface rectangle) and fly to `CurrencyOrigin`, adding
// to the counter as they arrive. A flight runs by itself on unscaled time; once the popup is gone
// it makes no further coin. Messages for a currency without a counter are ignored.
#pragma once

#include <vector>

#include "core/popups/popup_ui.h"
#include "engine/canvas/text.h"
#include "engine/feedback/feedback_player.h"
#include "engine/render/camera.h"
#include "items/definitions/currency_adder.h"

namespace ui {

struct CurrencyUIObject {
  static void Describe(engine::TypeBuilder<CurrencyUIObject>& type);
  void UpdateCurrencyText();

  core::CurrencyTypes CurrencyType{};
  engine::Ref<engine::Text> CurrencyText;
  engine::Ref<engine::FeedbackPlayer> OnPositiveValueChange;
  engine::Ref<engine::FeedbackPlayer> OnNegativeValueChange;
  float ValueAnimationSpeed = 0.5f;  // seconds, or units per second when SpeedBased
  bool SpeedBased = false;
  items::FlyingCurrencyInfo FlyingCurrencyInfo;
  engine::Ref<engine::Transform> CurrencyOrigin;
  engine::Ref<engine::FeedbackPlayer> OnFlyingStart;
  engine::Ref<engine::FeedbackPlayer> OnFlyingEnd;
  int32_t CurrencyValue = 0;
  engine::Tween CurrencyTween;
};

class CurrencyPopup final : public core::PopupUI {
 public:
  static void Describe(engine::TypeBuilder<CurrencyPopup>& type);

  void InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) override;
  void ClosePopup() override;
  void SetCurrency(core::CurrencyTypes currencyType, int32_t value, bool animate);
  void AddCurrency(core::CurrencyTypes currencyType, int32_t value, bool animate);
  void DoFlyingCurrency(core::CurrencyTypes currencyType, engine::Ref<engine::Transform> worldPoint,
                        int32_t flyingCurrencyCount, int32_t currencyValue);
  void DoFlyingCurrencyWithInfo(items::FlyingCurrencyInfo flyingCurrencyInfo,
                                core::CurrencyTypes currencyType, engine::Ref<engine::Transform> worldPoint,
                                int32_t flyingCurrencyCount, int32_t currencyValue);

  /// The first counter of the type, or null.
  CurrencyUIObject* FindCounter(core::CurrencyTypes currencyType);

 private:
  void OnOnDestroy() override;
  void Subscribe(bool add);
  engine::Task<> Flight(items::FlyingCurrencyInfo info, core::CurrencyTypes currencyType,
                        engine::Ref<engine::Transform> worldPoint, int32_t count, int32_t currencyValue);
  /// Where a coin from that point starts, in this popup's units from its lower-left corner: the
  /// centre of an interface rectangle, or a world point seen by the main camera.
  engine::Vector2 StartPoint(engine::Transform& worldPoint);
  engine::Camera* MainCamera();
  engine::Vector2 OriginPoint(const CurrencyUIObject& counter) const;
  void LaunchCoin(const items::FlyingCurrencyInfo& info, core::CurrencyTypes currencyType,
                  engine::Ref<engine::Transform> worldPoint, int32_t index, int32_t currencyValue);
  void CoinArrived(core::CurrencyTypes currencyType, items::FlyingCurrencyInfo::IncreaseValueTypes type,
                   int32_t index, int32_t currencyValue, engine::Ref<engine::SceneObject> coin);

  bool _loadCurrencyDataOnStart = false;
  std::vector<CurrencyUIObject> _currencyUIObjects;
  int32_t _currencyTweenID = 0;
  engine::Ref<engine::RectTransform> _canvasRectTransform;
  engine::Ref<engine::Camera> _mainCamera;
};

}  // namespace ui
