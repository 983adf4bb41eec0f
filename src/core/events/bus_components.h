// Where a bus component (listener or invoker) takes its message key from, and the typed payloads
// that its designer-wired events carry.
//
// The key is worked out at every use: the member name of `_defaultEventMessage` or
// `_customEventMessage`, the value of `_variableStringEventMessage`, or `_stringEventMessage`,
// by `_eventMessageType`. Any other type, or a missing variable, gives none; a variable that
// holds no text gives none and logs an error naming the component.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/events/bus_payload.h"
#include "core/events/names.h"
#include "core/variables/variable.h"
#include "engine/scene/component.h"

// Payload types named by the listener and invoker aliases.
namespace engine {
class Rigidbody;
class Selectable;
}  // namespace engine

namespace core {

struct BusKeySource {
  EventMessageType _eventMessageType = EventMessageType::Default;
  DefaultEventMessage _defaultEventMessage = DefaultEventMessage::LoadScene;
  CustomEventMessage _customEventMessage{};
  std::string _stringEventMessage;
  engine::Ref<VariableString> _variableStringEventMessage;

  template <class S>
  static void DescribeKey(engine::TypeBuilder<S>& type) {
    type.Field("_eventMessageType", &S::_eventMessageType)
        .Note(
            "Where the message key comes from: the default or custom message's name, `_stringEventMessage`, "
            "or the text of `_variableStringEventMessage`.")
        .Field("_defaultEventMessage", &S::_defaultEventMessage)
        .Note("The message whose name is the key, for the Default kind.")
        .Field("_customEventMessage", &S::_customEventMessage)
        .Note("The game's own message whose name is the key, for the Custom kind.")
        .Field("_stringEventMessage", &S::_stringEventMessage)
        .Note("The key as written, for the String kind.")
        .Field("_variableStringEventMessage", &S::_variableStringEventMessage)
        .Note(
            "The variable whose text is the key, for the VariableString kind, read at each use; no variable "
            "gives no key.");
  }
  std::optional<std::string> Key(const engine::Component& component) const;
};

/// A wired-event argument of type T, made from what the bus carries (BusPayloadOf<T>).
template <class T>
struct FromBus {
  static T Convert(const BusPayloadOf<T>& payload) { return T(payload); }
};
template <class T>
struct FromBus<std::vector<engine::Ref<T>>> {
  // Elements of another type arrive as null, in their places.
  static std::vector<engine::Ref<T>> Convert(const BusArguments& payload) {
    std::vector<engine::Ref<T>> result;
    result.reserve(payload.size());
    for (const auto& element : payload) result.emplace_back(dynamic_cast<T*>(element.Get()));
    return result;
  }
};

}  // namespace core
