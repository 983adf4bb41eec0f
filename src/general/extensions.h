// Extensions: small helpers of the module (list texts, medians, the clipboard, and the discovery of
// the concrete types below a base that start-up uses).
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/type_slot.h"

namespace general::Extensions {

namespace detail {
inline std::string ElementText(const std::string& value) {
  return value;
}
inline std::string ElementText(const char* value) {
  return value ? value : "";
}
template <class T>
std::string ElementText(const std::optional<T>& value) {
  return value ? ElementText(*value) : std::string();
}
template <class T>
std::string ElementText(const std::shared_ptr<T>& value) {
  return value ? ElementText(*value) : std::string();
}
template <class T>
  requires(std::is_arithmetic_v<T>)
std::string ElementText(T value) {
  return fmt::format("{}", value);
}
}  // namespace detail

/// "[a, b, c]": every element's text followed by ", ", the last one trimmed; "[]" when empty. A
/// missing element (null, an empty optional) is an empty text.
template <class C>
std::string CollectionToString(const C& collection) {
  std::string text = "[";
  size_t count = 0;
  for (const auto& element : collection) {
    text += detail::ElementText(element);
    text += ", ";
    ++count;
  }
  if (count > 0) text.resize(text.size() - 2);
  return text + "]";
}

/// Sorts `values` ascending in place and returns the element at size / 2 (the upper middle one
/// for an even size); the default of T when empty.
template <class T>
T GetMedian(std::span<T> values) {
  if (values.empty()) return T{};
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}
template <class T>
T GetMedian(std::vector<T>& values) {
  return GetMedian(std::span<T>(values));
}

/// Puts the text on the system clipboard.
void CopyToClipboard(const std::string& text);

/// Every registered type that is or implements `baseType`, is not `baseType` itself, can be made
/// (not abstract, not an interface) and is not a template instance, in registration order.
std::vector<const engine::TypeInfo*> GetImplementations(const engine::TypeInfo& baseType);

}  // namespace general::Extensions
