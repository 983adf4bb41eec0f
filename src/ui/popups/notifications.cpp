/*
 * Turns a request for a notification into a stacked item that fades away by itself.
 * NotificationCreator boxes the text and sprite and asks by name for the list popup, whose
 * InitializePopup makes one item per call and hands it a hide callback. The item's timer leads to
 * HideNotification, and after the fade-out the callback reports to OnItemHidden, which closes the
 * popup once its list is empty. The creator keeps the boxes alive, since the popup reads them
 * later than the request.
 */
#include "ui/popups/notifications.h"

#include "core/assets/fast_asset_reference_serde.h"
#include "core/events/event_controller.h"
#include "core/popups/popup_bus_components.h"
#include "core/timers/timers_controller.h"
#include "engine/base/serde.h"
#include "engine/canvas/localization.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tweening/tweens.h"
#include "ui/popups/popup_arguments.h"

namespace ui {

void NotificationListItem::Describe(engine::TypeBuilder<NotificationListItem>& type) {
  using T = NotificationListItem;
  type.Base<engine::Component>()
      .Field("_text", &T::_text)
      .Note("The text that shows the notification.")
      .Field("_image", &T::_image)
      .Note("The image that shows the notification's sprite; hidden when it has none.")
      .Field("_canvasGroup", &T::_canvasGroup)
      .Note("The group whose opacity fades in and out; none shows and hides at once.")
      .Field("_fadeAnimationTime", &T::_fadeAnimationTime)
      .Note("How long each fade takes, in seconds of scaled time.")
      .Field("_notificationDefaultTimer", &T::_notificationDefaultTimer)
      .Note("How long the item stays before fading out when the popup gives no timer (3 seconds by default).")
      .Operation("HideNotification", &T::HideNotification)
      .Note("Fades the item out, tells the popup, and destroys the item.");
}

NotificationListItem::NotificationListItem() {
  _notificationDefaultTimer.Time.SetValue(3);
}

// Fills the item, then starts the fade-in and the stay timer together. With the defaults the 3
// seconds include the 0.25 second fade-in, so the item is gone after about 3.25 seconds if both
// clocks run at the same rate.
void NotificationListItem::ShowNotification(std::string text, std::string sprite,
                                            const core::TimerInfo* notificationTimer,
                                            std::function<void()> onHideCallback) {
  if (auto* widget = _text.Get()) widget->SetText(std::move(text));
  if (auto* image = _image.Get()) {
    image->GetSceneObject().SetActive(!sprite.empty());
    if (!sprite.empty()) image->SetSprite(std::move(sprite));
  }
  Fade(1, {});
  _onHideCallback = std::move(onHideCallback);
  // The timer is copied, so the caller's pointer needs to be valid only during this call.
  core::TimerInfo timer = notificationTimer ? *notificationTimer : _notificationDefaultTimer;
  core::TimersController::Instance()->StartTimer(timer, 0,
                                                 engine::Bind(this, &NotificationListItem::HideNotification));
}

void NotificationListItem::HideNotification() {
  // Stops a fade that is still running, so that two tweens don't write opposite values to the same
  // opacity.
  if (_fadeTween.IsActive() && _fadeTween.IsPlaying()) _fadeTween.Kill(false);
  // On completion the callback is moved out and cleared before it is called, so it can't run
  // twice. It runs before Destroy, so the popup drops its entry while the item still exists.
  Fade(0, engine::Bind(this, [this] {
         std::function<void()> callback = std::move(_onHideCallback);
         _onHideCallback = nullptr;
         if (callback) callback();
         GetWorld().Destroy(&GetSceneObject());
       }));
}

// Without a canvas group there is nothing to animate and `onComplete` runs before this returns;
// HideNotification then reports and destroys the item immediately.
void NotificationListItem::Fade(float alpha, engine::Delegate<> onComplete) {
  engine::CanvasGroup* group = _canvasGroup.Get();
  if (!group) {
    onComplete.Invoke();
    return;
  }
  engine::Ref<engine::CanvasGroup> ref(group);
  _fadeTween = engine::Tweens::To(
                   group, [ref] { return ref->GetAlpha(); }, [ref](float a) { ref->SetAlpha(a); }, alpha,
                   _fadeAnimationTime)
                   .OnComplete(std::move(onComplete));
}

// ---- NotificationsListPopup -----------------------------------------------------------------

void NotificationsListPopup::Describe(engine::TypeBuilder<NotificationsListPopup>& type) {
  using T = NotificationsListPopup;
  type.Base<core::PopupUI>()
      .Field("_notificationListItemTemplate", &T::_notificationListItemTemplate)
      .Note(
          "The template made for each notification; it must carry a notification item (otherwise an error is "
          "logged).")
      .Field("_notificationsParent", &T::_notificationsParent)
      .Note("The transform the items are stacked under; none stacks them under the popup.")
      .Field("_notificationShowTimer", &T::_notificationShowTimer)
      .Note("How long each item stays; a length of 0 or less leaves each item its own default.")
      .Property("ItemCount", &T::GetItemCount)
      .Note("How many notifications are showing.");
}

// Runs once per notification, also while the popup is already open: each call adds an item and
// leaves the earlier ones in place.
void NotificationsListPopup::InitializePopup(engine::Ref<core::PopupInfo> popupInfo,
                                             core::BusArguments args) {
  PopupUI::InitializePopup(std::move(popupInfo), args);
  engine::Transform* parent = _notificationsParent ? _notificationsParent.Get() : &GetTransform();
  engine::SceneObject* made = _notificationListItemTemplate.Instantiate(parent);
  auto* item = made ? made->GetComponent<NotificationListItem>() : nullptr;
  if (!item) {
    engine::Log::Error("[NotificationsListPopup]: The item template has no NotificationListItem");
    if (made) GetWorld().Destroy(made);
    // A failed item closes the popup only when no others are showing; otherwise the last of those
    // closes it through OnItemHidden.
    if (_notificationItems.empty()) ClosePopup();
    return;
  }
  engine::Ref<NotificationListItem> ref(item);
  _notificationItems.push_back(ref);
  std::string sprite;
  // The sprite is optional: a request with the text alone keeps the empty string, which hides the
  // item's image.
  if (args.size() > 1)
    sprite = PopupArgument<std::string>(args, 1, "NotificationsListPopup", "a sprite path").value_or("");
  // True when the popup's own timer overrides the item's. A length of 0 passes null below, and the
  // item falls back to its default of 3 seconds.
  bool ownTimer = _notificationShowTimer.Time.GetValue() > 0;
  // The callback holds references and checks the popup before using it, because an item stacked
  // under another parent may outlive the popup.
  engine::Ref<NotificationsListPopup> self(this);
  item->ShowNotification(ArgumentText(args, 0), sprite, ownTimer ? &_notificationShowTimer : nullptr,
                         [self, ref] {
                           if (auto* popup = self.Get()) popup->OnItemHidden(ref);
                         });
}

// Items may finish in any order, as each is removed by reference and not by position. With three
// showing, the third to go closes the popup.
void NotificationsListPopup::OnItemHidden(engine::Ref<NotificationListItem> item) {
  std::erase(_notificationItems, item);
  if (_notificationItems.empty()) ClosePopup();
}

// ---- NotificationCreator --------------------------------------------------------------------

void NotificationCreator::Describe(engine::TypeBuilder<NotificationCreator>& type) {
  using T = NotificationCreator;
  type.Base<engine::Component>()
      .Field("_createOnStart", &T::_createOnStart)
      .Note("Whether a notification is asked for when the component starts.")
      .Field("_localizedStringText", &T::_localizedStringText)
      .Note("The string key of the notification's text; empty uses `_notificationText` as it stands.")
      .Field("_notificationText", &T::_notificationText)
      .Note("The notification's text, when no string key is given.")
      .Field("_notificationSprite", &T::_notificationSprite)
      .Note("The data path of the notification's image; empty shows none.");
}

void NotificationCreator::OnStart() {
  if (!_createOnStart) return;
  if (_localizedStringText.empty()) {
    CreateNotification(_notificationText, _notificationSprite);
    return;
  }
  // The text arrives through a callback, so the notification is created when the string is
  // delivered; the sprite field is read at that moment too.
  engine::Localization::Get().Request(_localizedStringText, engine::Bind(this, [this](std::string text) {
                                        CreateNotification(std::move(text), _notificationSprite);
                                      }));
}

// Boxes pile up for the creator's whole life, two per notification, and are destroyed here; those
// already gone are skipped.
void NotificationCreator::OnOnDestroy() {
  for (const auto& box : _boxes)
    if (auto* live = box.Get()) GetWorld().Destroy(live);
}

void NotificationCreator::CreateNotification(std::string text, std::string sprite) {
  // The boxes are read when the popup initializes, a frame or more later; they die with this.
  engine::World& world = GetWorld();
  // The order is what the list popup reads: text at index 0, sprite path at index 1.
  core::BusArguments args{core::MakeBox(world, std::move(text)), core::MakeBox(world, std::move(sprite))};
  // The boxes must be recorded before `args` is moved into the event, which may leave the list
  // empty.
  _boxes.insert(_boxes.end(), args.begin(), args.end());
  core::EventController::Invoke(core::DefaultEventMessage::ShowPopupByName,
                                std::string("NotificationsListPopup"), std::move(args));
}

}  // namespace ui
