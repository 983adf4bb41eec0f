// TimerObject: the handle that a timer start returns. It only holds the tag, so it outlives its
// timer: afterwards TimeLeft reads 0 and RemoveTimer does nothing, until another timer gets the
// same tag, which the handle then addresses.
#pragma once

#include "core/text_fields/text_field.h"
#include "engine/base/ref.h"

namespace core {

class TimerObject {
 public:
  TimerObject() = default;
  explicit TimerObject(int timerTag) : _timerTag(timerTag) {}

  int GetTimerTag() const { return _timerTag; }
  /// Seconds (or frames, or physics steps) left or elapsed; 0 when no timer has the tag.
  double GetTimeLeft() const;
  void RemoveTimer(bool invokeCallbacks) const;
  void BindTextToFormattedTimer(engine::Ref<ITextField> text, bool onlySeconds) const;

 private:
  int _timerTag = 0;
};

}  // namespace core
