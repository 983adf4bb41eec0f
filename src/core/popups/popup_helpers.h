// Small components that work with popups.
//
// MessagePopupInvoker asks the manager for the message popup with a text, a colour and a display
// time: the arguments travel as BoxedValue objects (string, Color, TimerInfo, in that order),
// owned by the invoker, reused by each send and destroyed with it. With no `_messageText` the
// text of `_messageLocalizedString` (a string key) is requested and sent when it arrives.
//
// SafeAreaHelper fits its rectangle's anchors to the screen's safe area (the window's; the whole
// drawable without a window). CustomLayoutRebuilder forces a layout pass for its rectangles.
#pragma once

#include <string>
#include <vector>

#include "core/popups/popup_bus_components.h"
#include "core/popups/popup_info.h"
#include "core/timers/timer_info.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/base/routine.h"
#include "engine/scene/component.h"

namespace engine {
class RectTransform;
}

namespace core {

class MessagePopupInvoker final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<MessagePopupInvoker>& type);

  void InvokeMessagePopup();
  void InvokeMessagePopup(std::string messageString);

  bool _invokeOnStart = false;
  engine::Ref<PopupInfo> _messagePopupInfo;
  std::string _messageText;
  std::string _messageLocalizedString;
  engine::Color _textColor{1, 1, 1, 1};
  TimerInfo _messageTimerInfo;

 private:
  void OnStart() override;
  void OnOnDestroy() override;

  BusArguments _boxes;  // the arguments of every send, destroyed with the invoker
};

/// A safe area and a screen, both in pixels from the lower left.
struct SafeArea {
  engine::Vector2 position{0, 0};
  engine::Vector2 size{0, 0};
  bool operator==(const SafeArea&) const = default;
};

class SafeAreaHelper final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SafeAreaHelper>& type);

  void Refresh();
  /// The screen's safe area now, and the screen's size.
  static SafeArea CurrentSafeArea(engine::Vector2* screenSize);
  /// The anchors (min, max) that fit `safe` on a screen of `screen` pixels.
  static std::pair<engine::Vector2, engine::Vector2> Anchors(const SafeArea& safe, engine::Vector2 screen);

  bool _refreshOnStart = true;
  bool _refreshAfterFrame = false;

 private:
  void OnAwake() override;
  void OnStart() override;
  engine::Routine Follow();

  engine::Ref<engine::RectTransform> _rectTransform;
  SafeArea _lastSafeArea;
};

class CustomLayoutRebuilder final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<CustomLayoutRebuilder>& type);
  CustomLayoutRebuilder();

  void Rebuild();

  bool _rebuildOnStart = false;
  bool _rebuildAfterTimer = false;
  TimerInfo _rebuildTimer;
  std::vector<engine::Ref<engine::RectTransform>> _layoutsToRebuild;

 private:
  void OnOnEnable() override;
  void OnStart() override;
};

void RegisterPopupHelperTypes();

}  // namespace core
