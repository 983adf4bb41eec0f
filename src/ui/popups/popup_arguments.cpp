/*
 * Turns a popup argument into text by trying each boxed type in turn, and writes the error line
 * behind PopupArgument.
 */
#include "ui/popups/popup_arguments.h"

#include <fmt/format.h>

#include "engine/base/math.h"

namespace ui {

void detail::LogBadArgument(std::string_view popup, size_t index, std::string_view expected, bool missing) {
  engine::Log::Error("[{}]: Argument {} {} {}", popup, index, missing ? "is missing, expected" : "is not",
                     expected);
}

std::string ArgumentText(const core::BusArguments& args, size_t index) {
  // An index past the end and a null entry both give an empty text, without logging.
  if (index >= args.size() || !args[index]) return {};
  engine::Object* object = args[index].Get();
  if (auto* text = dynamic_cast<core::BoxedValue<std::string>*>(object)) return text->Value;
  if (auto* number = dynamic_cast<core::BoxedValue<int32_t>*>(object)) return std::to_string(number->Value);
  // fmt writes the shortest form, so 1.5 gives "1.5", where std::to_string would give "1.500000".
  if (auto* real = dynamic_cast<core::BoxedValue<float>*>(object)) return fmt::format("{}", real->Value);
  return object->GetName();
}

}  // namespace ui
