// AnimationEventListener: turns the named events of clips played on its object into wired
// events: every row whose name equals the event's text exactly raises its event, in row order.
// Listens to the AnimationMixer on its object while enabled; InvokeAnimationEvent may also be
// called directly.
#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace core {

class AnimationEventListener final : public engine::Component {
 public:
  struct EventName {
    static void Describe(engine::TypeBuilder<EventName>& type);
    const std::string& GetName() const { return _name; }
    engine::Event<>& GetEvent() { return _event; }
    std::string _name;
    engine::Event<> _event;
  };
  static void Describe(engine::TypeBuilder<AnimationEventListener>& type);

  void InvokeAnimationEvent(std::string eventName);

  std::vector<EventName> _animationEvents;

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;
};

}  // namespace core
