// The one type that each kind of bus argument travels as.
//
// A raise converts every argument to its payload type before the signature check, so a string
// literal, a double, a narrower integer or a reference to a derived object reaches listeners of
// std::string, float, int32_t or the payload's reference type instead of missing them. Listener
// parameters must already be payload types (checked when compiling).
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/ref.h"
#include "engine/base/type_slot.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace core {

/// An argument list: untyped object references, possibly empty.
using BusArguments = std::vector<engine::Ref<engine::Object>>;

/// The class that a reference of T travels as. Scene objects and transforms travel as
/// themselves; a module adds a partial specialisation for its own root (rigid body, button).
template <class T, class Enable = void>
struct BusRefRoot {
  using type = T;
};
template <class T>
struct BusRefRoot<T, std::enable_if_t<std::is_base_of_v<engine::Transform, T>>> {
  using type = engine::Transform;
};

/// Payload<T>::type is what an argument of static type T travels as; Convert makes it.
template <class T, class Enable = void>
struct BusPayload {
  using type = T;
  static T Convert(T value) { return value; }
};
template <class T>
struct BusPayload<
    T, std::enable_if_t<std::is_convertible_v<T, std::string_view> && !std::is_same_v<T, std::nullptr_t>>> {
  using type = std::string;
  static std::string Convert(std::string_view value) { return std::string(value); }
};
template <class T>
struct BusPayload<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  using type = float;
  static float Convert(T value) { return static_cast<float>(value); }
};
template <class T>
struct BusPayload<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  using type = int32_t;
  static int32_t Convert(T value) {
    constexpr auto low = std::numeric_limits<int32_t>::min(), high = std::numeric_limits<int32_t>::max();
    if constexpr (std::is_signed_v<T>)
      return static_cast<int32_t>(std::clamp<int64_t>(value, low, high));
    else
      return static_cast<int32_t>(std::min<uint64_t>(value, high));
  }
};
template <class T>
struct BusPayload<engine::Ref<T>> {
  using type = engine::Ref<typename BusRefRoot<T>::type>;
  static type Convert(const engine::Ref<T>& value) { return type(value); }
};
template <class T>
struct BusPayload<T*, std::enable_if_t<std::is_base_of_v<engine::Object, T>>> {
  using type = engine::Ref<typename BusRefRoot<std::remove_cv_t<T>>::type>;
  static type Convert(T* value) { return type(const_cast<std::remove_cv_t<T>*>(value)); }
};
template <class T>
struct BusPayload<std::vector<engine::Ref<T>>> {
  using type = BusArguments;
  static BusArguments Convert(const std::vector<engine::Ref<T>>& value) {
    return BusArguments(value.begin(), value.end());
  }
};

template <class T>
using BusPayloadOf = typename BusPayload<std::remove_cvref_t<std::decay_t<T>>>::type;

template <class T>
BusPayloadOf<T> ToBusPayload(T&& value) {
  return BusPayload<std::remove_cvref_t<std::decay_t<T>>>::Convert(std::forward<T>(value));
}

/// The name of a payload type in the bus's messages: "string", "bool", "float", "int",
/// "Ref<SceneObject>", "List<Ref<Object>>", else the type's short name.
template <class T>
std::string BusTypeName() {
  if constexpr (std::is_same_v<T, std::string>)
    return "string";
  else if constexpr (std::is_same_v<T, bool>)
    return "bool";
  else if constexpr (std::is_same_v<T, float>)
    return "float";
  else if constexpr (std::is_same_v<T, int32_t>)
    return "int";
  else if constexpr (std::is_same_v<T, BusArguments>)
    return "List<Ref<Object>>";
  else
    return engine::ShortName(engine::CppTypeName<T>());
}

}  // namespace core
