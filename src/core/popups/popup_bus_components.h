// The popup-typed bus components: a listener whose designer event carries a popup descriptor,
// and an invoker that sends a descriptor to the popup manager's messages, alone or with an
// argument list.
//
// The invoker only raises under a `Default` message key and ignores the sender flag. `Single`
// sends (descriptor, [_parameterObject]); `Array` sends (descriptor, [array]) where the one
// element is an ObjectArray holding `_parameterObjects`. That array object is the invoker's own,
// reused by every raise (receivers read it at once) and destroyed with the invoker.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/events/event_invoker.h"
#include "core/events/event_listener.h"
#include "core/popups/popup_info.h"
#include "engine/base/object.h"
#include "engine/scene/world.h"

namespace core {

/// An engine object that carries a list of object references in a bus argument list.
class ObjectArray final : public engine::Object {
 public:
  static void Describe(engine::TypeBuilder<ObjectArray>& type);
  BusArguments Items;
};

/// An engine object that carries one plain value (a text, a colour, a timer's settings) in a
/// bus argument list.
template <class T>
class BoxedValue final : public engine::Object {
 public:
  static void Describe(engine::TypeBuilder<BoxedValue>& type) {
    type.Field("Value", &BoxedValue::Value).Note("The value carried.");
  }
  T Value{};
};

/// A new box holding `value`, one for each send, so that sends a frame apart never share one.
/// The world owns it; the sender destroys it once no receiver will read it.
template <class T>
BoxedValue<T>* MakeBox(engine::World& world, T value) {
  auto* box = world.Adopt(std::make_unique<BoxedValue<T>>(), engine::FindTypeOf<BoxedValue<T>>());
  box->Value = std::move(value);
  return box;
}

using EventListenerPopupInfo = EventListenerWithParameterBase<engine::Ref<PopupInfo>>;

class EventInvokerPopupInfo final : public EventInvokerWithParameterBase<engine::Ref<PopupInfo>> {
 public:
  enum class ParameterTypes : int32_t { None = 0, Single = 1, Array = 2 };
  static void Describe(engine::TypeBuilder<EventInvokerPopupInfo>& type);

  using EventInvokerBase::Raise;
  void Raise(engine::Ref<PopupInfo> popupInfo) override;

  ParameterTypes _parameterTypes = ParameterTypes::None;
  engine::Ref<engine::Object> _parameterObject;
  std::vector<engine::Ref<engine::Object>> _parameterObjects;

 private:
  void OnOnDestroy() override;

  engine::Ref<ObjectArray> _arrayPayload;
};

void RegisterPopupBusComponentTypes();

}  // namespace core
