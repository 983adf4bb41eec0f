// How a FastAssetReference field is read and written: for the .cpp files that describe one (a
// Serde specialisation needs the registry, which headers leave out).
#pragma once

#include <type_traits>
#include <utility>

#include "core/assets/fast_asset_reference.h"
#include "engine/base/type_registry.h"

namespace engine {

/// A reference reads and writes its settings as a record, then resets its flags.
template <class R>
  requires std::is_base_of_v<core::FastAssetReference<typename R::AssetType>, R>
struct Serde<R> {
  using Settings = core::FastAssetReferenceSettings<typename R::AssetType>;
  static const TypeInfo& Type() { return Register<Settings>(); }
  static void Read(R& value, const DataNode& node, LoadContext& context) {
    Settings settings = value.GetSettings();
    detail::ReadRecord(Type(), &settings, node, context);
    value.SetSettings(std::move(settings));
    value.OnAfterDeserialize();
  }
  static void Write(const R& value, DataWriter& out) {
    detail::WriteRecord(Type(), &value.GetSettings(), out);
  }
};

}  // namespace engine
