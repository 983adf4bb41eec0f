// IAnimationEventReceiver: what a clip's named events call on the components of the object
// that plays the clip. The animation mixer raises each event once, as its time passes, on every
// enabled component of its object that implements this.
#pragma once

#include <string>

namespace engine {

class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  virtual void InvokeAnimationEvent(std::string eventName) = 0;
};

}  // namespace engine
