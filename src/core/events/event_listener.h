// Bus listener components: while enabled, subscribed under their key (see bus_components.h);
// a message raises the designer-wired `_event` with its payload.
//
// With any sender filter on, the listener takes the sender form (scene object sender first) and
// raises only for senders that pass every filter that is on: parent (this object is the sender's
// or below it), children (the sender's object is this one or below it), tag (the sender carries
// `_tag`; no tag passes nobody). `_getEventWithOwner` then raises `_eventWithOwner` with the
// sender instead. Without filters the plain form is taken and `_eventWithOwner` is never raised.
//
// Disabling (and destroying) unsubscribes exactly what was subscribed, under the key it was
// subscribed with, even if the key settings or the key variable changed meanwhile.
#pragma once

#include <optional>
#include <string>

#include "core/events/bus_components.h"
#include "core/events/event_controller.h"
#include "core/tags/tag.h"
#include "core/tags/tag_extensions.h"

namespace core {

class EventListenerBase : public engine::Component, public BusKeySource {
 public:
  static void Describe(engine::TypeBuilder<EventListenerBase>& type);

 protected:
  virtual void AddListener() {}
  virtual void RemoveListener() {}
  void OnOnEnable() override { AddListener(); }
  void OnOnDisable() override { RemoveListener(); }
};

template <class... T>
class EventListenerWithParameterBase : public EventListenerBase {
  using Self = EventListenerWithParameterBase;

 public:
  static void Describe(engine::TypeBuilder<EventListenerWithParameterBase>& type) {
    type.template Base<EventListenerBase>()
        .Field("_listenEventsOnlyFromParent", &Self::_listenEventsOnlyFromParent)
        .Note("Answers only messages whose sender is this object or one of its parents.")
        .Field("_listenEventsOnlyFromChildren", &Self::_listenEventsOnlyFromChildren)
        .Note("Answers only messages whose sender is this object or one of its children.")
        .Field("_listenEventsOnlyFromTag", &Self::_listenEventsOnlyFromTag)
        .Note("Answers only messages whose sender has `_tag`.")
        .Field("_tag", &Self::_tag)
        .Note("The tag asset a sender must have, with `_listenEventsOnlyFromTag`; none passes no sender.")
        .Field("_getEventWithOwner", &Self::_getEventWithOwner)
        .Note("Raises `_eventWithOwner`, with the sender, instead of `_event`; only with a sender filter on.")
        .Field("_event", &Self::_event)
        .Note("Raised with the message's payload.")
        .Field("_eventWithOwner", &Self::_eventWithOwner)
        .Note("Raised with the sender and the payload, with `_getEventWithOwner` and a sender filter on.");
  }

  bool _listenEventsOnlyFromParent = false;
  bool _listenEventsOnlyFromChildren = false;
  bool _listenEventsOnlyFromTag = false;
  engine::Ref<Tag> _tag;
  bool _getEventWithOwner = false;
  engine::Event<T...> _event;
  engine::Event<engine::Ref<engine::SceneObject>, T...> _eventWithOwner;

 protected:
  void AddListener() override {
    std::optional<std::string> key = Key(*this);
    if (!key) return;
    bool withSender =
        _listenEventsOnlyFromParent || _listenEventsOnlyFromChildren || _listenEventsOnlyFromTag;
    if (withSender)
      EventController::AddListener(*key, engine::Bind(this, &Self::OnSenderMessage));
    else
      EventController::AddListener(*key, engine::Bind(this, &Self::OnMessage));
    _subscribed = Subscription{std::move(*key), withSender};
  }
  void RemoveListener() override {
    if (!_subscribed) return;
    if (_subscribed->withSender)
      EventController::RemoveListener(_subscribed->key, engine::Bind(this, &Self::OnSenderMessage));
    else
      EventController::RemoveListener(_subscribed->key, engine::Bind(this, &Self::OnMessage));
    _subscribed.reset();
  }
  virtual void InvokeListenerEvent(engine::Ref<engine::SceneObject> sender, T... parameters) {
    const engine::SceneObject* from = sender.Get();
    const engine::SceneObject& self = GetSceneObject();
    if (_listenEventsOnlyFromParent && !(from && self.GetTransform().IsChildOf(from->GetTransform()))) return;
    if (_listenEventsOnlyFromChildren && !(from && from->GetTransform().IsChildOf(self.GetTransform())))
      return;
    if (_listenEventsOnlyFromTag && !(from && _tag && TagExtensions::HasTag(from, _tag))) return;
    if (_getEventWithOwner)
      _eventWithOwner.Invoke(std::move(sender), std::move(parameters)...);
    else
      _event.Invoke(std::move(parameters)...);
  }
  virtual void InvokeListenerEvent(T... parameters) { _event.Invoke(std::move(parameters)...); }

 private:
  struct Subscription {
    std::string key;
    bool withSender;
  };
  void OnSenderMessage(engine::Ref<engine::SceneObject> sender, BusPayloadOf<T>... payload) {
    InvokeListenerEvent(std::move(sender), FromBus<T>::Convert(payload)...);
  }
  void OnMessage(BusPayloadOf<T>... payload) { InvokeListenerEvent(FromBus<T>::Convert(payload)...); }

  std::optional<Subscription> _subscribed;
};

using EventListener = EventListenerWithParameterBase<>;
using EventListenerBoolean = EventListenerWithParameterBase<bool>;
using EventListenerFloat = EventListenerWithParameterBase<float>;
using EventListenerWithParameterFloatFloat = EventListenerWithParameterBase<float, float>;
using EventListenerSceneObject = EventListenerWithParameterBase<engine::Ref<engine::SceneObject>>;
using EventListenerObject = EventListenerWithParameterBase<engine::Ref<engine::Object>>;
using EventListenerString = EventListenerWithParameterBase<std::string>;
using EventListenerTransform = EventListenerWithParameterBase<engine::Ref<engine::Transform>>;
using EventListenerTransformArray =
    EventListenerWithParameterBase<std::vector<engine::Ref<engine::Transform>>>;
using EventListenerVariableString = EventListenerWithParameterBase<engine::Ref<VariableString>>;
using EventListenerVector2 = EventListenerWithParameterBase<engine::Vector2>;
using EventListenerVector3 = EventListenerWithParameterBase<engine::Vector3>;
using EventListenerRigidbody = EventListenerWithParameterBase<engine::Ref<engine::Rigidbody>>;
using EventListenerSelectable = EventListenerWithParameterBase<engine::Ref<engine::Selectable>>;

/// A sprite is the data path of its picture here, so sprite messages are text messages.
class EventListenerSprite final : public EventListenerString {
 public:
  static void Describe(engine::TypeBuilder<EventListenerSprite>& type);
};

}  // namespace core
