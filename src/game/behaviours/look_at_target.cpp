/*
 * Holds two components that follow transforms: one turns its object, the other moves the points of
 * a line. LookAtTarget finds the main camera once at start, stores it in the reference that
 * LookAt() reads, then hands LookAt() to an update tick; other code may call LookAt() directly as
 * well. LineRendererTransormsFollower sizes its line at start and then copies positions from a
 * subscription to the after-frame stream, counting calls to skip some of them.
 */
#include "game/behaviours/look_at_target.h"

#include "core/tags/tag_extensions.h"
#include "engine/base/type_registry.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace game {

using engine::Vector3;

void LookAtTarget::Describe(engine::TypeBuilder<LookAtTarget>& type) {
  using T = LookAtTarget;
  type.Base<engine::Component>()
      .Field("_updateType", &T::_updateType)
      .Note(
          "When the object turns: each frame, each physics step, after each frame, or only when LookAt is "
          "called.")
      .Field("LookAtType", &T::LookAtType)
      .Note("AtTarget faces a point; AtDirection faces along a direction.")
      .Field("LookAtTargetType", &T::LookAtTargetType)
      .Note(
          "With AtTarget, the point faced: `TargetVector`, `TargetTransform`'s position, or the main "
          "camera's (found at start).")
      .Field("TargetVector", &T::TargetVector)
      .Note("The world point faced, with the Vector3 target type.")
      .Field("TargetTransform", &T::TargetTransform)
      .Note("The transform faced, with the Transform target type; none leaves the object as it is.")
      .Field("LookAtDirectionType", &T::LookAtDirectionType)
      .Note(
          "With AtDirection, the direction faced: `DirectionVector`, `DirectionTransform`'s forward, or the "
          "main camera's (found at start).")
      .Field("DirectionVector", &T::DirectionVector)
      .Note("The world direction faced, with the Vector3 direction type.")
      .Field("DirectionTransform", &T::DirectionTransform)
      .Note(
          "The transform whose forward is faced, with the Transform direction type; none leaves the object "
          "as it is.")
      .Field("UseUpVector", &T::UseUpVector)
      .Note(
          "Whether `UpVector` is the up of the turned object; off uses the target's or source's up, or world "
          "up for vectors.")
      .Field("UpVector", &T::UpVector)
      .Note("The up direction used with `UseUpVector`.")
      .Field("LocalRotationOffset", &T::LocalRotationOffset)
      .Note("Degrees added to each Euler angle after facing the target.")
      .Operation("LookAt", &T::LookAt)
      .Note("Turns the object toward the target point or along the direction now.");
}

void LookAtTarget::OnStart() {
  if (LookAtTargetType == LookAtTargetTypes::MainCamera ||
      LookAtDirectionType == LookAtTargetTypes::MainCamera) {
    // Stays null when neither lookup finds a camera; the reference written below is then none, and
    // LookAt() leaves the rotation alone.
    engine::Transform* cameraTransform = nullptr;
    engine::SceneObject* tagged = nullptr;
    if (core::TagExtensions::TryFindWithTag("MainCamera", tagged))
      cameraTransform = &tagged->GetTransform();
    else if (engine::Camera* camera = engine::Camera::GetMain())
      cameraTransform = &camera->GetTransform();
    // The camera goes into the same reference that the Transform type uses, replacing what was set
    // there, so LookAt() needs no branch of its own for MainCamera.
    if (LookAtType == LookAtTypes::AtDirection)
      DirectionTransform = cameraTransform;
    else
      TargetTransform = cameraTransform;
  }
  // Started last, so that no ticked LookAt() runs before the camera reference is filled in.
  _tick.Start(*this, _updateType, engine::Bind(this, &LookAtTarget::LookAt));
}

void LookAtTarget::LookAt() {
  Vector3 direction;
  // World up remains in use when the target or direction is a plain vector and `UseUpVector` is
  // off.
  Vector3 up = engine::math::kUp;
  if (LookAtType == LookAtTypes::AtTarget) {
    // True for both Transform and MainCamera, which read the target from `TargetTransform`.
    const bool byTransform = LookAtTargetType != LookAtTargetTypes::Vector3;
    engine::Transform* target = TargetTransform.Get();
    if (byTransform && !target) return;
    _currentTargetPosition = byTransform ? target->GetPosition() : TargetVector.GetValue();
    // Not normalised, unlike the direction branch: its length is the distance from this object to
    // the target.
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
  // The offset is added angle by angle, not combined as a second rotation: angles (10, 90, 0) with
  // an offset of (0, 15, 0) give (10, 105, 0). The rotation is set from the target afresh on each
  // call, so the offset does not build up.
  const Vector3 angles = engine::math::EulerAngles(engine::math::LookRotation(direction, up));
  GetTransform().SetEulerAngles(angles + LocalRotationOffset);
}

void LineRendererTransormsFollower::Describe(engine::TypeBuilder<LineRendererTransormsFollower>& type) {
  using T = LineRendererTransormsFollower;
  type.Base<engine::Component>()
      .Field("_transforms", &T::_transforms)
      .Note(
          "The transforms the line's points follow, one point each, in order; a point whose transform is "
          "gone stays where it was.")
      .Field("_skipFramesCount", &T::_skipFramesCount)
      .Note("How many frames are skipped between refreshes of the points (0 refreshes every frame).");
}

void LineRendererTransormsFollower::OnStart() {
  _lineRenderer = GetSceneObject().GetComponent<engine::LineRenderer>();
  // The point count is set only here, while Refresh() writes by list index without resizing the
  // line, so `_transforms` should not grow after start.
  if (engine::LineRenderer* line = _lineRenderer.Get())
    line->SetPositionCount(static_cast<int>(_transforms.size()));
  _afterFrame = engine::Streams::Subscribe(GetWorld(), engine::StreamKind::AfterFrame,
                                           engine::Bind(this, &LineRendererTransormsFollower::Refresh));
}

void LineRendererTransormsFollower::Refresh() {
  // With `_skipFramesCount` at 1, the first call raises the counter to 1 and returns, and the
  // second resets it and writes the points. With 0 the test fails at once and no call is skipped.
  if (_framesSkipped < _skipFramesCount) {
    ++_framesSkipped;
    return;
  }
  _framesSkipped = 0;
  engine::LineRenderer* line = _lineRenderer.Get();
  if (!line) return;
  // The index in the list is also the index on the line, so a missing transform leaves a gap in
  // the writes and does not shift the points after it.
  for (size_t i = 0; i < _transforms.size(); ++i)
    if (engine::Transform* point = _transforms[i].Get())
      line->SetPosition(static_cast<int>(i), point->GetPosition());
}

}  // namespace game
