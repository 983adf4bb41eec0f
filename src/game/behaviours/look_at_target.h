// LookAtTarget: turns its object toward a point, or along a direction, each tick.
// LineRendererTransormsFollower: keeps the points of its own line renderer on a list of
// transforms, refreshed after the frame's updates every `_skipFramesCount` + 1 frames.
//
// Both refer to the transforms they read; the scene owns them. The main camera, when asked for,
// is the object registered under the tag "MainCamera", else the renderer's main camera.
#pragma once

#include <vector>

#include "core/events/names.h"
#include "core/values/base_value.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "game/behaviours/update_tick.h"

namespace game {

class LookAtTarget final : public engine::Component {
 public:
  enum class LookAtTypes : int32_t { AtTarget = 0, AtDirection = 1 };
  enum class LookAtTargetTypes : int32_t { Vector3 = 0, Transform = 1, MainCamera = 2 };
  static void Describe(engine::TypeBuilder<LookAtTarget>& type);
  void LookAt();

  core::UpdateTypes _updateType = core::UpdateTypes::Frame;
  LookAtTypes LookAtType = LookAtTypes::AtTarget;
  LookAtTargetTypes LookAtTargetType = LookAtTargetTypes::Vector3;
  core::Vector3Value TargetVector;
  engine::Ref<engine::Transform> TargetTransform;
  LookAtTargetTypes LookAtDirectionType = LookAtTargetTypes::Vector3;
  core::Vector3Value DirectionVector;
  engine::Ref<engine::Transform> DirectionTransform;
  bool UseUpVector = false;
  core::Vector3Value UpVector;
  engine::Vector3 LocalRotationOffset{0};  // degrees, added to each Euler angle

 private:
  void OnStart() override;

  engine::Vector3 _currentTargetPosition{0};
  engine::Vector3 _currentDirection{0};
  UpdateTick _tick;
};

class LineRendererTransormsFollower final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<LineRendererTransormsFollower>& type);

  std::vector<engine::Ref<engine::Transform>> _transforms;
  int _skipFramesCount = 1;

 private:
  void OnStart() override;
  void Refresh();

  engine::Ref<engine::LineRenderer> _lineRenderer;
  int _framesSkipped = 0;
  engine::Subscription _afterFrame;
};

}  // namespace game
