// One-key savers and loaders: components that write or read one value of the save store
// (engine::Storage::Saves()) under a key named by a DefaultSaveNames or CustomSaveNames member.
//
// The key is worked out at every save and load: the member name of `_defaultSaveName` or of
// `_customSaveName` by `_saveNamesType`, or the empty text for any other type.
// SaveLoaderBase<T>: Load() reads the key (with `_defaultValue` when absent), raises OnSaveLoad
// and then every row whose value equals the loaded one, in order. With `_invokeOnChange` it
// checks the key every frame from one second after its start until it is destroyed, and loads
// again whenever the stored value differs from the last loaded one.
#pragma once

#include <string>
#include <vector>

#include "core/events/names.h"
#include "engine/base/event.h"
#include "engine/base/type_registry.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/streams.h"
#include "engine/scene/world.h"
#include "engine/storage/storage.h"

namespace core {

enum class SaveNamesTypes : int32_t { Default = 0, Custom = 1 };

struct SaveKeySource {
  SaveNamesTypes _saveNamesType = SaveNamesTypes::Default;
  DefaultSaveNames _defaultSaveName{};
  CustomSaveNames _customSaveName{};

  template <class S>
  static void DescribeKey(engine::TypeBuilder<S>& type) {
    type.Field("_saveNamesType", &S::_saveNamesType)
        .Note("Whether the key is a default save name or one of the game's own.")
        .Field("_defaultSaveName", &S::_defaultSaveName)
        .Note("The default save name used as the key, for the Default kind.")
        .Field("_customSaveName", &S::_customSaveName)
        .Note("The game's own save name used as the key, for the Custom kind.");
  }
  std::string SaveKey() const;
};

template <class T>
class SaverBase : public engine::Component, public SaveKeySource {
 public:
  static void Describe(engine::TypeBuilder<SaverBase>& type) {
    type.template Base<engine::Component>()
        .Field("_saveOnStart", &SaverBase::_saveOnStart)
        .Note("Saves `_valueToSave` when the object starts.")
        .Field("_valueToSave", &SaverBase::_valueToSave)
        .Note("The value saved at start.");
    DescribeKey(type);
    type.Operation("Save", &SaverBase::Save).Note("Stores the value given under the key.");
  }

  void Save(T value) { engine::Storage::Saves().Set<T>(SaveKey(), std::move(value)); }

  bool _saveOnStart = false;
  T _valueToSave{};

 protected:
  void OnStart() override {
    if (_saveOnStart) Save(_valueToSave);
  }
};

/// A value row of a loader: its event is raised when a load gives `_value`.
template <class T>
class LoaderConditionEvent {
 public:
  static void Describe(engine::TypeBuilder<LoaderConditionEvent>& type) {
    type.Field("_value", &LoaderConditionEvent::_value)
        .Note("The loaded value that raises this row's event.")
        .Field("_event", &LoaderConditionEvent::_event)
        .Note("Raised when a load gives `_value`.");
  }
  const T& Value() const { return _value; }
  engine::Event<>& Event() { return _event; }

  T _value{};
  engine::Event<> _event;
};

template <class T>
class SaveLoaderBase : public engine::Component, public SaveKeySource {
 public:
  static void Describe(engine::TypeBuilder<SaveLoaderBase>& type) {
    type.template Base<engine::Component>()
        .Field("_loadOnStart", &SaveLoaderBase::_loadOnStart)
        .Note("Loads the key when the object starts.")
        .Field("_defaultValue", &SaveLoaderBase::_defaultValue)
        .Note("The value a load gives when the key is not stored.");
    DescribeKey(type);
    type.Field("_invokeOnChange", &SaveLoaderBase::_invokeOnChange)
        .Note(
            "From one second after the start, checks the key every frame and loads again when its value has "
            "changed.")
        .Field("_loaderConditionEvents", &SaveLoaderBase::_loaderConditionEvents)
        .Note("The rows raised, in order, when a load gives their value.")
        .Field("OnSaveLoad", &SaveLoaderBase::OnSaveLoad)
        .Note("Raised with the loaded value on every load, before the rows.")
        .Operation("Load", &SaveLoaderBase::Load)
        .Note(
            "Reads the key (or the default value), raises `OnSaveLoad` and then each row with the value "
            "read.");
  }

  void Load() {
    _loadedValue = engine::Storage::Saves().Get<T>(SaveKey(), _defaultValue);
    _loaded = true;
    OnSaveLoad.Invoke(_loadedValue);
    for (LoaderConditionEvent<T>& row : _loaderConditionEvents)
      if (row.Value() == _loadedValue) row.Event().Invoke();
  }
  const T& LoadedValue() const { return _loadedValue; }

  bool _loadOnStart = false;
  T _defaultValue{};
  bool _invokeOnChange = false;
  std::vector<LoaderConditionEvent<T>> _loaderConditionEvents;
  engine::Event<T> OnSaveLoad;

 protected:
  void OnStart() override {
    if (_loadOnStart) Load();
    if (!_invokeOnChange) return;
    if constexpr (std::is_same_v<T, std::string>)
      if (!_loaded) Load();
    std::string key = SaveKey();
    double since = GetWorld().Time().unscaledTime;
    Every(engine::StreamKind::Frame, engine::Bind(this, [this, key, since] {
            if (GetWorld().Time().unscaledTime - since < 1.0) return;
            if (engine::Storage::Saves().Get<T>(key, _defaultValue) != _loadedValue) Load();
          }));
  }

 private:
  T _loadedValue{};
  bool _loaded = false;
};

using SaverBool = SaverBase<bool>;
using SaverInt = SaverBase<int32_t>;
using SaverString = SaverBase<std::string>;
using SaveLoaderBool = SaveLoaderBase<bool>;
using SaveLoaderInt = SaveLoaderBase<int32_t>;
using SaveLoaderString = SaveLoaderBase<std::string>;

/// Registers the savers, the loaders and their rows under their names.
void RegisterSaverTypes();

}  // namespace core
