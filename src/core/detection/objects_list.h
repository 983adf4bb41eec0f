// The list behind the object containers: listed objects in order of addition, as references
// that read as missing once their object is destroyed.
#pragma once

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/base/errors.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/scene/transform.h"

namespace core::detail {

template <class T>
struct ObjectsList {
  std::vector<engine::Ref<T>> items;

  bool Contains(const T* object) const {
    return std::any_of(items.begin(), items.end(), [&](const auto& ref) { return ref.Get() == object; });
  }
  /// Removes the entry of that object (by identity, so a missing one can be named too).
  void Remove(const engine::Ref<T>& object) {
    auto found = std::find(items.begin(), items.end(), object);
    if (found != items.end()) items.erase(found);
  }
  T* At(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= items.size())
      throw engine::ArgumentError("Object index out of list bounds");
    return items[static_cast<size_t>(index)].Get();
  }
  void PurgeMissing() {
    std::erase_if(items, [](const auto& ref) { return !ref; });
  }
  /// Drops missing objects on the way; the first of equally near objects wins.
  bool Nearest(engine::Vector3 point, T*& nearest) {
    nearest = nullptr;
    PurgeMissing();
    float best = std::numeric_limits<float>::infinity();
    for (const auto& ref : items) {
      float distance = glm::distance(point, ref->GetTransform().GetPosition());
      if (distance < best) {
        best = distance;
        nearest = ref.Get();
      }
    }
    return nearest != nullptr;
  }
};

}  // namespace core::detail
