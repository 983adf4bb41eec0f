#include "game/behaviours/look_at_target.h"

#include "core/tags/tag_extensions.h"
#include "engine/base/serde.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace game {

using engine::Vector3;

void LookAtTarget::Describe(engine::TypeBuilder<LookAtTarget>& type) {
  using T = LookAtTarget;
  type.Base<engine::Component>()
      .Field("_updateType", &T::_updateType)
      .Field("LookAtType", &T::LookAtType)
      .Field("LookAtTargetType", &T::LookAtTargetType)
      .Field("TargetVector", &T::TargetVector)
      .Field("TargetTransform", &T::TargetTransform)
      .Field("LookAtDirectionType", &T::LookAtDirectionType)
      .Field("DirectionVector", &T::DirectionVector)
      .Field("DirectionTransform", &T::DirectionTransform)
      .Field("UseUpVector", &T::UseUpVector)
      .Field("UpVector", &T::UpVector)
      .Field("LocalRotationOffset", &T::LocalRotationOffset)
      .Operation("LookAt", &T::LookAt);
}

void LookAtTarget::OnStart() {
  if (LookAtTargetType == LookAtTargetTypes::MainCamera ||
      LookAtDirectionType == LookAtTargetTypes::MainCamera) {
    engine::Transform* cameraTransform = nullptr;
    engine::SceneObject* tagged = nullptr;
    if (core::TagExtensions::TryFindWithTag("MainCamera", tagged))
      cameraTransform = &tagged->GetTransform();
    else if (engine::Camera* camera = engine::Camera::GetMain())
      cameraTransform = &camera->GetTransform();
    if (LookAtType == LookAtTypes::AtDirection)
      DirectionTransform = cameraTransform;
    else
      TargetTransform = cameraTransform;
  }
  _tick.Start(*this, _updateType, engine::Bind(this, &LookAtTarget::LookAt));
}

void LookAtTarget::LookAt() {
  Vector3 direction;
  Vector3 up = engine::math::kUp;
  if (LookAtType == LookAtTypes::AtTarget) {
    const bool byTransform = LookAtTargetType != LookAtTargetTypes::Vector3;
    engine::Transform* target = TargetTransform.Get();
    if (byTransform && !target) return;
    _currentTargetPosition = byTransform ? target->GetPosition() : TargetVector.GetValue();
    direction = _currentTargetPosition - GetTransform().GetPosition();
    if (UseUpVector)
      up = UpVector.GetValue();
    else if (byTransform)
      up = target->GetUp();
  } else {
    const bool byTransform = LookAtDirectionType != LookAtTargetTypes::Vector3;
    engine::Transform* source = DirectionTransform.Get();
    if (byTransform && !source) return;
    _currentDirection =
        engine::math::Normalized(byTransform ? source->GetForward() : DirectionVector.GetValue());
    direction = _currentDirection;
    if (UseUpVector)
      up = UpVector.GetValue();
    else if (byTransform)
      up = source->GetUp();
  }
  const Vector3 angles = engine::math::EulerAngles(engine::math::LookRotation(direction, up));
  GetTransform().SetEulerAngles(angles + LocalRotationOffset);
}

void LineRendererTransormsFollower::Describe(engine::TypeBuilder<LineRendererTransormsFollower>& type) {
  using T = LineRendererTransormsFollower;
  type.Base<engine::Component>()
      .Field("_transforms", &T::_transforms)
      .Field("_skipFramesCount", &T::_skipFramesCount);
}

void LineRendererTransormsFollower::OnStart() {
  _lineRenderer = GetSceneObject().GetComponent<engine::LineRenderer>();
  if (engine::LineRenderer* line = _lineRenderer.Get())
    line->SetPositionCount(static_cast<int>(_transforms.size()));
  _afterFrame = engine::Streams::Subscribe(GetWorld(), engine::StreamKind::AfterFrame,
                                           engine::Bind(this, &LineRendererTransormsFollower::Refresh));
}

void LineRendererTransormsFollower::Refresh() {
  if (_framesSkipped < _skipFramesCount) {
    ++_framesSkipped;
    return;
  }
  _framesSkipped = 0;
  engine::LineRenderer* line = _lineRenderer.Get();
  if (!line) return;
  for (size_t i = 0; i < _transforms.size(); ++i)
    if (engine::Transform* point = _transforms[i].Get())
      line->SetPosition(static_cast<int>(i), point->GetPosition());
}

}  // namespace game
