/*
 * Describes the attribute types to the type registry and carries out writes to an attribute. A
 * write goes through SetValue, which announces the requested difference, stores the clamped value
 * and hands over to UpdateAllEvents. That raises the remaining events and then checks the
 * thresholds, all before the write returns, so handlers run inside it.
 */
#include "core/attributes/attribute.h"

#include <algorithm>

namespace core {

void EventsGroup::Describe(engine::TypeBuilder<EventsGroup>& type) {
  type.Field("OnAttributeChange", &EventsGroup::OnAttributeChange)
      .Note(
          "Raised with the new value (after clamping) whenever the value is written or the events are "
          "refreshed.")
      .Field("OnAttributeChange01", &EventsGroup::OnAttributeChange01)
      .Note(
          "Raised with the value as a share of the maximum (0 when the maximum is 0), alongside "
          "`OnAttributeChange`.")
      .Field("OnAttributeChangeDifference", &EventsGroup::OnAttributeChangeDifference)
      .Note(
          "Raised first on a change, with the requested value minus the old one, before clamping; negative "
          "for a decrease.")
      .Field("OnAttributeChangeCurrentMax", &EventsGroup::OnAttributeChangeCurrentMax)
      .Note("Raised with the value and the maximum, alongside `OnAttributeChange`.");
}

void Attribute::Describe(engine::TypeBuilder<Attribute>& type) {
  type.Field("_name", &Attribute::_name)
      .Note(
          "The name asset; its text is the name by which operations and other components find the attribute.")
      .Field("_value", &Attribute::_value)
      .Note("The current value, kept within the bounds when written.")
      .Field("_minValue", &Attribute::_minValue)
      .Note("The lowest value it may take; not above the maximum.")
      .Field("_maxValue", &Attribute::_maxValue)
      .Note(
          "The highest value it may take; also the whole from which the share and the percentage changes are "
          "counted.")
      .Field("AutoChange", &Attribute::AutoChange)
      .Note("Changes the value by `ChangePerSecondValue` every second while the component runs.")
      .Field("ChangePerSecondValue", &Attribute::ChangePerSecondValue)
      .Note(
          "How much the value changes each second while `AutoChange` is on; negative drains it, 0 keeps it.")
      .Field("_eventsGroup", &Attribute::_eventsGroup)
      .Note("The events raised when the value changes.")
      .Field("_attributeEvents", &Attribute::_attributeEvents)
      .Note("Threshold events checked in order against the share of the maximum after every change.")
      .Check([](const Attribute& attribute) {
        // Equal bounds are accepted: with both at 5, every changing write stores 5. A minimum of
        // 10 over a maximum of 5 gives the message.
        return attribute._minValue <= attribute._maxValue
                   ? std::string()
                   : fmt::format("the minimum {} is above the maximum {}", attribute._minValue,
                                 attribute._maxValue);
      });
}

void SupportAttribute::Describe(engine::TypeBuilder<SupportAttribute>& type) {
  type.Field("_mainAttributeName", &SupportAttribute::_mainAttributeName)
      .Note("The attribute whose decreases the support takes first.")
      .Field("_supportAttributeName", &SupportAttribute::_supportAttributeName)
      .Note(
          "The attribute (a shield) that absorbs the decrease; what it cannot take passes to the main one.");
}

void Attribute::SetValue(float value) {
  // The comparison uses the requested value, not the clamped one. At 100 of 100, a write of 120
  // still raises a difference of 20 and all the other events, though the stored value stays 100.
  if (value == _value) return;
  // Raised while the old value is still stored. A handler that writes the attribute here is
  // overwritten by the store that follows.
  _eventsGroup.OnAttributeChangeDifference.Invoke(value - _value);
  _value = value > _maxValue ? _maxValue : (value < _minValue ? _minValue : value);
  UpdateAllEvents();
}

void Attribute::UpdateAllEvents() {
  // Value and ratio are read anew for each event, so if a handler writes the attribute, the later
  // events carry the newer value.
  _eventsGroup.OnAttributeChange.Invoke(_value);
  _eventsGroup.OnAttributeChange01.Invoke(Ratio());
  _eventsGroup.OnAttributeChangeCurrentMax.Invoke(_value, _maxValue);
  // A handler may add or remove thresholds; the check walks the list as it was.
  CertainPercentEvents events = _attributeEvents;
  // The copied list shares ownership, so a threshold removed by a handler stays alive and is still
  // checked in this pass; an added one waits for the next.
  for (const auto& event : events)
    if (event) event->CheckAndInvoke(Ratio());
}

}  // namespace core
