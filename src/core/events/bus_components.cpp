/*
 * Picks a bus component's message key from the one source its type selects; the other key fields
 * are ignored, whatever they hold.
 */
#include "core/events/bus_components.h"

#include "engine/base/log.h"

namespace core {

std::optional<std::string> BusKeySource::Key(const engine::Component& component) const {
  switch (_eventMessageType) {
    case EventMessageType::Default:
      return engine::EnumToString(_defaultEventMessage);
    case EventMessageType::Custom:
      return engine::EnumToString(_customEventMessage);
    case EventMessageType::VariableString: {
      const VariableString* variable = _variableStringEventMessage.Get();
      if (!variable) return std::nullopt;
      if (!variable->HasValue()) {
        engine::Log::Error("{}: the message key variable '{}' holds no text", component.GetPath(),
                           variable->GetAssetPath());
        return std::nullopt;
      }
      return variable->GetValue();
    }
    // An empty string is still returned as a key, unlike a missing variable.
    case EventMessageType::String:
      return _stringEventMessage;
  }
  // Reached only when the type holds none of the values handled above.
  return std::nullopt;
}

}  // namespace core
