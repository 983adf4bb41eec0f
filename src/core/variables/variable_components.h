// Components that connect variable assets to scene objects.
//
// AttachToVariableBase<V>: writes `_valueToAttach` into its variable when it starts (unless
// `_setValueOnStart` is off); SetVariableValue and ResetVariableValue are for wired events.
// AssignVariableBase<V>: while enabled, relays every present value of its variable to
// `_onVariableChange`, starting with the current one. A missing variable makes both do nothing.
// The components hold their variable through a Ref; the asset store owns it.
#pragma once

#include "core/variables/variable.h"
#include "engine/scene/component.h"

namespace core {

template <class V>
class AttachToVariableBase : public engine::Component {
 public:
  using U = typename V::ValueType;

  static void Describe(engine::TypeBuilder<AttachToVariableBase>& type) {
    type.template Base<engine::Component>()
        .Field("_variable", &AttachToVariableBase::_variable)
        .Note("The variable written; none: nothing is written.")
        .Field("_setValueOnStart", &AttachToVariableBase::_setValueOnStart)
        .Note("Writes `_valueToAttach` into the variable when the object starts.")
        .Field("_valueToAttach", &AttachToVariableBase::_valueToAttach)
        .Note("The value written at start (often this object or one of its components).")
        .Operation("SetVariableValue", &AttachToVariableBase::SetVariableValue)
        .Note("Writes the value given into the variable.")
        .Operation("ResetVariableValue", &AttachToVariableBase::ResetVariableValue)
        .Note("Writes the empty value into the variable: no object, or 0.");
  }

  virtual void SetVariableValue(U value) {
    if (_variable) _variable->SetValue(std::move(value));
  }
  /// Writes the empty value: no object for references, 0 for numbers.
  virtual void ResetVariableValue() { SetVariableValue(U{}); }

  engine::Ref<V> _variable;
  bool _setValueOnStart = true;
  U _valueToAttach{};

 protected:
  void OnStart() override {
    if (_setValueOnStart) SetVariableValue(_valueToAttach);
  }
};

template <class V>
class AssignVariableBase : public engine::Component {
 public:
  using U = typename V::ValueType;

  static void Describe(engine::TypeBuilder<AssignVariableBase>& type) {
    type.template Base<engine::Component>()
        .Field("_variable", &AssignVariableBase::_variable)
        .Note("The variable followed while the component is enabled; none: nothing is raised.")
        .Field("_onVariableChange", &AssignVariableBase::_onVariableChange)
        .Note(
            "Raised with the variable's value when the component is enabled and at every write; not while an "
            "object variable holds none.");
  }

  engine::Ref<V> _variable;
  engine::Event<U> _onVariableChange;

 protected:
  void OnOnEnable() override {
    // The variable is remembered so that disabling unsubscribes from the one subscribed to.
    _subscribed = _variable;
    if (!_subscribed) return;
    if (_subscribed->HasValue()) OnVariableChange(_subscribed->GetValue());
    _subscribed->OnChange().AddListener(engine::Bind(this, &AssignVariableBase::Relay));
  }
  void OnOnDisable() override {
    if (_subscribed) _subscribed->OnChange().RemoveListener(engine::Bind(this, &AssignVariableBase::Relay));
    _subscribed = nullptr;
  }
  /// Relays a present value (references: not null; texts and numbers: always).
  virtual void OnVariableChange(U value) {
    if constexpr (IsRef<U>)
      if (!value) return;
    _onVariableChange.Invoke(value);
  }

 private:
  void Relay(U value) { OnVariableChange(std::move(value)); }
  engine::Ref<V> _subscribed;
};

/// Also raises `_onSceneObjectExistTransform` with the object's transform, after the object.
class AssignSceneObjectVariable final : public AssignVariableBase<VariableSceneObject> {
 public:
  static void Describe(engine::TypeBuilder<AssignSceneObjectVariable>& type);
  engine::Event<engine::Ref<engine::Transform>> _onSceneObjectExistTransform;

 protected:
  void OnVariableChange(engine::Ref<engine::SceneObject> value) override;
};

using AttachComponentToObjectVariable = AttachToVariableBase<VariableObject>;
using AttachToCameraVariable = AttachToVariableBase<VariableCamera>;
using AttachToFloatVariable = AttachToVariableBase<VariableFloat>;
using AttachToSceneObjectVariable = AttachToVariableBase<VariableSceneObject>;

using AssignCameraVariable = AssignVariableBase<VariableCamera>;
using AssignFloatVariable = AssignVariableBase<VariableFloat>;
using AssignObjectVariable = AssignVariableBase<VariableObject>;
using AssignStringVariable = AssignVariableBase<VariableString>;

}  // namespace core
