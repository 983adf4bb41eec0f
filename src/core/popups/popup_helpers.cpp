/*
 * Three independent components that support popups. The first sends a message text with its colour
 * and timer over the event bus, boxed in objects that the world owns and the sender remembers. The
 * second turns the screen's safe area into rectangle anchors, at start, on call or whenever the
 * area changes. The third asks the canvas for a new layout at start, after a timer or on call.
 */
#include "core/popups/popup_helpers.h"

#include "core/events/event_controller.h"
#include "core/timers/timers_controller.h"
#include "engine/base/type_registry.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/localization.h"
#include "engine/canvas/rect_transform.h"
#include "engine/device/window.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace core {

void MessagePopupInvoker::Describe(engine::TypeBuilder<MessagePopupInvoker>& type) {
  using T = MessagePopupInvoker;
  type.Base<engine::Component>()
      .Field("_invokeOnStart", &T::_invokeOnStart)
      .Note("Shows the message when the object starts.")
      .Field("_messagePopupInfo", &T::_messagePopupInfo)
      .Note("The popup that shows the message.")
      .Field("_messageText", &T::_messageText)
      .Note("The message shown; empty: the text of `_messageLocalizedString` in the current language.")
      .Field("_messageLocalizedString", &T::_messageLocalizedString)
      .Note("The translated message shown when `_messageText` is empty.")
      .Field("_textColor", &T::_textColor)
      .Note("The colour of the message's text.")
      .Field("_messageTimerInfo", &T::_messageTimerInfo)
      .Note("How long, in seconds, the message stays before its popup closes.")
      .Operation("InvokeMessagePopup", static_cast<void (T::*)()>(&T::InvokeMessagePopup))
      .Note("Shows the message in its popup.");
}

void MessagePopupInvoker::OnStart() {
  if (_invokeOnStart) InvokeMessagePopup();
}

void MessagePopupInvoker::InvokeMessagePopup() {
  if (!_messageText.empty()) {
    InvokeMessagePopup(_messageText);
    return;
  }
  // The popup is sent only when the translated text arrives, with the colour and timer set at that
  // moment.
  engine::Localization::Get().Request(_messageLocalizedString, engine::Bind(this, [this](std::string text) {
                                        InvokeMessagePopup(std::move(text));
                                      }));
}

// Every send has boxes of its own: the popup reads them when it opens, a frame or more later,
// and a second send before then must not change what the first one shows.
void MessagePopupInvoker::InvokeMessagePopup(std::string messageString) {
  engine::World& world = GetWorld();
  // The list carries positions and no names, so the order of text, colour and timer is part of the
  // message.
  BusArguments args{MakeBox(world, std::move(messageString)), MakeBox(world, _textColor),
                    MakeBox(world, _messageTimerInfo)};
  // Has to come before the send, which moves args away. The references are kept until OnOnDestroy,
  // so each send adds three.
  _boxes.insert(_boxes.end(), args.begin(), args.end());
  EventController::Invoke(DefaultEventMessage::ShowPopupByInfoWithParams, _messagePopupInfo, std::move(args));
}

void MessagePopupInvoker::OnOnDestroy() {
  // The world owns the boxes, so they would not go with this component by themselves. Boxes
  // already gone are skipped.
  for (const auto& box : _boxes)
    if (auto* live = box.Get()) GetWorld().Destroy(live);
}

// ---- SafeAreaHelper ------------------------------------------------------------------------

void SafeAreaHelper::Describe(engine::TypeBuilder<SafeAreaHelper>& type) {
  type.Base<engine::Component>()
      .Field("_refreshOnStart", &SafeAreaHelper::_refreshOnStart)
      .Note("Fits the rectangle to the screen's safe area when the object starts.")
      .Field("_refreshAfterFrame", &SafeAreaHelper::_refreshAfterFrame)
      .Note("Fits the rectangle again at the end of each frame in which the safe area changed.")
      .Operation("Refresh", &SafeAreaHelper::Refresh)
      .Note("Sets the rectangle's anchors to the screen's safe area; nothing without a rectangle.");
}

// Gives the area and, through `screenSize`, the size it is measured against; both come from the
// same source, so their ratio is meaningful. Without a window the whole canvas counts as the safe
// area, which makes the anchors (0, 0) and (1, 1).
SafeArea SafeAreaHelper::CurrentSafeArea(engine::Vector2* screenSize) {
  engine::World& world = engine::World::Current();
  if (engine::Window* window = world.Get<engine::Renderer>().GetWindow()) {
    engine::PixelRect safe = window->GetSafeArea();
    *screenSize = window->GetPixelSize();
    return {{safe.x, safe.y}, {safe.width, safe.height}};
  }
  *screenSize = world.Get<engine::CanvasSystem>().GetPixelSize();
  return {{0, 0}, *screenSize};
}

std::pair<engine::Vector2, engine::Vector2> SafeAreaHelper::Anchors(const SafeArea& safe,
                                                                    engine::Vector2 screen) {
  // Avoids a division by zero while the screen has no size; the rectangle then spans its whole
  // parent.
  if (screen.x <= 0 || screen.y <= 0) return {{0, 0}, {1, 1}};
  // Anchors are fractions of the screen. For a 1000 by 2000 screen with a safe area at (0, 100)
  // sized 1000 by 1800, low is (0, 0.05) and high is (1, 0.95), since 100 + 1800 = 1900.
  return {safe.position / screen, (safe.position + safe.size) / screen};
}

void SafeAreaHelper::OnAwake() {
  _rectTransform = GetSceneObject().GetComponent<engine::RectTransform>();
  engine::Vector2 screen;
  // The starting point for Follow: with `_refreshOnStart` off, the designed anchors stay until the
  // area first differs from this one.
  _lastSafeArea = CurrentSafeArea(&screen);
}

void SafeAreaHelper::OnStart() {
  if (_refreshOnStart) Refresh();
  // The flag is read only here, so switching it on after the start does not begin the following.
  if (_refreshAfterFrame) StartRoutine(Follow());
}

// Has no exit of its own. It waits before it compares, so the first check comes at the end of a
// frame, and the anchors are written only when the area has changed.
engine::Routine SafeAreaHelper::Follow() {
  while (true) {
    co_yield engine::Wait::EndOfFrame();
    engine::Vector2 screen;
    SafeArea now = CurrentSafeArea(&screen);
    if (now == _lastSafeArea) continue;
    _lastSafeArea = now;
    Refresh();
  }
}

// Reads the area afresh and leaves _lastSafeArea alone, so a call from outside does not disturb
// what Follow compares with.
void SafeAreaHelper::Refresh() {
  engine::RectTransform* rect = _rectTransform.Get();
  if (!rect) return;
  engine::Vector2 screen;
  SafeArea safe = CurrentSafeArea(&screen);
  auto [low, high] = Anchors(safe, screen);
  rect->SetAnchorMin(low);
  rect->SetAnchorMax(high);
}

// ---- CustomLayoutRebuilder -----------------------------------------------------------------

CustomLayoutRebuilder::CustomLayoutRebuilder() {
  // Time is counted in the unit the scheduler names, so the two values belong together: 1 with
  // Frame is one frame.
  _rebuildTimer.Time = DoubleValue(1);
  _rebuildTimer.Scheduler = TimersController::Scheduler::Frame;
}

void CustomLayoutRebuilder::Describe(engine::TypeBuilder<CustomLayoutRebuilder>& type) {
  using T = CustomLayoutRebuilder;
  type.Base<engine::Component>()
      .Field("_rebuildOnStart", &T::_rebuildOnStart)
      .Note("Lays the interface out again when the object starts.")
      .Field("_rebuildAfterTimer", &T::_rebuildAfterTimer)
      .Note("Lays the interface out again once `_rebuildTimer` runs out, each time the component is enabled.")
      .Field("_rebuildTimer", &T::_rebuildTimer)
      .Note("The wait before the layout, 1 frame by default.")
      .Field("_layoutsToRebuild", &T::_layoutsToRebuild)
      .Note(
          "The rectangles that need a new layout; one pass lays out the whole interface, and an empty list "
          "lays out nothing.")
      .Operation("Rebuild", &T::Rebuild)
      .Note("Lays the interface out again, when at least one listed rectangle is there.");
}

void CustomLayoutRebuilder::OnOnEnable() {
  if (!_rebuildAfterTimer) return;
  // The timer is started with this component's instance id as its number. Without a timers
  // controller the delayed layout does not take place.
  if (TimersController* timers = TimersController::Instance())
    timers->StartTimer(_rebuildTimer, static_cast<int>(GetInstanceID()),
                       engine::Bind(this, &CustomLayoutRebuilder::Rebuild));
}

void CustomLayoutRebuilder::OnStart() {
  if (_rebuildOnStart) Rebuild();
}

// Entries that are gone are passed over, and the first live one triggers the pass and ends the
// search. A list with no live entry reaches the end without a layout.
void CustomLayoutRebuilder::Rebuild() {
  // The canvas lays out every rectangle in one pass, so one pass serves the whole list.
  for (const auto& rect : _layoutsToRebuild)
    if (rect) {
      engine::Canvas::RebuildLayout();
      return;
    }
}

// MakeBox looks up the box types when a message is sent, so this has to run before the first one.
// A box for a further value type needs its own registration as well.
void RegisterPopupHelperTypes() {
  engine::Register<BoxedValue<std::string>>("BoxedString");
  engine::Register<BoxedValue<engine::Color>>("BoxedColor");
  engine::Register<BoxedValue<TimerInfo>>("BoxedTimerInfo");
  engine::Register<MessagePopupInvoker>();
  engine::Register<SafeAreaHelper>();
  engine::Register<CustomLayoutRebuilder>();
}

}  // namespace core
