/*
 * Finds attributes by name and changes them, letting support attributes take decreases first. Each
 * operation resolves its name through GetAttribute and writes through Attribute::SetValue, so
 * clamping and events happen there. Decreases by value pass down the support links through
 * SupportOf and Absorb, and what is left over comes back up to the named attribute. Automatic
 * changes run in one routine per component, started at OnStart, restarted when an auto-change flag
 * is set through these operations, and stopped on destruction.
 */
#include "core/attributes/attributes.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/routines/routine_controller.h"
#include "engine/base/serde.h"
#include "engine/scene/world.h"

namespace core {

bool AttributeName::Matches(const engine::Ref<VariableString>& name) const {
  // A missing asset turned into text has to match nothing; without this check its empty text would
  // match an attribute whose name asset holds an empty text.
  if (_missing) return false;
  // The asset form compares identity: another asset with the same text does not match. A null
  // asset matches nothing, not even an attribute without a name.
  if (_byAsset) return _asset && name.Get() == _asset;
  const VariableString* asset = name.Get();
  return asset && asset->GetValue() == _text;
}

AttributeName AttributeName::AsText() const {
  if (!_byAsset) return *this;
  AttributeName text(_asset ? std::string_view(_asset->GetValue()) : std::string_view());
  text._missing = !_asset;
  return text;
}

void Attributes::Describe(engine::TypeBuilder<Attributes>& type) {
  type.Base<engine::Component>()
      .Field("_attributes", &Attributes::_attributes)
      .Note("The attributes, each found by its name; their events are raised once when the object starts.")
      .Field("_supportAttributes", &Attributes::_supportAttributes)
      .Note(
          "Links that make one attribute absorb the decreases of another; the first link naming an attribute "
          "serves it.")
      .Operation("SwitchAutoChange", &Attributes::SwitchAutoChangeByText)
      .Note(
          "Turns the named attribute's automatic change on or off, the other way; an unknown name does "
          "nothing.")
      .Operation("SetAutoChange", &Attributes::SetAutoChangeByText)
      .Note("Turns the named attribute's automatic change on or off; an unknown name does nothing.")
      .Operation("SetAutoChangeValue", &Attributes::SetAutoChangeValueByText)
      .Note("Sets how much the named attribute changes each second; an unknown name does nothing.");
}

Attribute* Attributes::GetAttribute(const AttributeName& name) {
  for (Attribute& attribute : _attributes)
    if (name.Matches(attribute._name)) return &attribute;
  return nullptr;
}

float Attributes::ChangeAttributeInPercentage(const AttributeName& name, float percent) {
  Attribute* attribute = GetAttribute(name);
  if (!attribute) return 0;
  // The share is of the maximum, not of the current value: at 50 of 200, a change of -10 percent
  // takes 20 and leaves 30.
  attribute->SetValue(attribute->Value() + percent / 100 * attribute->MaxValue());
  return attribute->Value();
}

float Attributes::ChangeAttributeByValue(const AttributeName& name, float value) {
  Attribute* main = GetAttribute(name);
  if (!main) return 0;
  if (value < 0) {
    // The chain starts with the attribute itself, so a cycle of links cannot make it its own
    // support.
    std::vector<const Attribute*> chain{main};
    if (Attribute* support = SupportOf(name, chain)) {
      // With health 100 and a shield of 10 with minimum 0, a change of -25 empties the shield and
      // returns 15, so health ends at 85. A shield of 30 drops to 5 and returns -5, and health is
      // not written.
      float overflow = Absorb(*support, -value, chain);
      if (overflow > 0) main->SetValue(main->Value() - overflow);
      return main->Value();
    }
  }
  main->SetValue(main->Value() + value);
  return main->Value();
}

// What a support absorbs is counted as its whole value, not the part above its minimum, so a
// shield of 10 with minimum 5 swallows a hit of 8. What reaches a support is what its own
// supports left, so a hit counts once along a chain.
float Attributes::Absorb(Attribute& attribute, float amount, std::vector<const Attribute*>& chain) {
  chain.push_back(&attribute);
  // Read before any write, because the return value counts what the attribute held on entry.
  float held = attribute.Value();
  float rest = amount;
  if (held > attribute.MinValue()) {
    // Deeper supports are asked first. For a hit of 25 on armor 10 backed by a shield of 20, both
    // with minimum 0, the shield drops to 0 and passes on 5, armor drops to 5, and the result of
    // -5 leaves the main attribute alone.
    if (Attribute* support = SupportOf(attribute._name, chain)) rest = Absorb(*support, amount, chain);
    if (rest > 0) attribute.SetValue(attribute.Value() - rest);
  }
  return rest - held;
}

// The support of the first link whose main name matches; none when that link's support is
// missing or already in the chain (a cycle of links).
Attribute* Attributes::SupportOf(const AttributeName& name, const std::vector<const Attribute*>& chain) {
  for (const SupportAttribute& link : _supportAttributes) {
    if (!name.Matches(link.MainAttributeName())) continue;
    // The link's name is taken as an asset, so the support must carry that very asset.
    Attribute* support = GetAttribute(link.SupportAttributeName());
    if (!support || std::ranges::find(chain, support) != chain.end()) return nullptr;
    return support;
  }
  return nullptr;
}

float Attributes::SetAttributeValue(const AttributeName& name, float value) {
  Attribute* attribute = GetAttribute(name);
  if (!attribute) return 0;
  attribute->SetValue(value);
  return attribute->Value();
}

float Attributes::GetAttributeValue(const AttributeName& name) {
  Attribute* attribute = GetAttribute(name);
  // An unknown name gives 0 just as an attribute at 0 does; IsAttributeExist tells them apart.
  return attribute ? attribute->Value() : 0;
}

float Attributes::GetAttributeMinValue(const AttributeName& name) {
  Attribute* attribute = GetAttribute(name);
  return attribute ? attribute->MinValue() : 0;
}

float Attributes::GetAttributeMaxValue(const AttributeName& name) {
  Attribute* attribute = GetAttribute(name);
  return attribute ? attribute->MaxValue() : 0;
}

engine::Event<float>* Attributes::GetOnAttributeChange(const AttributeName& name) {
  Attribute* attribute = GetAttribute(name);
  // The event lives inside an element of `_attributes`, so the pointer does not survive a change
  // that moves the elements.
  return attribute ? &attribute->GroupOfEvents().OnAttributeChange : nullptr;
}

Attribute* Attributes::ListenToCertainPercent(const AttributeName& name, float percentToInvoke,
                                              MathHelpers::ConditionTypes conditionTypes,
                                              bool invokeOnceOnConditionTrue, bool invokeOnlyOnce,
                                              engine::Delegate<> onPercentReach) {
  // The caller gets the attribute back, not the event. Code that wants to remove the threshold
  // later should build the event itself and use the other overload.
  auto event = std::make_shared<MathHelpers::CertainPercentEvent>(percentToInvoke, conditionTypes,
                                                                  invokeOnceOnConditionTrue, invokeOnlyOnce);
  event->OnCertainPercent.AddListener(std::move(onPercentReach));
  return ListenToCertainPercent(name, std::move(event));
}

Attribute* Attributes::ListenToCertainPercent(
    const AttributeName& name, std::shared_ptr<MathHelpers::CertainPercentEvent> percentEvent) {
  // Looked up by text, so an asset also finds an attribute whose different name asset has the same
  // text. The new threshold is not checked now but at the next UpdateAllEvents.
  Attribute* attribute = GetAttribute(name.AsText());
  if (attribute) attribute->AttributeEvents().push_back(std::move(percentEvent));
  return attribute;
}

Attribute* Attributes::RemoveCertainPercentEvent(
    const AttributeName& name, const std::shared_ptr<MathHelpers::CertainPercentEvent>& percentEvent) {
  Attribute* attribute = GetAttribute(name.AsText());
  if (!attribute) return nullptr;
  auto& events = attribute->AttributeEvents();
  if (auto found = std::ranges::find(events, percentEvent); found != events.end()) events.erase(found);
  // The attribute is returned even when the event was not in its list, so the result does not tell
  // whether something was removed.
  return attribute;
}

void Attributes::SwitchAutoChange(const AttributeName& name) {
  Attribute* attribute = GetAttribute(name);
  if (!attribute) return;
  attribute->AutoChange = !attribute->AutoChange;
  // The routine ends once a pass finds nothing to step, so switching an attribute on has to start
  // it again.
  RestartUpdateRoutine();
}

void Attributes::SetAutoChange(const AttributeName& name, bool enable) {
  Attribute* attribute = GetAttribute(name);
  if (!attribute) return;
  attribute->AutoChange = enable;
  RestartUpdateRoutine();
}

void Attributes::SetAutoChangeValue(const AttributeName& name, float value) {
  // No restart is needed: a running routine reads the rate afresh at each step.
  if (Attribute* attribute = GetAttribute(name)) attribute->ChangePerSecondValue = value;
}

void Attributes::OnStart() {
  for (Attribute& attribute : _attributes) attribute.UpdateAllEvents();
  RestartUpdateRoutine();
}

void Attributes::OnOnDestroy() {
  // The routine runs on the persistent controller and would outlive this component.
  if (RoutineController* controller = RoutineController::Instance()) controller->RoutineStopByID(RoutineId());
}

// The instance ID keeps the routines of different components apart. Start and stop must build the
// same text, or the stop would miss the routine.
std::string Attributes::RoutineId() const {
  return fmt::format("{}AttributesUpdateRoutine", GetInstanceID());
}

void Attributes::RestartUpdateRoutine() {
  if (RoutineController* controller = RoutineController::Instance())
    controller->RoutineStart(UpdateRoutine(), RoutineId());
}

engine::Routine Attributes::UpdateRoutine() {
  bool changed = false;
  do {
    changed = false;
    // Other code can run at each yield, so the loop goes by index, rereads the size and uses no
    // reference after yielding.
    for (size_t i = 0; i < _attributes.size(); ++i) {
      Attribute& attribute = _attributes[i];
      if (!attribute.AutoChange) continue;
      float step = attribute.ChangePerSecondValue * static_cast<float>(GetWorld().Time().deltaTime);
      // Writes directly, so a draining attribute is not shielded by its supports.
      attribute.SetValue(attribute.Value() + step);
      // Set even when the rate is 0, which keeps the routine alive so that a later rate takes
      // effect.
      changed = true;
      co_yield nullptr;
    }
    co_yield nullptr;
  } while (changed);
}

}  // namespace core
