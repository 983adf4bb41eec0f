// A described type's identity, for headers: its slot in the registry, its names, and the names a
// header needs to speak of described types and values without the registry.
//
// Headers include this one; the registry (type_registry.h) and the describing side (serde.h) stay
// in .cpp files, so an edit there rebuilds only what describes or registers types.
#pragma once

#include <cstdint>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class DataNode;
class DataWriter;
class LoadContext;
class TypeInfo;
struct EnumMember;
struct FieldInfo;
struct OperationInfo;
template <class T>
class TypeBuilder;

/// How values of type T are described, read and written. Specialised for every kind of field.
template <class T, class Enable = void>
struct Serde;

/// The registered description of T; null until T was registered.
template <class T>
struct TypeSlot {
  static inline const TypeInfo* info = nullptr;
};

template <class T>
const TypeInfo* FindTypeOf() {
  return TypeSlot<std::remove_cv_t<T>>::info;
}

/// The C++ name of T with its namespaces, from the compiler.
template <class T>
constexpr std::string_view CppTypeName() {
  std::string_view name = __PRETTY_FUNCTION__;
  size_t start = name.find("T = ") + 4;
  size_t end = name.find_first_of("];", start);
  return name.substr(start, end - start);
}

/// The description of T; throws when T was never registered.
template <class T>
const TypeInfo& TypeOf() {
  const TypeInfo* info = FindTypeOf<T>();
  if (!info) throw std::logic_error(std::string("type not registered: ") + std::string(CppTypeName<T>()));
  return *info;
}

/// Registers an enumeration with its members, named as declared (type_registry.h).
template <class E>
const TypeInfo& RegisterEnum(std::source_location where = std::source_location::current());

/// Turns the short name of a C++ type into the registry's: "game::ExitDoor" -> "ExitDoor".
std::string ShortName(std::string_view fullName);

namespace detail {
/// TypeInfo::EnumName, for EnumToString.
std::string EnumName(const TypeInfo& type, int64_t value);
}  // namespace detail

/// The text of an enumeration value: its member's name, or its decimal digits.
template <class E>
std::string EnumToString(E value) {
  return detail::EnumName(TypeOf<E>(), static_cast<int64_t>(value));
}

}  // namespace engine
