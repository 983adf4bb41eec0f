// PropertyReceiver: one numeric, vector or colour field or property of a component, driven by a
// level from 0 to 1.
//
// Set up in data as a target object (the owner when empty), a component type name and a field
// or property name, looked up in the type registry at Initialize. The level goes through the
// remap curve (none: as it is) and blends the level-0 value into the level-1 value of the
// property's kind. A receiver that found nothing, or whose component died, does nothing.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/tweening/ease.h"

namespace engine {

class Component;
class SceneObject;
struct FieldInfo;
class TypeInfo;

struct PropertyReceiver {
  enum class Kind : int32_t { None, Float, Double, Int, Vector2, Vector3, Color };

  static void Describe(TypeBuilder<PropertyReceiver>& type);

  /// Finds the property on the target object, or on `owner` when no target is set.
  void Initialize(SceneObject* owner);
  bool IsFound() const;
  SceneObject* GetTarget() const { return _target.Get(); }
  Kind GetKind() const { return _kind; }

  float GetLevel() const { return _level; }
  void SetLevel(float level) { _level = level; }
  /// Writes the value that the current level stands for.
  void ApplyLevel();

  // The property's value now (a number for Float, Double and Int).
  float GetFloatValue() const;
  Vector2 GetVector2Value() const;
  Vector3 GetVector3Value() const;
  Color GetColorValue() const;

  std::string _componentType;  // registry name of the component
  std::string _propertyName;   // field or property name
  Ref<SceneObject> _target;
  float _level = 0;
  Curve _remapCurve;
  float _levelZeroFloat = 0, _levelOneFloat = 1;
  Vector2 _levelZeroVector2{0}, _levelOneVector2{1};
  Vector3 _levelZeroVector3{0}, _levelOneVector3{1};
  Color _levelZeroColor{0, 0, 0, 1}, _levelOneColor{1, 1, 1, 1};

 private:
  void* Self() const;
  template <class V>
  V Read() const;

  Ref<Component> _component;
  const TypeInfo* _componentInfo = nullptr;
  const FieldInfo* _field = nullptr;
  Kind _kind = Kind::None;
};

}  // namespace engine
