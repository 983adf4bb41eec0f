#include "ui/popups/unfocus_popup.h"

#include "core/events/event_controller.h"
#include "core/popups/popup_ui_manager.h"
#include "engine/audio/audio_device.h"
#include "engine/base/serde.h"
#include "engine/feedback/time_scale.h"
#include "engine/input/input.h"
#include "engine/scene/application.h"
#include "engine/scene/world.h"
#include "engine/storage/storage.h"

namespace ui {

using core::DefaultEventMessage, core::EventController;

void UnfocusPopup::Describe(engine::TypeBuilder<UnfocusPopup>& type) {
  type.Base<core::PopupUI>();
}

void UnfocusPopup::InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) {
  PopupUI::InitializePopup(std::move(popupInfo), std::move(args));
  engine::World& world = GetWorld();
  // Where time is headed, not where an easing happens to be: a throw or a dropped aim eases
  // back to 1, and giving back the value halfway would leave the level in slow motion.
  engine::TimeScaleRequests& requests = world.Get<engine::TimeScaleRequests>();
  float scale = requests.GetTargetScale();
  _cachedTimeScale = scale == 0 ? 1 : scale;
  requests.Set(0);
  engine::AudioDevice& audio = world.Get<engine::AudioDevice>();
  _cachedAudioVolume = audio.GetVolume() == 0 ? 1 : audio.GetVolume();
  audio.SetVolume(0);
}

void UnfocusPopup::ClosePopup() {
  if (_isClosing) return;
  engine::World& world = GetWorld();
  if (world.Time().timeScale == 0 && _cachedTimeScale != 0)
    world.Get<engine::TimeScaleRequests>().Set(_cachedTimeScale);
  engine::AudioDevice& audio = world.Get<engine::AudioDevice>();
  if (audio.GetVolume() == 0 && _cachedAudioVolume != 0) audio.SetVolume(_cachedAudioVolume);
  PopupUI::ClosePopup();
}

void UnfocusPopupOpener::Describe(engine::TypeBuilder<UnfocusPopupOpener>& type) {
  type.Base<engine::Component>()
      .Field("_popupInfo", &UnfocusPopupOpener::_popupInfo, engine::Required)
      .Note(
          "The focus-loss popup opened when the window loses its focus (not while time is stopped or it is "
          "open already).");
}

void UnfocusPopupOpener::OnOnEnable() {
  GetWorld().Get<engine::Application>().OnFocus.AddListener(
      engine::Bind(this, &UnfocusPopupOpener::OnFocusChanged));
}

void UnfocusPopupOpener::OnOnDisable() {
  GetWorld().Get<engine::Application>().OnFocus.RemoveListener(
      engine::Bind(this, &UnfocusPopupOpener::OnFocusChanged));
}

void UnfocusPopupOpener::OnFocusChanged(bool focused) {
  core::PopupInfo* info = _popupInfo.Get();
  if (focused || !info) return;
  // Time already stopped (the pause screen, a full-screen ad) stays stopped: the screen would
  // take it for a paused game and hand back a running one when closed.
  if (GetWorld().Time().timeScale == 0) return;
  // Opening it again would take the held time and the silence for what to give back.
  if (auto* manager = core::PopupUIManager::Existing();
      manager && manager->IsPopupOpened(info->GetPopupName()))
    return;
  EventController::Invoke(DefaultEventMessage::ShowPopupByInfo, _popupInfo);
}

}  // namespace ui
