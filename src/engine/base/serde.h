// Serde<T> for every kind of field, and TypeBuilder: what a type's Describe needs. Included by
// .cpp files only (and by type_registry.h); headers declare TypeBuilder ahead (type_slot.h).
#pragma once

#include <concepts>
#include <cstring>
#include <limits>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/load_context.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/base/type_info.h"
#include "engine/base/type_slot.h"

namespace engine {

class SceneObject;
class DataAsset;

// Built-in value types, defined in type_registry.cpp.
#define ENGINE_BUILTIN_SERDE(T)                                             \
  template <>                                                               \
  struct Serde<T> {                                                         \
    static const TypeInfo& Type();                                          \
    static void Read(T& value, const DataNode& node, LoadContext& context); \
    static void Write(const T& value, DataWriter& out);                     \
  };
ENGINE_BUILTIN_SERDE(bool)
ENGINE_BUILTIN_SERDE(int32_t)
ENGINE_BUILTIN_SERDE(int64_t)
ENGINE_BUILTIN_SERDE(uint32_t)
ENGINE_BUILTIN_SERDE(float)
ENGINE_BUILTIN_SERDE(double)
ENGINE_BUILTIN_SERDE(std::string)
ENGINE_BUILTIN_SERDE(Vector2)
ENGINE_BUILTIN_SERDE(Vector3)
ENGINE_BUILTIN_SERDE(Vector4)
ENGINE_BUILTIN_SERDE(Quaternion)
ENGINE_BUILTIN_SERDE(Color)
#undef ENGINE_BUILTIN_SERDE

namespace detail {
template <class F>
struct RefTarget {
  using type = void;
};
template <class T>
struct RefTarget<Ref<T>> {
  using type = T;
};
template <class F>
struct RefListTarget {
  using type = void;
};
template <class T>
struct RefListTarget<std::vector<Ref<T>>> {
  using type = T;
};
template <class T>
T* CastObject(Object* object) {
  if (!object) return nullptr;
  return dynamic_cast<T*>(object);
}
// Non-template halves of the generic Serdes, in type_registry.cpp.
const TypeInfo& SyntheticType(TypeKind kind, const TypeInfo* element, std::string_view prefix);
const TypeInfo& EventType(const std::vector<const TypeInfo*>& arguments);
/// A member's value, or any number that fits [min, max] (the enumeration's underlying type).
int64_t ReadEnum(const TypeInfo& type, const DataNode& node, int64_t min, int64_t max);
void WriteEnum(const TypeInfo& type, int64_t value, DataWriter& out);
void ReadRecord(const TypeInfo& type, void* record, const DataNode& node, LoadContext& context);
/// Refuses, through `node.Fail`, a number (or a number of an array) outside `range`.
void CheckRange(const FieldRange& range, const DataNode& node);
/// Runs the checks of `type` and its bases over `self`; a broken rule fails at `node`.
void RunChecks(const TypeInfo& type, const void* self, const DataNode& node);
/// Gives `text` to the operation (or field) of `info` described last; throws when `none` was.
void SetNote(TypeInfo& info, bool operation, bool none, std::string_view text);
template <class E>
int64_t ReadEnumOf(const TypeInfo& type, const DataNode& node) {
  using U = std::underlying_type_t<E>;
  return ReadEnum(type, node, static_cast<int64_t>(std::numeric_limits<U>::min()),
                  std::numeric_limits<U>::max() > uint64_t(std::numeric_limits<int64_t>::max())
                      ? std::numeric_limits<int64_t>::max()
                      : static_cast<int64_t>(std::numeric_limits<U>::max()));
}
void WriteRecord(const TypeInfo& type, const void* record, DataWriter& out);
/// Finds what a Ref<T> names: the object for asset types, else later through ResolveObject.
void WriteRef(uint32_t slot, uint32_t generation, bool alive, DataWriter& out);
template <class T>
concept Described = requires(TypeBuilder<T>& builder) { T::Describe(builder); };
}  // namespace detail

template <class E>
struct Serde<E, std::enable_if_t<std::is_enum_v<E>>> {
  static const TypeInfo& Type() { return TypeOf<E>(); }
  static void Read(E& value, const DataNode& node, LoadContext&) {
    value = static_cast<E>(detail::ReadEnumOf<E>(Type(), node));
  }
  static void Write(const E& value, DataWriter& out) {
    detail::WriteEnum(Type(), static_cast<int64_t>(value), out);
  }
};

template <class T>
struct Serde<std::vector<T>> {
  static const TypeInfo& Type() { return detail::SyntheticType(TypeKind::List, &Serde<T>::Type(), "List"); }
  static void Read(std::vector<T>& value, const DataNode& node, LoadContext& context) {
    if (!node.IsArray()) node.Fail("expected an array");
    value.clear();
    value.resize(node.Size());
    for (size_t i = 0; i < node.Size(); ++i) Serde<T>::Read(value[i], node[i], context);
  }
  static void Write(const std::vector<T>& value, DataWriter& out) {
    out.MakeArray();
    for (const T& element : value) {
      DataWriter item = out.Append();
      Serde<T>::Write(element, item);
    }
  }
};

template <class T>
struct Serde<Ref<T>> {
  static const TypeInfo& Type() {
    const TypeInfo* target = FindTypeOf<T>();
    const TypeInfo& info = detail::SyntheticType(TypeKind::Ref, target, "Ref");
    // As a value (a wired call's constant argument), once T is known.
    static const bool asValue = target && [&info] {
      auto& type = const_cast<TypeInfo&>(info);
      type.makeValue = [] { return std::static_pointer_cast<void>(std::make_shared<Ref<T>>()); };
      type.readValue = [](void* value, const DataNode& node, LoadContext& context) {
        Read(*static_cast<Ref<T>*>(value), node, context);
      };
      type.writeValue = [](const void* value, DataWriter& out) {
        Write(*static_cast<const Ref<T>*>(value), out);
      };
      return true;
    }();
    (void)asValue;
    return info;
  }
  static void Read(Ref<T>& value, const DataNode& node, LoadContext& context) {
    if (node.IsNull()) {
      value = nullptr;
      return;
    }
    if (node.IsObject()) {  // a copy of a live object
      value = Cast(context.ResolveCopiedRef(node), node);
      return;
    }
    if (!node.IsString()) node.Fail("expected a reference (a path)");
    if constexpr (std::is_base_of_v<DataAsset, T>) {
      value = static_cast<T*>(context.LoadAsset(node, FindTypeOf<T>()));
    } else {
      Ref<T>* target = &value;
      context.ResolveObject(node, [target, node](SceneObject* object) { *target = Find(object, node); });
    }
  }
  static void Write(const Ref<T>& value, DataWriter& out) {
    detail::WriteRef(value.Slot(), value.Generation(), static_cast<bool>(value), out);
  }

 private:
  // Both need SceneObject whole: defined below, after scene/scene_object.h.
  static T* Cast(Object* object, const DataNode& node);
  static T* Find(SceneObject* object, const DataNode& node);
};

template <class T>
struct Serde<std::shared_ptr<T>> {
  static const TypeInfo& Type() {
    return detail::SyntheticType(TypeKind::Shared, &Serde<T>::Type(), "Shared");
  }
  static void Read(std::shared_ptr<T>& value, const DataNode& node, LoadContext& context) {
    if (node.IsNull()) {
      value = nullptr;
      return;
    }
    if (!value) value = std::make_shared<T>();
    Serde<T>::Read(*value, node, context);
  }
  static void Write(const std::shared_ptr<T>& value, DataWriter& out) {
    if (value)
      Serde<T>::Write(*value, out);
    else
      out.SetNull();
  }
};

template <class... A>
struct Serde<Event<A...>> {
  static const TypeInfo& Type() { return detail::EventType({&Serde<std::decay_t<A>>::Type()...}); }
  static void Read(Event<A...>& value, const DataNode& node, LoadContext& context) {
    Event<A...>* target = &value;
    context.WireEvent(node, {&Serde<std::decay_t<A>>::Type()...},
                      [target](std::vector<WiredCall> calls) { target->SetWired(std::move(calls)); });
  }
  static void Write(const Event<A...>& value, DataWriter& out) {
    out.MakeArray();  // copies of live objects carry the wired calls, targets as {"$ref"}
    if (const std::vector<WiredCall>* wired = value.Wired()) {
      for (const WiredCall& call : *wired) {
        if (!call.write) continue;
        DataWriter item = out.Append();
        call.write(call, item);
      }
    }
  }
};

/// A described record (a struct with a static Describe) stored by value.
template <class T>
struct Serde<T, std::enable_if_t<detail::Described<T> && !std::is_base_of_v<Object, T>>> {
  static const TypeInfo& Type() { return TypeOf<T>(); }
  static void Read(T& value, const DataNode& node, LoadContext& context) {
    detail::ReadRecord(Type(), &value, node, context);
  }
  static void Write(const T& value, DataWriter& out) { detail::WriteRecord(Type(), &value, out); }
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : _info(info) {}
  TypeInfo& Info() { return _info; }

  /// A settings field, read from data under its name.
  template <class C, class F>
    requires std::is_base_of_v<C, T>
  TypeBuilder& Field(std::string name, F C::* member, uint32_t flags = 0,
                     std::source_location where = std::source_location::current()) {
    Place(where);
    FieldInfo field;
    field.name = std::move(name);
    field.type = &Serde<F>::Type();
    field.owner = &_info;
    field.flags = flags;
    field.read = [member](void* self, const DataNode& node, LoadContext& context) {
      Serde<F>::Read(static_cast<T*>(self)->*member, node, context);
    };
    field.write = [member](const void* self, DataWriter& out) {
      Serde<F>::Write(static_cast<const T*>(self)->*member, out);
    };
    field.address = [member](void* self) -> void* { return &(static_cast<T*>(self)->*member); };
    if constexpr (std::is_copy_assignable_v<F>) {
      field.getValue = [member](const void* self, void* value) {
        *static_cast<F*>(value) = static_cast<const T*>(self)->*member;
      };
      field.setValue = [member](void* self, const void* value) {
        static_cast<T*>(self)->*member = *static_cast<const F*>(value);
      };
    }
    if constexpr (!std::is_void_v<typename detail::RefTarget<F>::type>) {
      using E = typename detail::RefTarget<F>::type;
      field.assignObject = [member](void* self, Object* value) {
        static_cast<T*>(self)->*member = detail::CastObject<E>(value);
      };
    }
    if constexpr (!std::is_void_v<typename detail::RefListTarget<F>::type>) {
      using E = typename detail::RefListTarget<F>::type;
      field.assignObjects = [member](void* self, const std::vector<Object*>& values) {
        F list;
        for (Object* value : values)
          if (E* typed = detail::CastObject<E>(value)) list.emplace_back(typed);
        static_cast<T*>(self)->*member = std::move(list);
      };
    }
    _info.fields.push_back(std::move(field));
    Member described{_info.fields.size() - 1, &typeid(F C::*), {}};
    static_assert(sizeof member <= sizeof described.bytes);
    std::memcpy(described.bytes, &member, sizeof member);
    _members.push_back(described);
    _last = Last::Field;
    return *this;
  }

  /// A settings field whose numbers data may give only within `range`.
  template <class C, class F>
    requires std::is_base_of_v<C, T>
  TypeBuilder& Field(std::string name, F C::* member, FieldRange range, uint32_t flags = 0,
                     std::source_location where = std::source_location::current()) {
    Field(std::move(name), member, flags, where);
    return WithRange(range);
  }

  /// A rule over a whole value, checked once data has set its fields: `rule(const T&)` returns
  /// what is wrong, or an empty text.
  template <class F>
  TypeBuilder& Check(F rule, std::source_location where = std::source_location::current()) {
    Place(where);
    _info.checks.push_back(
        [rule](const void* self) { return std::string(rule(*static_cast<const T*>(self))); });
    return *this;
  }

  /// A property that reads and writes a member directly. When the member is also described as a
  /// field, the property shares its note.
  template <class C, class F>
    requires std::is_base_of_v<C, T> && (!std::is_function_v<F>)
  TypeBuilder& Property(std::string name, F C::* member, uint32_t flags = 0,
                        std::source_location where = std::source_location::current()) {
    std::string field;
    for (const Member& described : _members)
      if (*described.type == typeid(F C::*) && std::memcmp(described.bytes, &member, sizeof member) == 0)
        field = _info.fields[described.index].name;
    Field(std::move(name), member, flags, where);
    _members.pop_back();
    FieldInfo& property = _info.fields.back();
    property.isProperty = true;
    property.address = nullptr;
    property.field = std::move(field);
    return *this;
  }

  /// A property over a member whose numbers data may give only within `range`.
  template <class C, class F>
    requires std::is_base_of_v<C, T> && (!std::is_function_v<F>)
  TypeBuilder& Property(std::string name, F C::* member, FieldRange range, uint32_t flags = 0,
                        std::source_location where = std::source_location::current()) {
    Property(std::move(name), member, flags, where);
    return WithRange(range);
  }

  /// A property: read through its getter, written through its setter (none: read-only).
  template <class C, class G, class S = G>
    requires std::is_base_of_v<C, T>
  TypeBuilder& Property(std::string name, G (C::*getter)() const, void (C::*setter)(S) = nullptr,
                        uint32_t flags = 0, std::source_location where = std::source_location::current()) {
    Place(where);
    using V = std::remove_cvref_t<G>;
    FieldInfo field;
    field.name = std::move(name);
    field.type = &Serde<V>::Type();
    field.owner = &_info;
    field.isProperty = true;
    field.flags = setter ? flags : (flags | Runtime);
    if (setter) {
      field.read = [setter](void* self, const DataNode& node, LoadContext& context) {
        V value{};
        Serde<V>::Read(value, node, context);
        (static_cast<T*>(self)->*setter)(value);
      };
      if constexpr (!std::is_void_v<typename detail::RefTarget<V>::type>) {
        using E = typename detail::RefTarget<V>::type;
        field.assignObject = [setter](void* self, Object* value) {
          (static_cast<T*>(self)->*setter)(V(detail::CastObject<E>(value)));
        };
      }
      if constexpr (!std::is_void_v<typename detail::RefListTarget<V>::type>) {
        using E = typename detail::RefListTarget<V>::type;
        field.assignObjects = [setter](void* self, const std::vector<Object*>& values) {
          V list;
          for (Object* value : values)
            if (E* typed = detail::CastObject<E>(value)) list.emplace_back(typed);
          (static_cast<T*>(self)->*setter)(std::move(list));
        };
      }
    }
    field.write = [getter](const void* self, DataWriter& out) {
      Serde<V>::Write((static_cast<const T*>(self)->*getter)(), out);
    };
    field.getValue = [getter](const void* self, void* value) {
      *static_cast<V*>(value) = (static_cast<const T*>(self)->*getter)();
    };
    if (setter) {
      field.setValue = [setter](void* self, const void* value) {
        (static_cast<T*>(self)->*setter)(*static_cast<const V*>(value));
      };
    }
    _info.fields.push_back(std::move(field));
    _last = Last::Field;
    return *this;
  }

  /// A property whose numbers data may give only within `range`.
  template <class C, class G, class S = G>
    requires std::is_base_of_v<C, T>
  TypeBuilder& Property(std::string name, G (C::*getter)() const, void (C::*setter)(S), FieldRange range,
                        uint32_t flags = 0, std::source_location where = std::source_location::current()) {
    Property(std::move(name), getter, setter, flags, where);
    return WithRange(range);
  }

  /// An operation that data may call (its result, if any, is dropped).
  template <class C, class R, class... P>
    requires std::is_base_of_v<C, T>
  TypeBuilder& Operation(std::string name, R (C::*method)(P...),
                         std::source_location where = std::source_location::current()) {
    Place(where);
    OperationInfo operation;
    operation.name = std::move(name);
    operation.owner = &_info;
    operation.parameters = {&Serde<std::remove_cvref_t<P>>::Type()...};
    operation.invoke = [method](void* self, void* const* arguments) {
      Call(static_cast<T*>(self), method, arguments, std::index_sequence_for<P...>{});
    };
    _info.operations.push_back(std::move(operation));
    _last = Last::Operation;
    return *this;
  }

  /// The note of the field, property, event or operation described last: what it does, its unit,
  /// its range and what 0 or a negative value means. docs/reference.md prints it.
  TypeBuilder& Note(std::string_view text) {
    detail::SetNote(_info, _last == Last::Operation, _last == Last::None, text);
    return *this;
  }

  template <class B>
  TypeBuilder& Base(std::source_location where = std::source_location::current()) {
    static_assert(std::is_base_of_v<B, T>);
    Place(where);
    _info.base = &TypeOf<B>();
    _info.toBase = [](void* self) -> void* { return static_cast<B*>(static_cast<T*>(self)); };
    return *this;
  }

  template <class I>
  TypeBuilder& Interface(std::source_location where = std::source_location::current()) {
    static_assert(std::is_base_of_v<I, T>);
    Place(where);
    _info.interfaces.push_back(
        {&TypeOf<I>(), [](void* self) -> void* { return static_cast<I*>(static_cast<T*>(self)); }});
    return *this;
  }

 private:
  // The first description of the type says where it is described (its Describe, in its own file).
  void Place(const std::source_location& where) {
    if (_placed) return;
    _info.source = where;
    _placed = true;
  }
  // Gives the field described last a range that its reads from data check.
  TypeBuilder& WithRange(FieldRange range) {
    FieldInfo& field = _info.fields.back();
    field.range = range;
    field.read = [range, read = std::move(field.read)](void* self, const DataNode& node,
                                                       LoadContext& context) {
      if (context.ChecksRanges()) detail::CheckRange(range, node);
      read(self, node, context);
    };
    return *this;
  }
  template <class C, class R, class... P, size_t... I>
  static void Call(T* self, R (C::*method)(P...), void* const* arguments, std::index_sequence<I...>) {
    (self->*method)(*static_cast<std::remove_cvref_t<P>*>(arguments[I])...);
  }
  TypeInfo& _info;
  bool _placed = false;
  enum class Last : uint8_t { None, Field, Operation } _last = Last::None;
  // The fields described so far, each with a test of whether a member pointer names it.
  // A described field's member pointer, kept as its bytes: two pointers of one type to one
  // member are alike byte for byte.
  struct Member {
    size_t index;
    const std::type_info* type;
    unsigned char bytes[16];
  };
  std::vector<Member> _members;
};

}  // namespace engine

#include "engine/scene/scene_object.h"

namespace engine {

template <class T>
T* Serde<Ref<T>>::Cast(Object* object, const DataNode& node) {
  if (!object) return nullptr;
  if (T* typed = dynamic_cast<T*>(object)) return typed;
  if (auto* sceneObject = dynamic_cast<SceneObject*>(object)) return Find(sceneObject, node);
  node.Fail("the referenced object is not a " + std::string(CppTypeName<T>()));
}

template <class T>
T* Serde<Ref<T>>::Find(SceneObject* object, const DataNode& node) {
  if (!object) return nullptr;
  if constexpr (std::is_same_v<T, SceneObject>) {
    return object;
  } else {
    T* found = object->GetComponent<T>();
    if (!found) node.Fail(object->GetPath() + " has no " + std::string(CppTypeName<T>()));
    return found;
  }
}

}  // namespace engine
