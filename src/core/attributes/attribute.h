// Attribute: a named float stat (health, shield, stamina) clamped to its bounds, with change
// events and threshold events on the ratio of value to maximum. An Attributes component owns its
// attributes by value; the name is a VariableString asset, whose value is the attribute's text
// name. The ratio of an attribute whose maximum is 0 is taken as 0.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/values/math_helpers.h"
#include "core/variables/variable.h"

namespace core {

/// The change events of one attribute, raised inside the write that caused them.
struct EventsGroup {
  static void Describe(engine::TypeBuilder<EventsGroup>& type);
  engine::Event<float> OnAttributeChange;            // the value
  engine::Event<float> OnAttributeChange01;          // value / maximum
  engine::Event<float> OnAttributeChangeDifference;  // requested value - old value
  engine::Event<float, float> OnAttributeChangeCurrentMax;
};

/// Shared so that a caller can remove the very event it added.
using CertainPercentEvents = std::vector<std::shared_ptr<MathHelpers::CertainPercentEvent>>;

class Attribute {
 public:
  static void Describe(engine::TypeBuilder<Attribute>& type);

  const engine::Ref<VariableString>& Name() const { return _name; }
  float Value() const { return _value; }
  /// Nothing happens for the current value. Otherwise raises the difference (before clamping),
  /// stores the value clamped to the bounds, then UpdateAllEvents.
  void SetValue(float value);
  float MinValue() const { return _minValue; }
  float MaxValue() const { return _maxValue; }
  /// The bounds are stored as given: the value is not clamped and no event is raised.
  void SetMinValue(float value) { _minValue = value; }
  void SetMaxValue(float value) { _maxValue = value; }
  EventsGroup& GroupOfEvents() { return _eventsGroup; }
  CertainPercentEvents& AttributeEvents() { return _attributeEvents; }
  float Ratio() const { return _maxValue == 0 ? 0.0f : _value / _maxValue; }
  /// Raises the value, ratio and current-and-maximum events, then checks every threshold in order.
  void UpdateAllEvents();

  engine::Ref<VariableString> _name;
  float _value = 0;
  float _minValue = 0;
  float _maxValue = 0;
  bool AutoChange = false;
  float ChangePerSecondValue = 0;
  EventsGroup _eventsGroup;
  CertainPercentEvents _attributeEvents;
};

/// A link that lets the support attribute (a shield) absorb decreases of the main one first.
class SupportAttribute {
 public:
  static void Describe(engine::TypeBuilder<SupportAttribute>& type);
  const engine::Ref<VariableString>& MainAttributeName() const { return _mainAttributeName; }
  const engine::Ref<VariableString>& SupportAttributeName() const { return _supportAttributeName; }

  engine::Ref<VariableString> _mainAttributeName;
  engine::Ref<VariableString> _supportAttributeName;
};

}  // namespace core
