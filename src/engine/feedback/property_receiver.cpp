/*
 * Drives one registered field of a component by name, without knowing its type at compile time.
 * Initialize turns the names into a component reference, a FieldInfo and a Kind; until it
 * succeeds, reads give a default value and ApplyLevel writes nothing. Reads and writes both go
 * through Self, which finds the object again on each call, so a component that has died is
 * noticed. The Kind then picks the C++ type passed through the field's untyped accessors.
 */
#include "engine/feedback/property_receiver.h"

#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"

namespace engine {

// The results of the lookup (_component, _componentInfo, _field, _kind) are left out: Initialize
// works them out from the names at run time.
void PropertyReceiver::Describe(TypeBuilder<PropertyReceiver>& type) {
  type.Field("_target", &PropertyReceiver::_target)
      .Note("The object whose component is driven; none: the owner.")
      .Field("_componentType", &PropertyReceiver::_componentType)
      .Note("The registry name of the component driven.")
      .Field("_propertyName", &PropertyReceiver::_propertyName)
      .Note("The field or property driven: a number, a 2D or 3D vector or a colour.")
      .Field("_level", &PropertyReceiver::_level)
      .Note("The level, 0 to 1, that blends the level-0 value into the level-1 value.")
      .Field("_remapCurve", &PropertyReceiver::_remapCurve)
      .Note("Remaps the level before blending; empty: as it is.")
      .Field("_levelZeroFloat", &PropertyReceiver::_levelZeroFloat)
      .Note("The number at level 0.")
      .Field("_levelOneFloat", &PropertyReceiver::_levelOneFloat)
      .Note("The number at level 1.")
      .Field("_levelZeroVector2", &PropertyReceiver::_levelZeroVector2)
      .Note("The 2D vector at level 0.")
      .Field("_levelOneVector2", &PropertyReceiver::_levelOneVector2)
      .Note("The 2D vector at level 1.")
      .Field("_levelZeroVector3", &PropertyReceiver::_levelZeroVector3)
      .Note("The 3D vector at level 0.")
      .Field("_levelOneVector3", &PropertyReceiver::_levelOneVector3)
      .Note("The 3D vector at level 1.")
      .Field("_levelZeroColor", &PropertyReceiver::_levelZeroColor)
      .Note("The colour at level 0.")
      .Field("_levelOneColor", &PropertyReceiver::_levelOneColor)
      .Note("The colour at level 1.");
}

namespace {

// Compares addresses, so it relies on each type having a single TypeInfo. Any other type, such as
// a string, gives None, which Initialize rejects.
PropertyReceiver::Kind KindOf(const TypeInfo* type) {
  using Kind = PropertyReceiver::Kind;
  if (type == &Serde<float>::Type()) return Kind::Float;
  if (type == &Serde<double>::Type()) return Kind::Double;
  if (type == &Serde<int32_t>::Type()) return Kind::Int;
  if (type == &Serde<Vector2>::Type()) return Kind::Vector2;
  if (type == &Serde<Vector3>::Type()) return Kind::Vector3;
  if (type == &Serde<Color>::Type()) return Kind::Color;
  return Kind::None;
}

}  // namespace

void PropertyReceiver::Initialize(SceneObject* owner) {
  // Cleared first, so that a repeated call that fails does not leave the earlier property being
  // driven.
  _component = nullptr;
  _field = nullptr;
  _kind = Kind::None;
  // The owner is stored in _target, so GetTarget returns it from here on.
  if (!_target) _target = owner;
  SceneObject* target = _target.Get();
  const TypeInfo* type = TypeRegistry::Get().Find(_componentType);
  if (!target || !type) {
    Log::Warning("property receiver: no {} on {}", _componentType, target ? target->GetPath() : "no object");
    return;
  }
  // The first match in component order wins; a second component of the same type on the object is
  // not driven.
  for (Component* component : target->Components()) {
    if (type->fromObject && type->fromObject(component)) {
      _component = component;
      break;
    }
  }
  const FieldInfo* field = type->FindField(_propertyName);
  Kind kind = field ? KindOf(field->type) : Kind::None;
  // A missing field has Kind::None, so the test stops before it reads through a null field.
  if (!_component || kind == Kind::None || !field->getValue || !field->setValue) {
    Log::Warning("property receiver: {}.{} on {} is not a number, vector or colour that can be set",
                 _componentType, _propertyName, target->GetPath());
    _component = nullptr;
    return;
  }
  _componentInfo = type;
  _field = field;
  _kind = kind;
}

bool PropertyReceiver::IsFound() const {
  return _field && _component;
}

// The accessors take an untyped pointer, which must point at the type that declares the field.
// When a base type declares it, CastTo moves the pointer to that base part, which may lie at
// another address.
void* PropertyReceiver::Self() const {
  Component* component = _component.Get();
  if (!component || !_field) return nullptr;
  void* self = _componentInfo->fromObject(component);
  return _field->owner == _componentInfo ? self : _componentInfo->CastTo(self, *_field->owner);
}

// V must be exactly the field's type, because getValue writes through an untyped pointer; the
// callers make sure of it by testing _kind first.
template <class V>
V PropertyReceiver::Read() const {
  V value{};
  if (void* self = Self()) _field->getValue(self, &value);
  return value;
}

float PropertyReceiver::GetFloatValue() const {
  switch (_kind) {
    case Kind::Float:
      return Read<float>();
    case Kind::Double:
      return static_cast<float>(Read<double>());
    case Kind::Int:
      // A float holds whole numbers exactly only up to 16777216, so larger integers may come back
      // rounded.
      return static_cast<float>(Read<int32_t>());
    default:
      return 0;
  }
}
// Another kind gives zero; nothing is converted between kinds.
Vector2 PropertyReceiver::GetVector2Value() const {
  return _kind == Kind::Vector2 ? Read<Vector2>() : Vector2(0);
}
Vector3 PropertyReceiver::GetVector3Value() const {
  return _kind == Kind::Vector3 ? Read<Vector3>() : Vector3(0);
}
Color PropertyReceiver::GetColorValue() const {
  return _kind == Kind::Color ? Read<Color>() : Color{};
}

void PropertyReceiver::ApplyLevel() {
  void* self = Self();
  if (!self) return;
  // The level is not clamped here. For vectors, level 1.5 without a curve blends 0 and 2 into 0 *
  // -0.5 + 2 * 1.5 = 3.
  float t = _remapCurve.IsEmpty() ? _level : _remapCurve.Evaluate(_level);
  // setValue reads the value through an untyped pointer, so each case must pass the field's exact
  // type; hence the cast to double below.
  auto write = [&](auto value) { _field->setValue(self, &value); };
  switch (_kind) {
    case Kind::Float:
      write(math::Lerp(_levelZeroFloat, _levelOneFloat, t));
      break;
    case Kind::Double:
      write(static_cast<double>(math::Lerp(_levelZeroFloat, _levelOneFloat, t)));
      break;
    case Kind::Int:
      // Rounds to the nearest number: from 0 to 10 at 0.26 the blend is 2.6 and 3 is written,
      // where a plain cast would give 2.
      write(math::SaturatingCast<int32_t>(std::round(math::Lerp(_levelZeroFloat, _levelOneFloat, t))));
      break;
    case Kind::Vector2:
      write(glm::mix(_levelZeroVector2, _levelOneVector2, t));
      break;
    case Kind::Vector3:
      write(glm::mix(_levelZeroVector3, _levelOneVector3, t));
      break;
    case Kind::Color: {
      const Color& a = _levelZeroColor;
      const Color& b = _levelOneColor;
      write(Color{math::Lerp(a.r, b.r, t), math::Lerp(a.g, b.g, t), math::Lerp(a.b, b.b, t),
                  math::Lerp(a.a, b.a, t)});
      break;
    }
    case Kind::None:
      break;
  }
}

}  // namespace engine
