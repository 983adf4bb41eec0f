// Attributes: the attributes of one object, found by name, changed by an amount, a percentage of
// the maximum or to a value, with support attributes absorbing decreases and auto-changing
// attributes stepped over time.
//
// Every operation takes an AttributeName: a name asset (matches the attribute whose `_name` is
// that very asset) or a text (matches the attribute whose name asset's value equals it). A name
// that matches nothing does nothing and gives 0, null or false. Attributes live in the component;
// pointers handed out stay valid while it lives and its configuration is not reloaded.
//
// At its start the component raises UpdateAllEvents on every attribute, then starts its update
// routine ("<instance id>AttributesUpdateRoutine" on the RoutineController), which steps one
// auto-changing attribute per frame and ends one frame after a pass that stepped nothing. It is
// stopped when the component is destroyed. Main thread only; handlers may write attributes again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/attributes/attribute.h"
#include "engine/base/routine.h"
#include "engine/scene/component.h"

namespace core {

class AttributeName {
 public:
  AttributeName(const VariableString* asset) : _asset(asset), _byAsset(true) {}  // NOLINT
  AttributeName(const engine::Ref<VariableString>& asset)                        // NOLINT
      : AttributeName(asset.Get()) {}
  AttributeName(std::string_view text) : _text(text) {}    // NOLINT
  AttributeName(const char* text) : _text(text) {}         // NOLINT
  AttributeName(const std::string& text) : _text(text) {}  // NOLINT
  bool Matches(const engine::Ref<VariableString>& name) const;
  /// The same name in its text form (the value of a name asset; none for a missing asset).
  AttributeName AsText() const;

 private:
  const VariableString* _asset = nullptr;
  std::string _text;
  bool _byAsset = false;
  bool _missing = false;
};

class Attributes final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Attributes>& type);

  /// The first match in configured order, or null.
  Attribute* GetAttribute(const AttributeName& name);
  bool IsAttributeExist(const AttributeName& name) { return GetAttribute(name) != nullptr; }
  /// Writes value + percent / 100 * maximum (no support absorption); returns the new value.
  float ChangeAttributeInPercentage(const AttributeName& name, float percent);
  /// Adds `value`; a decrease goes to the first support link of the attribute first, and only
  /// what the support chain does not absorb reaches the attribute. Returns the new value.
  float ChangeAttributeByValue(const AttributeName& name, float value);
  float SetAttributeValue(const AttributeName& name, float value);
  float GetAttributeValue(const AttributeName& name);
  float GetAttributeMinValue(const AttributeName& name);
  float GetAttributeMaxValue(const AttributeName& name);
  /// The attribute's value event; null when no attribute matches.
  engine::Event<float>* GetOnAttributeChange(const AttributeName& name);

  /// Appends a threshold whose event calls `onPercentReach`; returns the attribute or null.
  Attribute* ListenToCertainPercent(const AttributeName& name, float percentToInvoke,
                                    MathHelpers::ConditionTypes conditionTypes,
                                    bool invokeOnceOnConditionTrue, bool invokeOnlyOnce,
                                    engine::Delegate<> onPercentReach);
  Attribute* ListenToCertainPercent(const AttributeName& name,
                                    std::shared_ptr<MathHelpers::CertainPercentEvent> percentEvent);
  /// Removes the first occurrence of that very event.
  Attribute* RemoveCertainPercentEvent(const AttributeName& name,
                                       const std::shared_ptr<MathHelpers::CertainPercentEvent>& percentEvent);

  /// Flip or set AutoChange, then restart the update routine.
  void SwitchAutoChange(const AttributeName& name);
  void SetAutoChange(const AttributeName& name, bool enable);
  void SetAutoChangeValue(const AttributeName& name, float value);

  std::vector<Attribute> _attributes;
  std::vector<SupportAttribute> _supportAttributes;

 protected:
  void OnStart() override;
  void OnOnDestroy() override;

 private:
  /// Lets `attribute` and its supports take a decrease of `amount` (> 0) and gives back what they
  /// leave to the attribute they support. `chain` holds the attributes already taking part.
  float Absorb(Attribute& attribute, float amount, std::vector<const Attribute*>& chain);
  Attribute* SupportOf(const AttributeName& name, const std::vector<const Attribute*>& chain);
  std::string RoutineId() const;
  void RestartUpdateRoutine();
  engine::Routine UpdateRoutine();
  // The text forms of the auto-change operations, as wired calls name the attribute.
  void SwitchAutoChangeByText(std::string name) { SwitchAutoChange(name); }
  void SetAutoChangeByText(std::string name, bool enable) { SetAutoChange(name, enable); }
  void SetAutoChangeValueByText(std::string name, float value) { SetAutoChangeValue(name, value); }
};

}  // namespace core
