// Camera: the eye the world is drawn from, looking along its object's forward axis. Screen
// points are in pixels of the drawable from its lower left; their z is the distance in metres
// in front of the camera. The camera tagged "MainCamera" draws, or else the first one enabled.
#pragma once

#include "engine/base/math.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace engine {

enum class CameraClear : uint8_t {
  Sky,         // the light's sky gradient
  SolidColor,  // `_backgroundColor`
};

class Camera : public Component {
 public:
  static void Describe(TypeBuilder<Camera>& type);

  /// The camera that draws the world now; null when there is none.
  static Camera* GetMain();

  bool IsOrthographic() const { return _orthographic; }
  void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
  /// The vertical field of view in degrees (perspective).
  float GetFieldOfView() const { return _fieldOfView; }
  void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
  float GetFarClipPlane() const { return _farClipPlane; }
  CameraClear GetClear() const { return _clear; }
  void SetClear(CameraClear clear) { _clear = clear; }
  Color GetBackgroundColor() const { return _backgroundColor; }
  void SetBackgroundColor(Color color) { _backgroundColor = color; }

  /// The drawable's size in pixels (the renderer's target; 540x960 before one is attached).
  Vector2 GetPixelSize() const;
  float GetAspect() const;
  Matrix4 GetViewMatrix() const;
  Matrix4 GetProjectionMatrix() const;

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  /// The ray from the eye through a screen point, starting on the near plane.
  Ray ScreenPointToRay(Vector2 screen) const;

  /// Moves the camera (perspective: back along its view; orthographic: sideways, resizing) so
  /// that a rectangle of `size` metres centred on `center`, facing the camera, fills the view
  /// in at least one direction and fits in the other, whatever the window's shape. `margin` is
  /// extra room in metres on every side. In the direction with room to spare, `alignment` places
  /// the rectangle: 0 at the left or bottom edge, 1 at the right or top, 0.5 centred. Sizes that
  /// are not positive are refused (no change).
  void FitRectangle(Vector3 center, Vector2 size, float margin = 0, Vector2 alignment = {0.5f, 0.5f});

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;

  bool _orthographic = false;
  float _fieldOfView = 60;
  float _orthographicSize = 5;
  float _nearClipPlane = 0.3f;
  float _farClipPlane = 1000;
  CameraClear _clear = CameraClear::Sky;
  Color _backgroundColor{0.19f, 0.3f, 0.47f, 1};
};

}  // namespace engine
