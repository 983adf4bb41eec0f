// TagPairHelper: picks the value of the first row whose tag the object carries (set 0). Rows
// are in priority order; a missing object matches no row.
#pragma once

#include <vector>

#include "core/tags/tag.h"
#include "core/tags/tag_extensions.h"

namespace core {

class TagPairHelper {
 public:
  TagPairHelper() = delete;

  /// Writes the first matching row's value and returns true; otherwise leaves `value` as it was.
  /// `defaultValue` is not used.
  template <class T>
  static bool GetValueFromArray(const std::vector<TagPair<T>>& rows, const engine::SceneObject* object,
                                T& value, const T& defaultValue) {
    (void)defaultValue;
    if (!object) return false;
    for (const TagPair<T>& row : rows) {
      if (TagExtensions::HasTag(object, row.GetTag())) {
        value = row.GetValue();
        return true;
      }
    }
    return false;
  }

  /// The same, after writing `defaultValue` into `value`.
  template <class T>
  static bool GetValueFromArrayOut(const std::vector<TagPair<T>>& rows, const engine::SceneObject* object,
                                   T& value, const T& defaultValue) {
    value = defaultValue;
    return GetValueFromArray(rows, object, value, defaultValue);
  }
};

}  // namespace core
