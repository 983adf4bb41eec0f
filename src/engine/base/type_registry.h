// The type registry: one description per type, for data loading, template copying, wired events,
// adding a component by name, reference injection and typed JSON.
//
// A type describes itself once, in its .cpp, with a static Describe(TypeBuilder<T>&), and its
// folder's Register function lists it. Nothing registers from a static initializer. The registry
// is filled once per process (registering twice is harmless) and is read-only afterwards.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/data_node.h"
#include "engine/base/object.h"

namespace engine {

class LoadContext;
class TypeInfo;

enum class TypeKind : uint8_t {
  Bool,
  Int,
  Float,
  Double,
  String,
  Enum,
  Vector,  // Vector2/3/4, Quaternion, Color
  Record,  // a plain described struct, stored by value
  Object,  // a described Object type (component, data asset) or an interface
  List,    // std::vector<element>
  Ref,     // Ref<element>
  Event,   // Event<...>, wired in data
  Shared,  // std::shared_ptr<element record>
};

enum FieldFlags : uint32_t {
  None = 0,
  Required = 1u << 0,  // a file that leaves it out is refused
  Runtime = 1u << 1,   // described for printing and injection, never read from data
};

/// The values that data may give a number field, both ends included; for a vector, colour or list
/// of numbers, each of its numbers. A value outside is refused with its file and place.
struct FieldRange {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
};
constexpr FieldRange Range(double min, double max) {
  return {min, max};
}
constexpr FieldRange AtLeast(double min) {
  return {min, std::numeric_limits<double>::infinity()};
}

/// One field or property of a type. `self` is a pointer to the declaring type.
struct FieldInfo {
  std::string name;
  const TypeInfo* type = nullptr;
  const TypeInfo* owner = nullptr;
  uint32_t flags = 0;
  bool isProperty = false;
  /// The values data may give it; none for a field of any value.
  std::optional<FieldRange> range;
  /// What it does, its unit, its range and what 0 or a negative value means (docs/reference.md).
  std::string note;
  /// For a property that reads and writes a field of the same type directly: that field's name.
  std::string field;
  std::function<void(void* self, const DataNode& value, LoadContext& context)> read;
  std::function<void(const void* self, DataWriter& out)> write;
  /// The member itself, for fields (null for properties).
  std::function<void*(void* self)> address;
  /// Typed access for fields and properties: `value` points to a value of the field's C++ type.
  /// `setValue` is null for a read-only property.
  std::function<void(const void* self, void* value)> getValue;
  std::function<void(void* self, const void* value)> setValue;
  /// Reference members (Ref<T>, a field or a property with a setter): sets the member to
  /// `value`, or empties it when `value` is null or not a T. Null for other members.
  std::function<void(void* self, Object* value)> assignObject;
  /// Lists of references (std::vector<Ref<T>>): a new list of those of `values` that are a T,
  /// in order. Null for other members.
  std::function<void(void* self, const std::vector<Object*>& values)> assignObjects;
};

/// One operation that data may call. Arguments are passed by address, in order, each of exactly
/// the parameter's type.
struct OperationInfo {
  std::string name;
  const TypeInfo* owner = nullptr;
  std::vector<const TypeInfo*> parameters;
  /// What calling it does (docs/reference.md).
  std::string note;
  std::function<void(void* self, void* const* arguments)> invoke;
  std::string Signature() const;
};

struct EnumMember {
  std::string name;
  int64_t value;
};

class TypeInfo {
 public:
  std::string name;      // short: "ExitDoor"
  std::string fullName;  // with namespaces: "game::ExitDoor"
  TypeKind kind = TypeKind::Record;
  bool isAbstract = false;
  bool isInterface = false;
  const TypeInfo* base = nullptr;
  std::function<void*(void* self)> toBase;  // a pointer to this type -> a pointer to `base`
  struct InterfaceLink {
    const TypeInfo* type;
    std::function<void*(void* self)> cast;
  };
  std::vector<InterfaceLink> interfaces;
  const TypeInfo* element = nullptr;  // List, Ref, Shared
  std::vector<FieldInfo> fields;      // this type's own, in description order
  std::vector<OperationInfo> operations;
  std::vector<EnumMember> members;
  /// Rules over a whole value of this type, checked once data has set its fields: each returns
  /// what is wrong ("the minimum 5 is above the maximum 1"), or an empty text.
  std::vector<std::function<std::string(const void* self)>> checks;

  /// Objects: makes a new instance (null for abstract types and interfaces).
  std::function<std::unique_ptr<Object>()> create;
  /// Objects: the object as a pointer to this type, or null when it is not one.
  std::function<void*(Object* object)> fromObject;
  /// Values (records, enums, lists...): a fresh default value, read and written by address.
  std::function<std::shared_ptr<void>()> makeValue;
  std::function<void(void* value, const DataNode& node, LoadContext& context)> readValue;
  std::function<void(const void* value, DataWriter& out)> writeValue;

  /// Whether this type is `other` or derives from or implements it.
  bool IsA(const TypeInfo& other) const;
  /// Converts a pointer to this type into a pointer to `target` (a base or interface), or null.
  void* CastTo(void* self, const TypeInfo& target) const;
  /// The field or property by name, here or in a base; null when there is none.
  const FieldInfo* FindField(std::string_view fieldName) const;
  /// Every field of the type, bases first.
  std::vector<const FieldInfo*> AllFields() const;
  /// The operation by name whose parameters are exactly `parameters`; null when there is none.
  const OperationInfo* FindOperation(std::string_view operationName,
                                     const std::vector<const TypeInfo*>& parameters) const;
  /// Every operation of that name, here and in bases.
  std::vector<const OperationInfo*> FindOperations(std::string_view operationName) const;
  /// The member's name, or its decimal digits when the value has no member.
  std::string EnumName(int64_t value) const;
  /// The value of a member by name.
  std::optional<int64_t> EnumValue(std::string_view memberName) const;
};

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

/// The registered description of T; null until T was registered.
template <class T>
struct TypeSlot {
  static inline const TypeInfo* info = nullptr;
};

template <class T>
const TypeInfo* FindTypeOf() {
  return TypeSlot<std::remove_cv_t<T>>::info;
}

/// The description of T; throws when T was never registered.
template <class T>
const TypeInfo& TypeOf();

/// How values of type T are described, read and written. Specialised for every kind of field.
template <class T, class Enable = void>
struct Serde;

/// Turns the short name of a C++ type into the registry's: "game::ExitDoor" -> "ExitDoor".
std::string ShortName(std::string_view fullName);

}  // namespace engine

#include "engine/base/serde.h"
