// The type registry: one description per type, for data loading, template copying, wired events,
// adding a component by name, reference injection and typed JSON.
//
// A type describes itself once, in its .cpp, with a static Describe(TypeBuilder<T>&) (serde.h),
// and its folder's Register function lists it. Nothing registers from a static initializer. The
// registry is filled once per process (registering twice is harmless) and is read-only afterwards.
// Only .cpp files include this header and serde.h; headers declare TypeBuilder ahead and take a
// type's identity from type_slot.h.
#pragma once

#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/base/serde.h"

namespace engine {

/// Every described type of the process.
class TypeRegistry {
 public:
  static TypeRegistry& Get();

  /// By short name or full name; null when unknown. A short name shared by two types is
  /// ambiguous and finds nothing: use the full name.
  const TypeInfo* Find(std::string_view name) const;
  const std::vector<const TypeInfo*>& All() const { return _ordered; }

  /// Adds a type (or returns the one of that full name already there).
  TypeInfo& Add(std::string fullName, TypeKind kind, bool& isNew);

 private:
  std::vector<std::unique_ptr<TypeInfo>> _types;
  std::vector<const TypeInfo*> _ordered;
};

namespace detail {
void FinishObjectType(TypeInfo& info);
}

/// Registers T (a component, data asset, record or interface) and runs its Describe.
template <class T>
const TypeInfo& Register(std::source_location where = std::source_location::current()) {
  if (const TypeInfo* existing = FindTypeOf<T>()) return *existing;
  bool isNew = false;
  TypeInfo& info = TypeRegistry::Get().Add(
      std::string(CppTypeName<T>()),
      std::is_base_of_v<Object, T> || std::is_polymorphic_v<T> ? TypeKind::Object : TypeKind::Record, isNew);
  TypeSlot<T>::info = &info;
  info.source = where;
  info.isAbstract = std::is_abstract_v<T>;
  if constexpr (std::is_base_of_v<Object, T>) {
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      info.create = [] { return std::unique_ptr<Object>(new T()); };
    info.fromObject = [](Object* object) -> void* { return dynamic_cast<T*>(object); };
  } else if constexpr (std::is_polymorphic_v<T>) {
    info.isInterface = true;
    info.fromObject = [](Object* object) -> void* { return dynamic_cast<T*>(object); };
  } else {
    info.makeValue = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    info.readValue = [](void* value, const DataNode& node, LoadContext& context) {
      detail::ReadRecord(*TypeSlot<T>::info, value, node, context);
    };
    info.writeValue = [](const void* value, DataWriter& out) {
      detail::WriteRecord(*TypeSlot<T>::info, value, out);
    };
  }
  if constexpr (detail::Described<T>) {
    TypeBuilder<T> builder(info);
    T::Describe(builder);
  }
  return info;
}

/// Registers T under a short name of its own, for an instantiation that data knows by its alias
/// ("VariableString" for VariableBase<std::string>). The name must be unique in the registry.
template <class T>
const TypeInfo& Register(std::string_view shortName,
                         std::source_location where = std::source_location::current()) {
  const TypeInfo& info = Register<T>(where);
  bool isNew = false;
  TypeRegistry::Get().Add(info.fullName, info.kind, isNew).name = std::string(shortName);
  return info;
}

/// Registers an enumeration with its members, named as declared (engine/base/enum_names.h). Any
/// other value is legal too, and has no name. `where` defaults to the caller (type_slot.h).
template <class E>
const TypeInfo& RegisterEnum(std::source_location where) {
  static_assert(std::is_enum_v<E>);
  if (const TypeInfo* existing = FindTypeOf<E>()) return *existing;
  bool isNew = false;
  TypeInfo& info = TypeRegistry::Get().Add(std::string(CppTypeName<E>()), TypeKind::Enum, isNew);
  info.source = where;
  for (const EnumName& member : EnumNames<E>())
    info.members.push_back({std::string(member.name), member.value});
  info.makeValue = [] { return std::static_pointer_cast<void>(std::make_shared<E>()); };
  info.readValue = [](void* value, const DataNode& node, LoadContext&) {
    *static_cast<E*>(value) = static_cast<E>(detail::ReadEnumOf<E>(*TypeSlot<E>::info, node));
  };
  info.writeValue = [](const void* value, DataWriter& out) {
    detail::WriteEnum(*TypeSlot<E>::info, static_cast<int64_t>(*static_cast<const E*>(value)), out);
  };
  TypeSlot<E>::info = &info;
  return info;
}

}  // namespace engine
