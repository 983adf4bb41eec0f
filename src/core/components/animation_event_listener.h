// AnimationEventListener: turns the named events of clips played on its object into wired
// events: every row whose name equals the event's text exactly raises its event, in row order.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/animation_events.h"
#include "engine/base/event.h"
#include "engine/base/type_registry.h"
#include "engine/scene/component.h"

namespace core {

class AnimationEventListener final : public engine::Component, public engine::IAnimationEventReceiver {
 public:
  struct EventName {
    static void Describe(engine::TypeBuilder<EventName>& type);
    const std::string& GetName() const { return _name; }
    engine::Event<>& GetEvent() { return _event; }
    std::string _name;
    engine::Event<> _event;
  };
  static void Describe(engine::TypeBuilder<AnimationEventListener>& type);

  void InvokeAnimationEvent(std::string eventName) override;

  std::vector<EventName> _animationEvents;
};

}  // namespace core
