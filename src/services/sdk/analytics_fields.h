// AnalyticsFields: an event's named fields in the order they were added, with JSON text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace services {

/// A field value: a boolean, a whole number, a 32- or 64-bit number or a text.
using AnalyticsValue = std::variant<bool, int64_t, float, double, std::string>;

class AnalyticsFields {
 public:
  AnalyticsFields() = default;
  AnalyticsFields(std::initializer_list<std::pair<std::string, AnalyticsValue>> entries);

  /// Adds a field, or replaces the value of one with the same key where it stands.
  void Set(std::string key, AnalyticsValue value);
  void Set(std::string key, const char* value) { Set(std::move(key), AnalyticsValue(std::string(value))); }
  void Set(std::string key, int value) { Set(std::move(key), AnalyticsValue(int64_t{value})); }
  void Set(std::string key, float value) { Set(std::move(key), AnalyticsValue(value)); }
  void Set(std::string key, double value) { Set(std::move(key), AnalyticsValue(value)); }
  const AnalyticsValue* Find(std::string_view key) const;
  size_t Size() const { return _entries.size(); }
  bool Empty() const { return _entries.empty(); }
  const std::vector<std::pair<std::string, AnalyticsValue>>& Entries() const { return _entries; }

  /// {"a":1,"b":"x"}: one member per field in order; numbers in the same form in every locale.
  std::string ToJson() const;

 private:
  std::vector<std::pair<std::string, AnalyticsValue>> _entries;
};

/// A JSON string literal with quotes.
std::string JsonQuote(std::string_view text);
/// A JSON value (numbers as numbers, texts quoted).
std::string JsonValue(const AnalyticsValue& value);

}  // namespace services
