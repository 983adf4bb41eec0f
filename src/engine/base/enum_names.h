// The names of an enumeration's members, read from the enumeration itself at compile time, so that
// the registry (RegisterEnum<E>()) and data speak exactly the names the code declares.
//
// The compiler names a value it is given as a template argument: the member's qualified name, or
// a cast such as "(game::Door::Kind)5" when no member has that value. EnumNames<E>() asks for
// the values of a bounded scan: -16 to 127 (every value of a one-byte enumeration), then every
// single bit above (flags). An enumeration whose names lie elsewhere, or that holds a value that
// is no member (a count), declares beside itself the values that are named, found by
// argument-dependent lookup; then only those are asked for:
//
//   enum class Slots : int32_t { Head = 1, ..., All = 4095 };
//   constexpr engine::EnumSpan NamedValues(Slots) { return {0, 4095}; }
//
// Two members with one value share one name: the first declared.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

/// The values, both ends included, whose names EnumNames reads densely.
struct EnumSpan {
  int64_t min;
  int64_t max;
};

struct EnumName {
  std::string_view name;
  int64_t value;
};

namespace enum_names {

template <auto V>
constexpr const char* Text() {
  return __PRETTY_FUNCTION__;
}

enum class Probe : uint8_t { Value };
// Where the value starts in Text's name: the same for every value.
inline constexpr size_t kValueAt = std::string_view(Text<Probe::Value>()).find("V = ") + 4;

template <class E>
concept Fixed = requires { E{0}; };

template <class E>
concept Declared = requires {
  { NamedValues(E{}) } -> std::same_as<EnumSpan>;
};

// A scoped enumeration declared in a class template gets its members only once a name is looked
// up in it: asking for one that no enumeration has makes the compiler define them.
template <class E>
constexpr bool kDefined = !requires { E::NoMemberHasThisName; };

template <class E>
constexpr EnumSpan Span() {
  using U = std::underlying_type_t<E>;
  constexpr int64_t lowest = static_cast<int64_t>(std::numeric_limits<U>::min());
  constexpr int64_t highest = std::numeric_limits<U>::max() > uint64_t(std::numeric_limits<int64_t>::max())
                                  ? std::numeric_limits<int64_t>::max()
                                  : static_cast<int64_t>(std::numeric_limits<U>::max());
  EnumSpan span{-16, 127};
  if constexpr (Declared<E>)
    span = NamedValues(E{});
  else if constexpr (sizeof(U) == 1)
    span = {lowest, highest};
  return {span.min < lowest ? lowest : span.min, span.max > highest ? highest : span.max};
}

// The bits above the scanned span that the underlying type holds; none for a declared span.
template <class E>
constexpr size_t HighBits() {
  if constexpr (Declared<E>) return 0;
  using U = std::underlying_type_t<E>;
  constexpr int digits = std::numeric_limits<std::make_unsigned_t<U>>::digits - (std::is_signed_v<U> ? 1 : 0);
  size_t count = 0;
  for (int bit = 0; bit < digits && bit < 63; ++bit)
    if ((int64_t(1) << bit) > Span<E>().max) ++count;
  return count;
}

template <class E>
constexpr auto Values() {
  constexpr EnumSpan span = Span<E>();
  std::array<int64_t, size_t(span.max - span.min + 1) + HighBits<E>()> values{};
  size_t at = 0;
  for (int64_t value = span.min; value <= span.max; ++value) values[at++] = value;
  for (int bit = 0; at < values.size(); ++bit)
    if ((int64_t(1) << bit) > span.max) values[at++] = int64_t(1) << bit;
  return values;
}

template <class E, int64_t V>
constexpr const char* NamedText() {
  constexpr const char* text = Text<static_cast<E>(V)>();
  return text[kValueAt] == '(' ? nullptr : text;
}

// "... [V = game::Door::Kind::Open]" -> "Open".
constexpr std::string_view MemberOf(std::string_view text) {
  size_t end = text.rfind(']');
  size_t start = text.rfind(':', end) + 1;
  return text.substr(start, end - start);
}

template <class E, size_t... I>
std::vector<EnumName> Read(std::index_sequence<I...>) {
  static_assert(kDefined<E>);
  static constexpr auto values = Values<E>();
  static constexpr const char* texts[] = {NamedText<E, values[I]>()...};
  std::vector<EnumName> names;
  for (size_t i = 0; i < values.size(); ++i)
    if (texts[i]) names.push_back({MemberOf(texts[i]), values[i]});
  return names;
}

}  // namespace enum_names

/// The members of E in value order, each with its declared name.
template <class E>
std::vector<EnumName> EnumNames() {
  static_assert(std::is_enum_v<E>);
  static_assert(enum_names::Fixed<E>,
                "give the enumeration a fixed underlying type (enum class, or enum E : int) so that any "
                "value of it may be named");
  return enum_names::Read<E>(std::make_index_sequence<enum_names::Values<E>().size()>{});
}

}  // namespace engine
