/*
 * Applies small, separate settings to rigid bodies, layers, collider pairs and transform parents.
 * The components do not call one another; they work on their own object or on the references they
 * are given. Some act at awake or start or when an operation is called, the mover and the velocity
 * clamper work in each fixed step, and the interpolation switcher follows the world's time-scale
 * event. Missing bodies, colliders and objects are skipped without a report. The centring helpers
 * detach transforms before moving their parent, so that the detached ones keep their place in the
 * world.
 */
#include "game/behaviours/body_setters.h"

#include <limits>

#include "core/values/math_helpers.h"
#include "engine/base/serde.h"
#include "engine/feedback/time_scale.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace game {

using engine::Vector3;

void RigidbodyCollisionDetectionSwitcher::Describe(
    engine::TypeBuilder<RigidbodyCollisionDetectionSwitcher>& type) {
  using S = RigidbodyCollisionDetectionSwitcher;
  type.Base<engine::Component>()
      .Field("_switchOnStart", &S::_switchOnStart)
      .Field("_detectCollisions", &S::_detectCollisions)
      .Field("_rigidbody", &S::_rigidbody)
      .Operation("SwitchCollisionDetection", &S::SwitchCollisionDetection);
}

void RigidbodyCollisionDetectionSwitcher::OnStart() {
  // Replaces whatever `_rigidbody` referred to with the body on this object; if there is none,
  // later switches do nothing.
  _rigidbody = GetSceneObject().GetComponent<engine::Rigidbody>();
  if (_switchOnStart) SwitchCollisionDetection(_detectCollisions);
}

void RigidbodyCollisionDetectionSwitcher::SwitchCollisionDetection(bool enable) {
  if (engine::Rigidbody* body = _rigidbody.Get()) body->SetDetectCollisions(enable);
}

void RigidbodyCOMIntertiaTensorResetter::Describe(
    engine::TypeBuilder<RigidbodyCOMIntertiaTensorResetter>& type) {
  type.Base<engine::Component>();
}

void RigidbodyCOMIntertiaTensorResetter::OnStart() {
  if (auto* body = GetSceneObject().GetComponent<engine::Rigidbody>()) body->SetCenterOfMass(Vector3(0));
}

void RigidbodyDragSetter::Describe(engine::TypeBuilder<RigidbodyDragSetter>& type) {
  using S = RigidbodyDragSetter;
  type.Base<engine::Component>()
      .Field("_setOnStart", &S::_setOnStart)
      .Field("_startDragValue", &S::_startDragValue)
      .Field("_startAngularDragValue", &S::_startAngularDragValue)
      .Field("_rigidbodies", &S::_rigidbodies)
      .Operation("SetDrag", &S::SetDrag)
      .Operation("SetAngularDrag", &S::SetAngularDrag);
}

void RigidbodyDragSetter::OnStart() {
  if (!_setOnStart) return;
  // -1 means "leave the body's own value", while 0 is a real setting and is applied. The two drags
  // are tested apart, so one can be set without the other.
  if (_startDragValue > -1) SetDrag(_startDragValue);
  if (_startAngularDragValue > -1) SetAngularDrag(_startAngularDragValue);
}

void RigidbodyDragSetter::SetDrag(float drag) {
  for (const auto& body : _rigidbodies)
    if (body) body->SetDrag(drag);
}

void RigidbodyDragSetter::SetAngularDrag(float angularDrag) {
  for (const auto& body : _rigidbodies)
    if (body) body->SetAngularDrag(angularDrag);
}

void RigidbodyMover::Describe(engine::TypeBuilder<RigidbodyMover>& type) {
  type.Base<engine::Component>()
      .Field("_rigidbody", &RigidbodyMover::_rigidbody)
      .Field("_moveDirection", &RigidbodyMover::_moveDirection)
      .Field("_moveSpeed", &RigidbodyMover::_moveSpeed);
}

void RigidbodyMover::OnFixedUpdate() {
  if (engine::Rigidbody* body = _rigidbody.Get()) {
    const float step = static_cast<float>(GetWorld().Time().fixedDeltaTime);
    // The direction is not normalized, so its length scales the speed too: direction (1, 0, 0),
    // speed 5 and a step of 0.02 s move the target 0.1 along x, and direction (2, 0, 0) doubles
    // that. The target starts from the transform's present position, so the steps add up.
    body->MovePosition(GetTransform().GetPosition() + _moveDirection * (_moveSpeed * step));
  }
}

void RigidbodySleepThresholdSetter::Describe(engine::TypeBuilder<RigidbodySleepThresholdSetter>& type) {
  type.Base<engine::Component>()
      .Field("_rigidbody", &RigidbodySleepThresholdSetter::_rigidbody)
      .Field("_sleepThreshold", &RigidbodySleepThresholdSetter::_sleepThreshold);
}

// Only the first of the two thresholds is replaced; the second is read back from the body and
// handed in unchanged.
void RigidbodySleepThresholdSetter::OnAwake() {
  if (engine::Rigidbody* body = _rigidbody.Get())
    body->SetSleepThresholds(_sleepThreshold, body->GetSleepThresholds().y);
}

void RigidbodyVelocityClamper::Describe(engine::TypeBuilder<RigidbodyVelocityClamper>& type) {
  type.Base<engine::Component>()
      .Field("_rigidbody", &RigidbodyVelocityClamper::_rigidbody)
      .Field("_maxVelocity", &RigidbodyVelocityClamper::_maxVelocity)
      .Operation("GetRigidbodyComponent", &RigidbodyVelocityClamper::GetRigidbodyComponent);
}

void RigidbodyVelocityClamper::GetRigidbodyComponent() {
  _rigidbody = GetSceneObject().GetComponent<engine::Rigidbody>();
}

void RigidbodyVelocityClamper::OnFixedUpdate() {
  engine::Rigidbody* body = _rigidbody.Get();
  if (!body) return;
  // Read in every step, so a change of the limit takes effect at the next one.
  const float limit = _maxVelocity.GetValue();
  const Vector3 velocity = body->GetVelocity();
  // Comparing squares saves a square root. With a limit of 10, (6, 0, 8) gives 100 against 100 and
  // stays; (12, 0, 16) gives 400 and becomes (6, 0, 8), same direction at the limit. A zero
  // velocity never passes the test, so it is never normalized.
  if (glm::dot(velocity, velocity) > limit * limit)
    body->SetVelocity(engine::math::Normalized(velocity) * limit);
}

void TimeScaleBasedInterpolationSwitcher::Describe(
    engine::TypeBuilder<TimeScaleBasedInterpolationSwitcher>& type) {
  using S = TimeScaleBasedInterpolationSwitcher;
  type.Base<engine::Component>()
      .Field("_minTimeScaleToInterpolate", &S::_minTimeScaleToInterpolate)
      .Operation("OnTimeScaleChange", &S::OnTimeScaleChange);
}

void TimeScaleBasedInterpolationSwitcher::OnAwake() {
  // Fetched at awake because OnOnEnable, which comes next, already needs the body.
  _rigidbody = GetSceneObject().GetComponent<engine::Rigidbody>();
}

void TimeScaleBasedInterpolationSwitcher::OnOnEnable() {
  // The event reports only changes, so the scale in force now must be applied by hand. A scale
  // equal to the minimum counts as fast enough and gets no interpolation.
  if (engine::Rigidbody* body = _rigidbody.Get())
    body->SetInterpolation(GetWorld().Time().timeScale < _minTimeScaleToInterpolate
                               ? engine::RigidbodyInterpolation::Interpolate
                               : engine::RigidbodyInterpolation::None);
  GetWorld().Get<engine::TimeScaleRequests>().OnTimeScaleChanged.AddListener(
      engine::Bind(this, &TimeScaleBasedInterpolationSwitcher::OnTimeScaleChange));
}

void TimeScaleBasedInterpolationSwitcher::OnOnDisable() {
  GetWorld().Get<engine::TimeScaleRequests>().OnTimeScaleChanged.RemoveListener(
      engine::Bind(this, &TimeScaleBasedInterpolationSwitcher::OnTimeScaleChange));
}

// Slowing down and speeding up are handled differently: interpolation starts at once for a slow
// scale, but ends only when the world has really reached the fast one. With a minimum of 0.5, an
// announced 0.2 interpolates immediately, while an announced 1 first waits in the frame stream.
void TimeScaleBasedInterpolationSwitcher::OnTimeScaleChange(float timeScale) {
  engine::Rigidbody* body = _rigidbody.Get();
  if (!body) return;
  if (timeScale < _minTimeScaleToInterpolate) {
    body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
    return;
  }
  // Drops an earlier wait, so that only the latest announced scale is waited for.
  _timeScaleChangeWaiter.Dispose();
  _timeScaleChangeWaiter =
      engine::Streams::Subscribe(GetWorld(), engine::StreamKind::Frame, engine::Bind(this, [this, timeScale] {
                                   const float now = static_cast<float>(GetWorld().Time().timeScale);
                                   // The scale may ease towards its target over many frames; until
                                   // it is within about 0.01 of it, interpolation stays as it is.
                                   if (!core::MathHelpers::FastApproximately(now, timeScale, 0.01f)) return;
                                   // Tested again here, since the body may have gone in the frames
                                   // since the event.
                                   if (_rigidbody)
                                     _rigidbody->SetInterpolation(engine::RigidbodyInterpolation::None);
                                   // One switch is enough: this ends the check that would
                                   // otherwise run every frame.
                                   _timeScaleChangeWaiter.Dispose();
                                 }));
}

void LayerSwitcher::Describe(engine::TypeBuilder<LayerSwitcher>& type) {
  using S = LayerSwitcher;
  // SwitchLayer is overloaded, so these typed pointers pick the two versions that are both
  // registered under one name.
  void (S::*switchNow)() = &S::SwitchLayer;
  void (S::*switchTo)(int) = &S::SwitchLayer;
  type.Base<engine::Component>()
      .Field("_switchOnStart", &S::_switchOnStart)
      .Field("_switchToLayer", &S::_switchToLayer)
      .Field("_sceneObjectsToSwitch", &S::_sceneObjectsToSwitch)
      .Field("_switchAllChildrenSceneObjects", &S::_switchAllChildrenSceneObjects)
      .Operation("SwitchLayer", switchNow)
      .Operation("SwitchLayer", switchTo);
}

void LayerSwitcher::OnStart() {
  if (_switchOnStart) SwitchLayer();
}

// The hierarchy under this object and the listed objects are separate sets, and the list is
// handled whether or not the children are. An object in both just gets the same layer twice.
void LayerSwitcher::SwitchLayer() {
  if (_switchAllChildrenSceneObjects) {
    std::vector<engine::Transform*> all;
    GetSceneObject().GetComponentsInChildren(all, true);
    for (engine::Transform* transform : all) transform->GetSceneObject().SetLayer(_switchToLayer);
  }
  for (const auto& object : _sceneObjectsToSwitch)
    if (object) object->SetLayer(_switchToLayer);
}

void LayerSwitcher::SwitchLayer(int layer) {
  // The layer is stored, not just used, so a later call without an argument repeats it.
  _switchToLayer = layer;
  SwitchLayer();
}

void ColliderIgnore::CollidersPair::Describe(engine::TypeBuilder<CollidersPair>& type) {
  type.Field("Collider1", &CollidersPair::Collider1).Field("Collider2", &CollidersPair::Collider2);
}

void ColliderIgnore::Describe(engine::TypeBuilder<ColliderIgnore>& type) {
  type.Base<engine::Component>()
      .Field("_ignoreOnStart", &ColliderIgnore::_ignoreOnStart)
      .Field("_collidersPairs", &ColliderIgnore::_collidersPairs)
      .Operation("SwitchCollisionIgnorance", &ColliderIgnore::SwitchCollisionIgnorance);
}

void ColliderIgnore::OnStart() {
  if (_ignoreOnStart) SwitchCollisionIgnorance(true);
}

// `ignore` is passed on as it is, so false asks for the pairs to collide again. A pair lacking
// either collider is skipped and the rest still go through.
void ColliderIgnore::SwitchCollisionIgnorance(bool ignore) {
  for (const CollidersPair& pair : _collidersPairs)
    if (pair.Collider1 && pair.Collider2)
      engine::Physics::IgnoreCollision(*pair.Collider1, *pair.Collider2, ignore);
}

void CenterParent::Describe(engine::TypeBuilder<CenterParent>& type) {
  type.Base<engine::Component>()
      .Field("_toMeshCenter", &CenterParent::_toMeshCenter)
      .Operation("CenterParentToTarget", &CenterParent::CenterParentToTarget)
      .Operation("CenterParentToMesh", &CenterParent::CenterParentToMesh)
      .Operation("CenterParentToChild", &CenterParent::CenterParentToChild);
}

void CenterParent::CenterParentToTarget() {
  if (_toMeshCenter)
    CenterParentToMesh();
  else
    CenterParentToChild();
}

// Moves this transform to the middle of the mesh's world box while the mesh itself stays where it
// is. Only the mesh's transform is detached for this; other children move along with the parent.
void CenterParent::CenterParentToMesh() {
  engine::MeshRenderer* renderer = GetSceneObject().GetComponentInChildren<engine::MeshRenderer>(true);
  if (!renderer) return;
  engine::Transform& meshTransform = renderer->GetTransform();
  // The middle of the renderer's world box: its shape's corners, or its mesh's points.
  std::vector<Vector3> points;
  if (renderer->GetShape() == engine::PrimitiveShape::Custom && renderer->GetMesh()) {
    for (Vector3 v : renderer->GetMesh()->GetVertices()) points.push_back(v * renderer->GetSize());
  } else {
    const Vector3 half = renderer->GetSize() * 0.5f;
    // The three bits of the counter choose the sign on each axis, giving all eight corners. With a
    // half size of (1, 1, 1), 5 is binary 101 and yields (1, -1, 1).
    for (int bits = 0; bits < 8; ++bits)
      points.push_back(
          {bits & 1 ? half.x : -half.x, bits & 2 ? half.y : -half.y, bits & 4 ? half.z : -half.z});
  }
  // Without points the box would keep its starting extremes and the middle would be meaningless.
  if (points.empty()) return;
  // Each bound starts at the opposite extreme, so the first point replaces both. `lowest` is
  // needed for the upper one, as `min` of a float is a tiny positive number.
  Vector3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (Vector3 point : points) {
    // Points are taken to world space before they are compared, because a rotated mesh has a
    // different box in the world than in its own space.
    const Vector3 world = meshTransform.TransformPoint(point);
    low = glm::min(low, world);
    high = glm::max(high, world);
  }
  engine::Transform* oldParent = meshTransform.GetParent();
  const int index = meshTransform.GetSiblingIndex();
  // Detached first, or the move on the next line would carry the mesh along and it would never be
  // centred.
  meshTransform.SetParent(nullptr, true);
  GetTransform().SetPosition((low + high) * 0.5f);
  meshTransform.SetParent(oldParent, true);
  // Reparenting can change the place among the siblings, so the old index is put back.
  meshTransform.SetSiblingIndex(index);
}

// Moves this transform to the average of its direct children's positions: children at x 0, 1 and 5
// put it at 2. It is a mean of the pivots, so several children close together pull it their way.
void CenterParent::CenterParentToChild() {
  engine::Transform& self = GetTransform();
  // A list of its own, because the loop below takes the children away while going through them.
  const std::vector<engine::Transform*> children = self.GetChildren();
  if (children.empty()) return;
  Vector3 sum(0);
  for (engine::Transform* child : children) {
    sum += child->GetPosition();
    child->SetParent(nullptr, true);
  }
  self.SetPosition(sum / static_cast<float>(children.size()));
  // The children come back in the order they were listed, at their old world positions.
  for (engine::Transform* child : children) child->SetParent(&self, true);
}

void Unparenter::Describe(engine::TypeBuilder<Unparenter>& type) {
  using U = Unparenter;
  void (U::*own)() = &U::Unparent;
  void (U::*given)(engine::Ref<engine::Transform>) = &U::Unparent;
  type.Base<engine::Component>()
      .Field("_unparentOnCreation", &U::_unparentOnCreation)
      .Field("_destroyComponentAfterUnparent", &U::_destroyComponentAfterUnparent)
      .Operation("Unparent", own)
      .Operation("Unparent", given);
}

void Unparenter::OnAwake() {
  if (_unparentOnCreation) Unparent();
}

void Unparenter::Unparent() {
  Unparent(engine::Ref<engine::Transform>(&GetTransform()));
}

void Unparenter::Unparent(engine::Ref<engine::Transform> transformToUnparent) {
  if (transformToUnparent) transformToUnparent->SetParent(nullptr, true);
  // Comes last, and also runs when the given reference was empty. What is destroyed is this
  // component, even if another object's transform was the one detached.
  if (_destroyComponentAfterUnparent) GetWorld().Destroy(this);
}

}  // namespace game
