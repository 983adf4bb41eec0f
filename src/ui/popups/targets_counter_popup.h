// TargetsCounterPopup: the HUD line "completed / total" of the level's targets. Opened with the
// number of targets (argument 0, an int); it counts the bus message "OnTargetCompleted" itself,
// up to that number, from its initialization until it closes.
//
// Initializing it again while open starts the count again with the new total and keeps a single
// subscription. The texts and the feedback belong to the template; missing ones are skipped.
#pragma once

#include <cstdint>

#include "core/popups/popup_ui.h"
#include "engine/canvas/text.h"
#include "engine/feedback/feedback_player.h"

namespace ui {

class TargetsCounterPopup final : public core::PopupUI {
 public:
  static void Describe(engine::TypeBuilder<TargetsCounterPopup>& type);

  void InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) override;
  void ClosePopup() override;
  void OnTargetCompleted();

  int32_t GetTargetsLeft() const { return _targetsLeft; }
  int32_t GetTargetsCompletedCount() const { return _targetsCompletedCount; }

 private:
  void OnOnDestroy() override;
  void Subscribe(bool add);

  engine::Ref<engine::Text> _targetsCount;
  engine::Ref<engine::Text> _targetsCompleted;
  engine::Ref<engine::FeedbackPlayer> _onTargetCompleted;
  int32_t _targetsLeft = 0;
  int32_t _targetsCompletedCount = 0;
};

}  // namespace ui
