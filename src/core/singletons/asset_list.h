// AssetList<T>: the data-asset singleton that holds a list of definition assets, in their stored
// order. The singleton type is the list type itself, so the concrete list asset of a subclass
// stored in the resource folder is what the lookup finds. The filter settings only configure
// the editing-time refresh.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/singletons/singleton_asset.h"

namespace core {

template <class T>
class AssetList : public SingletonAsset<AssetList<T>> {
 public:
  enum class FilterTypes { CheckIfContains = 1, CheckIfNotContains = 2 };

  static void Describe(engine::TypeBuilder<AssetList>& type) {
    engine::RegisterEnum<FilterTypes>();
    type.template Base<SingletonAsset<AssetList<T>>>()
        .Field("_enableFilter", &AssetList::_enableFilter)
        .Note("Filters the list by name when it is refreshed while editing; nothing at run time.")
        .Field("_filterTypes", &AssetList::_filterTypes)
        .Note("Which name lists the editing-time filter applies: contains, does not contain, or both.")
        .Field("_contains", &AssetList::_contains)
        .Note("Parts of a name that keep an asset in the list at the editing-time refresh.")
        .Field("_notContains", &AssetList::_notContains)
        .Note("Parts of a name that keep an asset out of the list at the editing-time refresh.")
        .Field("_objects", &AssetList::_objects)
        .Note("The definition assets, in their stored order.");
  }

  const std::vector<engine::Ref<T>>& GetObjects() const { return _objects; }
  /// The editing-time refresh; nothing at run time.
  virtual void FindAllObjects() {}
  /// Whether `text` contains any of `strings` (ordinal), checked in order.
  static bool ContainsAnyString(std::string_view text, const std::vector<std::string>& strings) {
    for (const std::string& part : strings)
      if (text.find(part) != std::string_view::npos) return true;
    return false;
  }

 protected:
  bool _enableFilter = false;
  FilterTypes _filterTypes{};  // 0: no member, as stored lists leave it
  std::vector<std::string> _contains;
  std::vector<std::string> _notContains;
  std::vector<engine::Ref<T>> _objects;
};

}  // namespace core
