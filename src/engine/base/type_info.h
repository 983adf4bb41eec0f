// The description of a type: its kind, fields, properties, operations, enumeration members and
// rules, as the registry holds it (type_registry.h) and a type's Describe fills it (serde.h).
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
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
  const TypeInfo* element = nullptr;       // List, Ref, Shared
  std::vector<const TypeInfo*> arguments;  // Event: the types of its arguments, in order
  /// Where the type was described: its Describe, else the call that registered it.
  std::source_location source;
  std::vector<FieldInfo> fields;  // this type's own, in description order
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

}  // namespace engine
