// VariableBase<T>: a data asset holding one shared value and telling its subscribers of every
// write. Scene objects, templates and other assets that name the same asset share its value.
//
// The asset store owns variables; hold them through engine::Ref. The value written at run time
// lasts while the asset stays loaded and is never saved: each run starts from `_value` as
// configured. Subscribers (OnChange) live only at run time. Main thread only.
//
// Each concrete variable is one alias below, registered under the alias's name.
#pragma once

#include <string>
#include <type_traits>

#include "core/events/names.h"
#include "engine/assets/asset_store.h"
#include "engine/base/data_asset.h"
#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/base/type_slot.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {
class AudioClip;
class Camera;
}  // namespace engine

namespace core {

template <class T>
constexpr bool IsRef = false;
template <class T>
constexpr bool IsRef<engine::Ref<T>> = true;

template <class T>
class VariableBase : public engine::DataAsset {
 public:
  using ValueType = T;

  static void Describe(engine::TypeBuilder<VariableBase>& type) {
    type.template Base<engine::DataAsset>()
        .Field("_value", &VariableBase::_value)
        .Note(
            "The value each run starts with; writes at run time last while the asset is loaded and are never "
            "saved.")
        .Property("Value", &VariableBase::GetValue, &VariableBase::SetValue)
        .Note("The shared value; writing it tells every subscriber, even when it is unchanged.");
  }

  const T& GetValue() const { return _value; }
  /// Stores the value, then calls every subscriber in order with it, even when it is unchanged.
  /// A subscriber's exception ends the notification and reaches the writer.
  void SetValue(T value) {
    _value = std::move(value);
    _written = true;
    _onChange.Invoke(_value);
  }

  /// The subscriber list: add or remove on it, or replace it whole with SetOnChange.
  engine::Event<T>& OnChange() { return _onChange; }
  void SetOnChange(engine::Event<T> subscribers) { _onChange = std::move(subscribers); }

  /// Whether the variable holds a value: references hold none while null; a text holds none
  /// while it is empty and was never written (a written empty text is a value); numbers always.
  bool HasValue() const {
    if constexpr (std::is_same_v<T, std::string>)
      return _written || !_value.empty();
    else if constexpr (IsRef<T>)
      return static_cast<bool>(_value);
    else
      return true;
  }

 protected:
  T _value{};

 private:
  engine::Event<T> _onChange;
  bool _written = false;
};

using VariableString = VariableBase<std::string>;
using VariableFloat = VariableBase<float>;
using VariableInt = VariableBase<int32_t>;
using VariableObject = VariableBase<engine::Ref<engine::Object>>;
using VariableSceneObject = VariableBase<engine::Ref<engine::SceneObject>>;
using VariableCamera = VariableBase<engine::Ref<engine::Camera>>;
using VariableAudioClip = VariableBase<engine::Ref<engine::AudioClip>>;
/// A key of the asynchronous asset store, checked when the store loads it.
using VariableAssetReference = VariableBase<engine::AssetKey>;

// Name constants held for configuration only.
using NameConstantsDefaultEventMessages = VariableBase<DefaultEventMessage>;
using NameConstantsCustomEventMessages = VariableBase<CustomEventMessage>;
using NameConstantsDefaultSaveNames = VariableBase<DefaultSaveNames>;
using NameConstantsCustomSaveNames = VariableBase<CustomSaveNames>;
using NameConstantsDefualtAnalyticsEventName = VariableBase<DefaultAnalyticsEventName>;
using NameConstantsCustomAnalyticsEventName = VariableBase<CustomAnalyticsEventName>;
using NameConstantsDefaultAnalyticsParameterName = VariableBase<DefaultAnalyticsParameterName>;
using NameConstantsDefaultPopupNames = VariableBase<DefaultPopupNames>;
using NameConstantsCustomPopupNames = VariableBase<CustomPopupNames>;
using NameConstantsCurrencyTypes = VariableBase<CurrencyTypes>;
using NameConstantsControlTypeNames = VariableBase<ControlTypeNames>;
using NameConstantsLevelItemStates = VariableBase<LevelItemStates>;
using NameConstantsShopItemState = VariableBase<ShopItemStates>;
using NameConstantsUpdateType = VariableBase<UpdateTypes>;
using NameConstantsAttributeNames = VariableBase<AttributeNames>;

/// A value paired with an event, a row of its owner's event table; the owner decides which rows
/// match its state. Register each instantiation that data uses.
template <class T>
class EventPair {
 public:
  static void Describe(engine::TypeBuilder<EventPair>& type) {
    type.Field("_value", &EventPair::_value)
        .Note("The value this row stands for.")
        .Field("_event", &EventPair::_event)
        .Note("Raised when the owner's state matches `_value`.");
  }
  EventPair() = default;
  explicit EventPair(T value) : _value(std::move(value)) {}
  const T& GetValue() const { return _value; }
  engine::Event<>& GetEvent() { return _event; }
  const engine::Event<>& GetEvent() const { return _event; }

 private:
  T _value{};
  engine::Event<> _event;
};

/// Registers every variable asset under its own name.
void RegisterVariableTypes();

}  // namespace core
