// Bus invoker components: raise their key's message (see bus_components.h) when they start,
// with `_invokeOnStart`, or when Raise is called (from code or a designer-wired event). With
// `_sendEventMessageSceneObjectOwner` the invoker's own scene object travels first; listeners
// must agree on that form, as on the payload types, or the bus logs a mismatch.
//
// The parameterless Raise() stays callable on typed invokers and sends no payload.
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "core/events/bus_components.h"
#include "core/events/event_controller.h"

namespace core {

class EventInvokerBase : public engine::Component, public BusKeySource {
 public:
  static void Describe(engine::TypeBuilder<EventInvokerBase>& type);

  void Raise() { Send(); }

  bool _invokeOnStart = false;
  bool _sendEventMessageSceneObjectOwner = false;

 protected:
  /// Runs once when the component starts, with `_invokeOnStart` on.
  virtual void OnStartInvoke() { Raise(); }
  void OnStart() override {
    if (_invokeOnStart) OnStartInvoke();
  }
  template <class... A>
  void Send(A&&... parameters) {
    std::optional<std::string> key = Key(*this);
    if (!key) return;
    if (_sendEventMessageSceneObjectOwner)
      EventController::Invoke(*key, engine::Ref<engine::SceneObject>(&GetSceneObject()),
                              std::forward<A>(parameters)...);
    else
      EventController::Invoke(*key, std::forward<A>(parameters)...);
  }
};

/// The payload raised at start: `_onStartParameter` for one parameter, else `_onStartParameter0`...
template <class... T>
struct InvokerStartParameters;
template <class A>
struct InvokerStartParameters<A> {
  A _onStartParameter{};
  template <class S>
  static void DescribeStart(engine::TypeBuilder<S>& type) {
    type.Field("_onStartParameter", &S::_onStartParameter)
        .Note("The payload raised at start, with `_invokeOnStart`.");
  }
  std::tuple<A> StartParameters() const { return {_onStartParameter}; }
};
template <class A, class B>
struct InvokerStartParameters<A, B> {
  A _onStartParameter0{};
  B _onStartParameter1{};
  template <class S>
  static void DescribeStart(engine::TypeBuilder<S>& type) {
    type.Field("_onStartParameter0", &S::_onStartParameter0)
        .Note("The first payload value raised at start, with `_invokeOnStart`.")
        .Field("_onStartParameter1", &S::_onStartParameter1)
        .Note("The second payload value raised at start, with `_invokeOnStart`.");
  }
  std::tuple<A, B> StartParameters() const { return {_onStartParameter0, _onStartParameter1}; }
};
template <class A, class B, class C>
struct InvokerStartParameters<A, B, C> {
  A _onStartParameter0{};
  B _onStartParameter1{};
  C _onStartParameter2{};
  template <class S>
  static void DescribeStart(engine::TypeBuilder<S>& type) {
    type.Field("_onStartParameter0", &S::_onStartParameter0)
        .Note("The first payload value raised at start, with `_invokeOnStart`.")
        .Field("_onStartParameter1", &S::_onStartParameter1)
        .Note("The second payload value raised at start, with `_invokeOnStart`.")
        .Field("_onStartParameter2", &S::_onStartParameter2)
        .Note("The third payload value raised at start, with `_invokeOnStart`.");
  }
  std::tuple<A, B, C> StartParameters() const {
    return {_onStartParameter0, _onStartParameter1, _onStartParameter2};
  }
};

template <class... T>
class EventInvokerWithParameterBase : public EventInvokerBase, public InvokerStartParameters<T...> {
  using Self = EventInvokerWithParameterBase;

 public:
  static void Describe(engine::TypeBuilder<EventInvokerWithParameterBase>& type) {
    type.template Base<EventInvokerBase>();
    InvokerStartParameters<T...>::DescribeStart(type);
    type.Operation("Raise", static_cast<void (Self::*)(T...)>(&Self::Raise))
        .Note("Raises the message with the values given.");
  }

  using EventInvokerBase::Raise;
  virtual void Raise(T... parameters) { Send(std::move(parameters)...); }

 protected:
  void OnStartInvoke() override {
    std::apply([this](T... parameters) { Raise(std::move(parameters)...); }, this->StartParameters());
  }
};

using EventInvokerBool = EventInvokerWithParameterBase<bool>;
using EventInvokerFloat = EventInvokerWithParameterBase<float>;
using EventInvokerFloatFloat = EventInvokerWithParameterBase<float, float>;
using EventInvokerSceneObject = EventInvokerWithParameterBase<engine::Ref<engine::SceneObject>>;
using EventInvokerInt = EventInvokerWithParameterBase<int32_t>;
using EventInvokerString = EventInvokerWithParameterBase<std::string>;
using EventInvokerTransform = EventInvokerWithParameterBase<engine::Ref<engine::Transform>>;
using EventInvokerTransformArray = EventInvokerWithParameterBase<std::vector<engine::Ref<engine::Transform>>>;
using EventInvokerVariableString = EventInvokerWithParameterBase<engine::Ref<VariableString>>;
using EventInvokerVector2 = EventInvokerWithParameterBase<engine::Vector2>;
using EventInvokerVector3 = EventInvokerWithParameterBase<engine::Vector3>;
using EventInvokerRigidbody = EventInvokerWithParameterBase<engine::Ref<engine::Rigidbody>>;
using EventInvokerSelectable = EventInvokerWithParameterBase<engine::Ref<engine::Selectable>>;

/// A sprite is the data path of its picture here, so it travels as text.
class EventInvokerSprite final : public EventInvokerString {
 public:
  static void Describe(engine::TypeBuilder<EventInvokerSprite>& type);
};

/// Registers the bus listener and invoker components under their names.
void RegisterBusComponentTypes();

}  // namespace core
