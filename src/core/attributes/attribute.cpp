#include "core/attributes/attribute.h"

#include <algorithm>

#include "engine/base/serde.h"

namespace core {

void EventsGroup::Describe(engine::TypeBuilder<EventsGroup>& type) {
  type.Field("OnAttributeChange", &EventsGroup::OnAttributeChange)
      .Field("OnAttributeChange01", &EventsGroup::OnAttributeChange01)
      .Field("OnAttributeChangeDifference", &EventsGroup::OnAttributeChangeDifference)
      .Field("OnAttributeChangeCurrentMax", &EventsGroup::OnAttributeChangeCurrentMax);
}

void Attribute::Describe(engine::TypeBuilder<Attribute>& type) {
  type.Field("_name", &Attribute::_name)
      .Field("_value", &Attribute::_value)
      .Field("_minValue", &Attribute::_minValue)
      .Field("_maxValue", &Attribute::_maxValue)
      .Field("AutoChange", &Attribute::AutoChange)
      .Field("ChangePerSecondValue", &Attribute::ChangePerSecondValue)
      .Field("_eventsGroup", &Attribute::_eventsGroup)
      .Field("_attributeEvents", &Attribute::_attributeEvents)
      .Check([](const Attribute& attribute) {
        return attribute._minValue <= attribute._maxValue
                   ? std::string()
                   : fmt::format("the minimum {} is above the maximum {}", attribute._minValue,
                                 attribute._maxValue);
      });
}

void SupportAttribute::Describe(engine::TypeBuilder<SupportAttribute>& type) {
  type.Field("_mainAttributeName", &SupportAttribute::_mainAttributeName)
      .Field("_supportAttributeName", &SupportAttribute::_supportAttributeName);
}

void Attribute::SetValue(float value) {
  if (value == _value) return;
  _eventsGroup.OnAttributeChangeDifference.Invoke(value - _value);
  _value = value > _maxValue ? _maxValue : (value < _minValue ? _minValue : value);
  UpdateAllEvents();
}

void Attribute::UpdateAllEvents() {
  _eventsGroup.OnAttributeChange.Invoke(_value);
  _eventsGroup.OnAttributeChange01.Invoke(Ratio());
  _eventsGroup.OnAttributeChangeCurrentMax.Invoke(_value, _maxValue);
  // A handler may add or remove thresholds; the check walks the list as it was.
  CertainPercentEvents events = _attributeEvents;
  for (const auto& event : events)
    if (event) event->CheckAndInvoke(Ratio());
}

}  // namespace core
