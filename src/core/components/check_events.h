// One-shot checks that raise one of two or three wired events: a float comparison row, the
// running platform, the screen's aspect ratio, a string, and the saved control type.
#pragma once

#include <string>
#include <vector>

#include "core/variables/variable.h"
#include "engine/base/event.h"
#include "engine/base/type_slot.h"
#include "engine/device/platform.h"
#include "engine/scene/component.h"

namespace core {

/// Compares a value B with `_valueA`: equal within `_tolerance`, else A bigger or A smaller; a
/// value that is not a number raises nothing.
struct FloatCompareEvents {
  static void Describe(engine::TypeBuilder<FloatCompareEvents>& type);
  void InvokeCompare(float valueB);

  float _valueA = 0;
  float _tolerance = 0;
  engine::Event<> _onValuesEqual;
  engine::Event<> _onValueABigger;
  engine::Event<> _onValueASmaller;
};

class PlatformCheckEvents final : public engine::Component {
 public:
  struct PlatformEvent {
    static void Describe(engine::TypeBuilder<PlatformEvent>& type);
    engine::RuntimePlatform _runtimePlatform = engine::RuntimePlatform::LinuxPlayer;
    engine::Event<> ThisPlatform;
    engine::Event<> NotThisPlatform;
  };
  static void Describe(engine::TypeBuilder<PlatformCheckEvents>& type);
  /// Every row raises exactly one of its events.
  void Check();

  bool _checkOnStart = true;
  std::vector<PlatformEvent> _platformEvents;

 private:
  void OnStart() override;
};

/// At start only: compares width / height of the screen in pixels with each row's ratio.
class ScreenRatioCheckEvents final : public engine::Component {
 public:
  struct RationEvents {
    static void Describe(engine::TypeBuilder<RationEvents>& type);
    float _ratio = 0;
    float _equalityTolerance = 0;
    engine::Event<> OnCurrentRatioSmaller;
    engine::Event<> OnCurrentRatioBigger;
    engine::Event<> OnEqual;
  };
  static void Describe(engine::TypeBuilder<ScreenRatioCheckEvents>& type);

  bool _checkOnStart = true;
  std::vector<RationEvents> _ratioCheckers;

 private:
  void OnStart() override;
};

class StringChecker final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<StringChecker>& type);
  /// Raises every pair equal to the text, or the default event when none is.
  void CheckWithStringEvents(std::string checkString);

  std::vector<EventPair<std::string>> _stringEvents;
  engine::Event<> _defaultEvent;
};

/// Reads the saved control type ("WEBGLControlType", Keyboard when absent); never writes it.
class WEBGLMobileControlChecker final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<WEBGLMobileControlChecker>& type);
  void Check();

  bool _checkOnStart = false;
  engine::Event<> OnMobileControlActive;
  engine::Event<> OnMobileControlNotActive;

 private:
  void OnStart() override;
};

}  // namespace core
