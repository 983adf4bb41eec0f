// Reading a popup's argument list. Arguments travel as engine objects: numbers and texts as
// core::BoxedValue<T> ("BoxedInt", "BoxedString", ...), anything else as itself.
//
// A missing argument, or one of another kind, is logged with the popup's class and the index
// and gives nothing; the popup then goes on with its own default.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/events/bus_payload.h"
#include "core/popups/popup_bus_components.h"
#include "engine/base/log.h"

namespace ui {

namespace detail {
void LogBadArgument(std::string_view popup, size_t index, std::string_view expected, bool missing);
}

/// The boxed value at `index`, or nothing (logged).
template <class T>
std::optional<T> PopupArgument(const core::BusArguments& args, size_t index, std::string_view popup,
                               std::string_view expected) {
  if (index >= args.size() || !args[index]) {
    detail::LogBadArgument(popup, index, expected, true);
    return std::nullopt;
  }
  auto* boxed = dynamic_cast<core::BoxedValue<T>*>(args[index].Get());
  if (!boxed) {
    detail::LogBadArgument(popup, index, expected, false);
    return std::nullopt;
  }
  return boxed->Value;
}

/// The text form of any argument: a boxed text, number or colour as its value, another object
/// as its name; empty when missing.
std::string ArgumentText(const core::BusArguments& args, size_t index);

}  // namespace ui
