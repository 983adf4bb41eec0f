/*
 * Works out the save key and registers the savers, loaders and rows for three value types.
 */
#include "core/saves/savers.h"

#include "engine/base/type_registry.h"

namespace core {

std::string SaveKeySource::SaveKey() const {
  switch (_saveNamesType) {
    case SaveNamesTypes::Default:
      // The member name is the whole key, without a prefix: renaming a member loses sight of
      // values already saved, and a custom name spelled like a default one shares its entry.
      return engine::EnumToString(_defaultSaveName);
    case SaveNamesTypes::Custom:
      return engine::EnumToString(_customSaveName);
  }
  return {};
}

void RegisterSaverTypes() {
  using engine::Register;
  engine::RegisterEnum<SaveNamesTypes>();
  Register<LoaderConditionEvent<bool>>("LoaderConditionEvent<bool>");
  Register<LoaderConditionEvent<int32_t>>("LoaderConditionEvent<int>");
  Register<LoaderConditionEvent<std::string>>("LoaderConditionEvent<string>");
  Register<SaverBool>("SaverBool");
  Register<SaverInt>("SaverInt");
  Register<SaverString>("SaverString");
  Register<SaveLoaderBool>("SaveLoaderBool");
  Register<SaveLoaderInt>("SaveLoaderInt");
  Register<SaveLoaderString>("SaveLoaderString");
}

}  // namespace core
