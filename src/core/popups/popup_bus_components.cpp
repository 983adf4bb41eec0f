/*
 * Sends a popup descriptor over the event bus in one of three forms chosen by _parameterTypes, and
 * registers the types this needs. The array form travels in a world-owned object that is kept from
 * one raise to the next.
 */
#include "core/popups/popup_bus_components.h"

#include "engine/base/type_registry.h"
#include "engine/scene/world.h"

namespace core {

void ObjectArray::Describe(engine::TypeBuilder<ObjectArray>& type) {
  type.Field("Items", &ObjectArray::Items).Note("The objects the array carries.");
}

void EventInvokerPopupInfo::Describe(engine::TypeBuilder<EventInvokerPopupInfo>& type) {
  using T = EventInvokerPopupInfo;
  type.Base<EventInvokerWithParameterBase<engine::Ref<PopupInfo>>>()
      .Field("_parameterTypes", &T::_parameterTypes)
      .Note(
          "What travels after the popup descriptor: nothing, `_parameterObject`, or one array of "
          "`_parameterObjects`. Sent only for a default message key.")
      .Field("_parameterObject", &T::_parameterObject)
      .Note("The object sent with the descriptor, for the Single kind.")
      .Field("_parameterObjects", &T::_parameterObjects)
      .Note("The objects sent in one array with the descriptor, for the Array kind.");
}

void EventInvokerPopupInfo::Raise(engine::Ref<PopupInfo> popupInfo) {
  if (_eventMessageType != EventMessageType::Default) return;
  BusKey key(_defaultEventMessage);
  switch (_parameterTypes) {
    case ParameterTypes::None:
      // Sends no argument list at all, which differs from sending an empty one.
      EventController::Invoke(key, std::move(popupInfo));
      break;
    case ParameterTypes::Single:
      EventController::Invoke(key, std::move(popupInfo), BusArguments{_parameterObject});
      break;
    case ParameterTypes::Array: {
      // Made at the first Array raise, so invokers of the other kinds do not create one.
      if (!_arrayPayload)
        _arrayPayload = GetWorld().Adopt(std::make_unique<ObjectArray>(), engine::FindTypeOf<ObjectArray>());
      // Replaces the former contents: three objects followed by a raise with two leaves two. A
      // receiver that kept the array would see it change here.
      _arrayPayload->Items.assign(_parameterObjects.begin(), _parameterObjects.end());
      EventController::Invoke(key, std::move(popupInfo),
                              BusArguments{engine::Ref<engine::Object>(_arrayPayload)});
      break;
    }
  }
}

void EventInvokerPopupInfo::OnOnDestroy() {
  // The world owns the array, so it has to be destroyed explicitly; the reference is empty if no
  // Array raise took place.
  if (ObjectArray* array = _arrayPayload.Get()) GetWorld().Destroy(array);
}

// Raise looks up ObjectArray's type when it makes the array, so this has to run before the first
// Array raise.
void RegisterPopupBusComponentTypes() {
  engine::Register<ObjectArray>();
  engine::Register<EventListenerPopupInfo>("EventListenerPopupInfo");
  engine::RegisterEnum<EventInvokerPopupInfo::ParameterTypes>();
  engine::Register<EventInvokerWithParameterBase<engine::Ref<PopupInfo>>>();
  engine::Register<EventInvokerPopupInfo>();
}

}  // namespace core
