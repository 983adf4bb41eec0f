/*
 * Describes the base invoker to the engine's type system and registers the bus listener and
 * invoker components. A typed invoker is described by its template's own Describe, which builds on
 * the base description here and adds start parameters and a Raise that takes values. The two base
 * classes are registered without a name, the concrete types under the text given.
 */
#include "core/events/event_invoker.h"

#include "core/events/event_listener.h"
#include "engine/canvas/selectable.h"
#include "engine/physics/rigidbody.h"

namespace core {

void EventInvokerBase::Describe(engine::TypeBuilder<EventInvokerBase>& type) {
  type.Base<engine::Component>()
      .Field("_invokeOnStart", &EventInvokerBase::_invokeOnStart)
      .Note("Raises the message when the object starts (with the start parameters, for a typed invoker).");
  DescribeKey(type);
  // Switching this on changes the signature, not just the content: a float invoker then raises
  // (scene object, float), and a listener of (float) under the same key gets a logged mismatch
  // instead of a call.
  type.Field("_sendEventMessageSceneObjectOwner", &EventInvokerBase::_sendEventMessageSceneObjectOwner)
      .Note("Sends this object first, before the payload, so that listeners can filter by sender.")
      .Operation("Raise", &EventInvokerBase::Raise)
      .Note("Raises the message with no payload.");
}

void RegisterBusComponentTypes() {
  using engine::Register;
  Register<EventListenerBase>();
  Register<EventListener>("EventListener");
  Register<EventListenerBoolean>("EventListenerBoolean");
  Register<EventListenerFloat>("EventListenerFloat");
  Register<EventListenerWithParameterFloatFloat>("EventListenerWithParameterFloatFloat");
  Register<EventListenerSceneObject>("EventListenerSceneObject");
  Register<EventListenerObject>("EventListenerObject");
  Register<EventListenerRigidbody>("EventListenerRigidbody");
  Register<EventListenerSelectable>("EventListenerSelectable");
  Register<EventListenerString>("EventListenerString");
  // A class of its own, not an alias: an alias of the string listener would be the same type
  // registered twice.
  Register<EventListenerSprite>("EventListenerSprite");
  Register<EventListenerTransform>("EventListenerTransform");
  Register<EventListenerTransformArray>("EventListenerTransformArray");
  Register<EventListenerVariableString>("EventListenerVariableString");
  Register<EventListenerVector2>("EventListenerVector2");
  Register<EventListenerVector3>("EventListenerVector3");

  Register<EventInvokerBase>();
  Register<EventInvokerBool>("EventInvokerBool");
  Register<EventInvokerFloat>("EventInvokerFloat");
  Register<EventInvokerFloatFloat>("EventInvokerFloatFloat");
  Register<EventInvokerSceneObject>("EventInvokerSceneObject");
  // No listener component above takes int32_t, and signatures are compared by exact type, so a
  // float listener under the same key is not called.
  Register<EventInvokerInt>("EventInvokerInt");
  Register<EventInvokerRigidbody>("EventInvokerRigidbody");
  Register<EventInvokerSelectable>("EventInvokerSelectable");
  Register<EventInvokerString>("EventInvokerString");
  Register<EventInvokerSprite>("EventInvokerSprite");
  Register<EventInvokerTransform>("EventInvokerTransform");
  Register<EventInvokerTransformArray>("EventInvokerTransformArray");
  Register<EventInvokerVariableString>("EventInvokerVariableString");
  Register<EventInvokerVector2>("EventInvokerVector2");
  Register<EventInvokerVector3>("EventInvokerVector3");
}

}  // namespace core
