/*
 * Holds an event's fields as a flat list of key and value pairs and writes them out as one JSON
 * object. Set() keeps keys unique, which ToJson() relies on, as it writes the list unchecked. Keys
 * and texts go through JsonQuote, other values through JsonValue.
 */
#include "services/sdk/analytics_fields.h"

#include <cmath>

namespace services {

AnalyticsFields::AnalyticsFields(std::initializer_list<std::pair<std::string, AnalyticsValue>> entries) {
  // Going through Set() settles repeated keys: a = 1, b = 2, a = 3 becomes {"a":3,"b":2}.
  for (const auto& [key, value] : entries) Set(key, value);
}

void AnalyticsFields::Set(std::string key, AnalyticsValue value) {
  for (auto& entry : _entries)
    if (entry.first == key) {
      entry.second = std::move(value);
      return;
    }
  _entries.emplace_back(std::move(key), std::move(value));
}

// The pointer leads into the list, so a later Set() that adds a field may leave it dangling.
const AnalyticsValue* AnalyticsFields::Find(std::string_view key) const {
  for (const auto& entry : _entries)
    if (entry.first == key) return &entry.second;
  return nullptr;
}

std::string AnalyticsFields::ToJson() const {
  std::string text = "{";
  for (size_t i = 0; i < _entries.size(); ++i) {
    if (i) text += ',';
    text += JsonQuote(_entries[i].first);
    text += ':';
    text += JsonValue(_entries[i].second);
  }
  return text + "}";
}

std::string JsonQuote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would be
        // negative and be escaped as control characters.
        if (static_cast<unsigned char>(c) < 0x20)
          out += fmt::format("\\u{:04x}", static_cast<unsigned char>(c));
        else
          out += c;
    }
  }
  return out + "\"";
}

std::string JsonValue(const AnalyticsValue& value) {
  if (auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
  if (auto* whole = std::get_if<int64_t>(&value)) return fmt::format("{}", *whole);
  // fmt writes numbers the same way in every locale; JSON has no infinities or NaN.
  if (auto* single = std::get_if<float>(&value))
    return std::isfinite(*single) ? fmt::format("{}", *single) : "null";
  // Floats have their own branch above because 0.1f widened to double would print as
  // 0.10000000149011612.
  if (auto* number = std::get_if<double>(&value))
    return std::isfinite(*number) ? fmt::format("{}", *number) : "null";
  return JsonQuote(std::get<std::string>(value));
}

}  // namespace services
