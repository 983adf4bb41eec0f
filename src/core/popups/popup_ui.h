// PopupUI: the base of every popup. It plays its show animation when created, is given its
// descriptor and arguments by the popup manager (InitializePopup, possibly again while open) and
// closes exactly once: OnPopupClose, then the close animation, then the release of its object.
//
// Animations are the listed descriptions of `_tweener`. The object is released once every close
// tween has ended, whether it completed, was killed or never started for want of a target; a
// popup without close indexes (or without a tweener) is released at once. Destroying an open
// popup (a scene change) still raises OnPopupClose, so the manager forgets it. Arguments are the
// bus's argument lists; the base ignores them.
#pragma once

#include <vector>

#include "core/events/bus_payload.h"
#include "core/popups/popup_info.h"
#include "engine/base/delegate.h"
#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/base/routine.h"
#include "engine/scene/component.h"
#include "engine/tweening/tween.h"

namespace core {

class Tweener;

class PopupUI : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<PopupUI>& type);

  PopupInfo* GetPopupInfo() const { return _popupInfo.Get(); }
  /// The descriptor's name; empty before initialization.
  std::string GetPopupName() const;
  bool GetIsClosing() const { return _isClosing; }

  /// Starts the show tweens; false (and no callback) when there are none.
  virtual bool ShowPopupAnimation(engine::Delegate<> callback);
  /// Starts the close tweens; `callback` runs once all of them ended. False when there are none.
  virtual bool ClosePopupAnimation(engine::Delegate<> callback);
  virtual void InitializePopup(engine::Ref<PopupInfo> popupInfo, BusArguments args);
  /// Closes once; later calls do nothing.
  virtual void ClosePopup();

  engine::Event<engine::Ref<PopupUI>> OnPopupInitialized;
  engine::Event<engine::Ref<PopupUI>> OnPopupClose;

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnOnDestroy() override;

  bool _initializeOnStart = false;
  engine::Ref<PopupInfo> _initializationPopupInfo;
  engine::Ref<Tweener> _tweener;
  std::vector<int32_t> _tweenIndexesOnShow;
  std::vector<int32_t> _tweenIndexesOnClose;
  engine::Ref<PopupInfo> _popupInfo;
  bool _isClosing = false;

 private:
  bool PlayTweens(const std::vector<int32_t>& indexes, engine::Delegate<> callback);
  engine::Routine WaitForTweens(std::vector<engine::Tween> tweens, engine::Delegate<> callback);
  void Release();
};

}  // namespace core
