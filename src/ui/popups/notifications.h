// The notification list: NotificationsListPopup stacks one NotificationListItem per
// initialization (text, optional sprite) and closes when the last item has faded out;
// NotificationCreator asks for it with a text (or a localized string) and a sprite.
//
// An item fades in, waits for its timer, fades out on scaled time and then destroys itself,
// calling its hide handler. An item without a sprite hides its image; missing widgets are skipped.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/assets/fast_template_reference.h"
#include "core/popups/popup_ui.h"
#include "core/timers/timer_info.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"

namespace ui {

class NotificationListItem final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<NotificationListItem>& type);
  NotificationListItem();

  /// `notificationTimer` null: the item's default timer. `sprite` empty: no image.
  void ShowNotification(std::string text, std::string sprite, const core::TimerInfo* notificationTimer,
                        std::function<void()> onHideCallback);
  void HideNotification();

 private:
  void Fade(float alpha, engine::Delegate<> onComplete);

  engine::Ref<engine::Text> _text;
  engine::Ref<engine::Image> _image;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  float _fadeAnimationTime = 0.25f;  // seconds of scaled time
  core::TimerInfo _notificationDefaultTimer;
  engine::Tween _fadeTween;
  std::function<void()> _onHideCallback;
};

class NotificationsListPopup final : public core::PopupUI {
 public:
  static void Describe(engine::TypeBuilder<NotificationsListPopup>& type);
  void InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) override;
  int32_t GetItemCount() const { return static_cast<int32_t>(_notificationItems.size()); }

 private:
  void OnItemHidden(engine::Ref<NotificationListItem> item);

  core::FastTemplateReference _notificationListItemTemplate;
  engine::Ref<engine::Transform> _notificationsParent;
  core::TimerInfo _notificationShowTimer;  // a length of 0: each item's own timer
  std::vector<engine::Ref<NotificationListItem>> _notificationItems;
};

class NotificationCreator final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<NotificationCreator>& type);
  void CreateNotification(std::string text, std::string sprite);

 private:
  void OnStart() override;
  void OnOnDestroy() override;

  bool _createOnStart = false;
  std::string _localizedStringText;  // a string key; empty: `_notificationText` as it stands
  std::string _notificationText;
  std::string _notificationSprite;  // an image's data path
  std::vector<engine::Ref<engine::Object>> _boxes;
};

}  // namespace ui
