/*
 * Ties physics bodies to the bones of a skeleton and keeps the rig's state: weights, mode, life
 * state and the links between muscles. Setup runs once on awake and records the offsets, parents
 * and rest rotations that target reading, mapping and the motors depend on. While enabled, the rig
 * is registered with the animation system and has Drive called in each physics substep, where
 * deferred mode changes and the fade after death take effect. Muscles refer to one another by
 * index, so the list must keep its order after Setup, with parents before children.
 */
#include "engine/animation/ragdoll_rig.h"

#include "engine/animation/animation_system.h"
#include "engine/animation/ragdoll_preset.h"
#include "engine/animation/skeleton.h"
#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

void MuscleWeights::Describe(TypeBuilder<MuscleWeights>& type) {
  type.Field("bone", &MuscleWeights::bone)
      .Note("The target bone's name of the muscle these multipliers go to; a name no muscle has is skipped.")
      .Field("pinWeight", &MuscleWeights::pinWeight)
      .Note("The muscle's own pin multiplier, times the rig's pin weight.")
      .Field("muscleWeight", &MuscleWeights::muscleWeight)
      .Note("The muscle's own motor multiplier, times the rig's muscle weight.");
}

void RagdollPreset::Describe(TypeBuilder<RagdollPreset>& type) {
  type.Base<DataAsset>()
      .Field("_pinWeight", &RagdollPreset::pinWeight)
      .Note("The rig's pin weight the preset sets, 0 to 1 (clamped).")
      .Field("_mappingWeight", &RagdollPreset::mappingWeight)
      .Note("The rig's mapping weight the preset sets, 0 to 1 (clamped).")
      .Field("_muscleWeight", &RagdollPreset::muscleWeight)
      .Note("The rig's muscle weight the preset sets, 0 to 1 (clamped).")
      .Field("_muscles", &RagdollPreset::muscles)
      .Note("Per-muscle multipliers, by target bone name.");
}

void RagdollRig::Describe(TypeBuilder<RagdollRig>& type) {
  type.Base<Component>()
      .Field("_skeleton", &RagdollRig::_skeleton, Required)
      .Note(
          "The skeleton whose animated pose the muscles follow and onto which the bodies are mapped; "
          "required.")
      .Field("_muscles", &RagdollRig::_muscles)
      .Note("The muscles, parents first; the first is the hips unless the hips bone names another.")
      .Field("_hipsBone", &RagdollRig::_hipsBone)
      .Note("The target bone name or path of the hips muscle; none found: the first muscle.")
      .Field("_pinWeight", &RagdollRig::_pinWeight)
      .Note(
          "How hard each body is pulled toward its target bone, 0 to 1, times the muscle's own pin weight "
          "(at most 150 m/s squared beyond gravity); 0 pins nothing. Kill sets it to 0.")
      .Field("_mappingWeight", &RagdollRig::_mappingWeight)
      .Note(
          "How far the skeleton is moved onto the bodies after animation, 0 to 1; 0 shows the animation, 1 "
          "the bodies (a disconnected muscle is always mapped fully).")
      .Field("_muscleWeight", &RagdollRig::_muscleWeight)
      .Note(
          "How hard the joint motors drive toward the target's angles, 0 to 1, times the muscle's weight and "
          "strength; a limp joint keeps 1% as friction.")
      .Field("_mode", &RagdollRig::_mode)
      .Note("Active bodies simulate, Kinematic bodies follow the targets, Disabled bodies are switched off.")
      .Field("_preset", &RagdollRig::_preset)
      .Note("The weights preset applied when the rig is set up; none keeps the weights here.")
      .Field("_deadMuscleWeight", &RagdollRig::_deadMuscleWeight)
      .Note("The muscle weight the rig fades to once killed, 0 to 1.")
      .Field("_deathFadeTime", &RagdollRig::_deathFadeTime)
      .Note("Seconds for the muscles to fade to the dead muscle weight once killed; 0 or less drops at once.")
      .Field("_freezeSpeed", &RagdollRig::_freezeSpeed)
      .Note(
          "The speed in metres a second under which every body must stay for a second before a freezing rig "
          "turns kinematic.")
      .Field("OnDeath", &RagdollRig::OnDeath)
      .Note("Raised once when the rig is killed.")
      .Field("OnFreeze", &RagdollRig::OnFreeze)
      .Note("Raised once when a freezing rig has come to rest and turned kinematic.")
      .Property("PinWeight", &RagdollRig::GetPinWeight, &RagdollRig::SetPinWeight)
      .Note("The pin weight; setting it clamps it to 0 to 1.")
      .Property("MappingWeight", &RagdollRig::GetMappingWeight, &RagdollRig::SetMappingWeight)
      .Note("The mapping weight; setting it clamps it to 0 to 1.")
      .Property("MuscleWeight", &RagdollRig::GetMuscleWeight, &RagdollRig::SetMuscleWeight)
      .Note("The muscle weight; setting it clamps it to 0 to 1.")
      .Operation("Kill", &RagdollRig::Kill)
      .Note("Makes the rig limp and unpinned for good and raises OnDeath; a rig already dead does nothing.")
      .Operation("Freeze", &RagdollRig::Freeze)
      .Note("Kills the rig, then turns its bodies kinematic once they rest; a frozen rig does nothing.");
}

void RagdollRig::OnAwake() {
  Setup();
}

void RagdollRig::OnOnEnable() {
  AnimationSystem::Of(GetWorld()).Add(this);
  Physics::Install(GetWorld());
  // The callback holds a Ref and tests it, so a call that comes after the rig is gone does
  // nothing. The returned number is kept for OnOnDisable to remove it.
  _substepCallback =
      GetWorld().Get<PhysicsWorld>().AddSubstepCallback([ref = Ref<RagdollRig>(this)](float h) {
        if (ref) ref->Drive(h);
      });
}

void RagdollRig::OnOnDisable() {
  AnimationSystem::Of(GetWorld()).Remove(this);
  if (_substepCallback >= 0) GetWorld().Get<PhysicsWorld>().RemoveSubstepCallback(_substepCallback);
  // A negative number means no callback is registered, so disabling twice removes nothing the
  // second time.
  _substepCallback = -1;
}

// Bullet's damping keeps (1 - d) of the speed each second; the drag that gives d.
static float DragFor(float damping) {
  // Solves exp(-drag) = 1 - damping: 0.05 gives about 0.051 and 0.5 gives about 0.693. The damping
  // must stay below 1, where the logarithm has no finite value.
  return -std::log(1 - damping);
}

void RagdollRig::Setup() {
  if (_setUp) return;
  // Set before the checks below, so a setup that throws isn't tried again.
  _setUp = true;
  if (!_skeleton) throw DataError(GetSceneObject().GetPath() + ": RagdollRig: no skeleton");
  // The bones must be bound by now, as their number sizes the stored pose further down.
  if (_skeleton->GetBoneCount() == 0) _skeleton->Bind();
  // With no list given, the muscles are taken in the order the search finds them, and that order
  // must also put parents first.
  if (_muscles.empty()) {
    std::vector<RagdollMuscle*> found;
    GetSceneObject().GetComponentsInChildren<RagdollMuscle>(found, true);
    for (RagdollMuscle* m : found) _muscles.emplace_back(m);
  }
  for (size_t i = 0; i < _muscles.size(); ++i) {
    RagdollMuscle& m = *_muscles[i];
    m._rig = this;
    m._index = static_cast<int>(i);
    m._body = m.GetComponent<Rigidbody>();
    m._joint = m.GetComponent<ConfigurableJoint>();
    if (!m._body || !m._target)
      throw DataError(m.GetSceneObject().GetPath() + ": RagdollMuscle needs a Rigidbody and a _target");
    m._colliders.clear();
    std::vector<Collider*> colliders;
    m.GetSceneObject().GetComponents<Collider>(colliders);
    for (Collider* c : colliders) {
      m._colliders.emplace_back(c);
      c->SetFriction(0.8f);
    }
    Rigidbody& body = *m._body;
    body.SetDrag(DragFor(0.05f));
    body.SetAngularDrag(DragFor(0.5f));
    body.SetSleepThresholds(0.2f, 0.6f);
    body.SetMaxAngularVelocity(50);
    body.SetInterpolation(RigidbodyInterpolation::Interpolate);
    Transform& t = m.GetTransform();
    Transform& bone = *m._target;
    Quaternion boneRotation = bone.GetRotation();
    // The body's pose in its bone's space, taken from how both stand now, so bodies and bones must
    // already be lined up when this runs. Without rotation, a bone at height 1 and a body at
    // height 1.2 give an offset of (0, 0.2, 0). ReadTarget applies it and MapMuscle inverts it.
    m._offsetRotation = glm::inverse(boneRotation) * t.GetRotation();
    m._offsetPosition = glm::inverse(boneRotation) * (t.GetPosition() - bone.GetPosition());
    m._parent = -1;
    // Looks among earlier muscles only. A joint connected to a later muscle, or to a body outside
    // the rig, leaves the parent at -1, and DriveMuscle then sets no motor on it.
    if (m._joint)
      for (size_t j = 0; j < i; ++j)
        if (_muscles[j]->_body.Get() == m._joint->GetConnectedBody()) m._parent = static_cast<int>(j);
    if (m._parent >= 0) {
      Transform& parent = _muscles[static_cast<size_t>(m._parent)]->GetTransform();
      // The zero point of JointAngles: a child in this pose relative to its parent reads as no
      // angle.
      m._restRelative = glm::inverse(parent.GetRotation()) * t.GetRotation();
      // The same joint point seen from the parent; GetJointGap measures how far the two have since
      // moved apart.
      m._parentAnchor = parent.InverseTransformPoint(t.TransformPoint(m._joint->GetAnchor()));
    }
  }
  // Filled once here so that a restore before the first animated frame has a real pose to write.
  _animatedPositions.resize(static_cast<size_t>(_skeleton->GetBoneCount()));
  _animatedRotations.resize(_animatedPositions.size());
  for (int b = 0; b < _skeleton->GetBoneCount(); ++b) {
    _animatedPositions[static_cast<size_t>(b)] = _skeleton->GetBone(b)->GetLocalPosition();
    _animatedRotations[static_cast<size_t>(b)] = _skeleton->GetBone(b)->GetLocalRotation();
  }
  // Comes after the loop and before ApplyMode; rows are matched by the target bone names that the
  // loop has checked for.
  if (_preset) ApplyPreset(_preset.Get());
  _appliedMode = Mode::Active;
  ApplyMode();
}

// Compares the bone object's own name exactly. With duplicate names the first muscle in the list
// wins; null when none matches.
RagdollMuscle* RagdollRig::FindMuscle(std::string_view bone) const {
  for (const auto& m : _muscles) {
    if (!m || !m->_target) continue;
    if (m->_target->GetSceneObject().GetName() == bone) return m.Get();
  }
  return nullptr;
}

RagdollMuscle* RagdollRig::GetHipsMuscle() const {
  if (RagdollMuscle* hips = FindMuscle(_hipsBone)) return hips;
  return _muscles.empty() ? nullptr : _muscles.front().Get();
}

void RagdollRig::ApplyPreset(RagdollPreset* preset) {
  if (!preset) return;
  _preset = preset;
  SetPinWeight(preset->pinWeight);
  SetMappingWeight(preset->mappingWeight);
  SetMuscleWeight(preset->muscleWeight);
  // Muscles without a row keep the multipliers they had, so applying two presets in turn can leave
  // a mix of both.
  for (const MuscleWeights& row : preset->muscles)
    if (RagdollMuscle* m = FindMuscle(row.bone)) {
      m->_pinWeight = row.pinWeight;
      m->_muscleWeight = row.muscleWeight;
    }
}

// The mode value changes at once in both cases, and ReadTargetsAndMap follows it from its next
// call. What may wait is the change to the bodies: unless it is immediate, the next Drive makes it
// at the start of a substep, then invokes the delegate.
void RagdollRig::SetMode(Mode mode, bool immediately, Delegate<> done) {
  _mode = mode;
  if (immediately) {
    ApplyMode();
    done.Invoke();
    return;
  }
  _switchingMode = true;
  // A second deferred request before that substep replaces this delegate, and the first one is
  // then not invoked.
  _modeDone = std::move(done);
}

void RagdollRig::Kill() {
  // Lets OnDeath be raised once, and keeps a frozen rig from going back to Dead.
  if (_state != State::Alive) return;
  _state = State::Dead;
  // The pins let go at once, while the muscle weight is brought down by Drive over the fade time.
  _pinWeight = 0;
  OnDeath.Invoke();
}

void RagdollRig::Freeze() {
  if (_state == State::Frozen) return;
  // Does nothing on a rig already dead, so a killed rig can still be frozen later. CheckFreeze
  // completes the change once the bodies rest; calling this again before then restarts its count.
  Kill();
  _freezing = true;
  _stillTime = 0;
}

void RagdollRig::IgnoreCollisionWith(Collider& collider, bool ignore) {
  // Covers the colliders gathered in Setup; one added to a muscle afterwards isn't reached.
  for (const auto& m : _muscles)
    if (m)
      for (const auto& c : m->_colliders)
        if (c) Physics::IgnoreCollision(*c, collider, ignore);
}

// The distance in world space between the joint's anchor on this body and the point where the
// parent held it at setup: 0.05 means pulled 5 cm apart. A muscle with no parent, no joint or no
// connection gives 0.
float RagdollRig::GetJointGap(int index) const {
  RagdollMuscle* m = GetMuscle(index);
  if (!m || m->_parent < 0 || !m->_joint || !m->_connected) return 0;
  Transform& parent = _muscles[static_cast<size_t>(m->_parent)]->GetTransform();
  return glm::length(m->GetTransform().TransformPoint(m->_joint->GetAnchor()) -
                     parent.TransformPoint(m->_parentAnchor));
}

void RagdollRig::DisconnectMuscle(int index, RagdollMuscle::DisconnectMode mode, bool deactivate) {
  RagdollMuscle* root = GetMuscle(index);
  if (!root || !root->_connected) return;
  std::vector<bool> below(_muscles.size(), false);
  below[static_cast<size_t>(index)] = true;
  // One forward pass is enough because a parent's index is lower than its child's. With parents
  // {-1, 0, 1, 0}, disconnecting 1 marks 1 and 2 and leaves 3.
  for (size_t i = static_cast<size_t>(index) + 1; i < _muscles.size(); ++i)
    if (_muscles[i]->_parent >= 0 && below[static_cast<size_t>(_muscles[i]->_parent)]) below[i] = true;
  for (size_t i = 0; i < _muscles.size(); ++i) {
    if (!below[i]) continue;
    RagdollMuscle& m = *_muscles[i];
    // From here on the muscle gets no pin or motor from DriveMuscle, and MapMuscle puts its bone
    // fully on the body whatever the mapping weight.
    m._connected = false;
    // Sever cuts just the joint at the given muscle, so the limb below comes away in one piece;
    // Explode cuts the joint of every muscle below as well.
    bool cut = static_cast<int>(i) == index || mode == RagdollMuscle::DisconnectMode::Explode;
    if (cut && m._joint) GetWorld().Destroy(m._joint.Get());
    // The reference is cleared so that the next line doesn't set a motor on a joint just handed
    // over for destruction.
    if (cut) m._joint = nullptr;
    // DriveMuscle no longer updates this joint, so without this the motor would go on driving at
    // its last speed and torque.
    if (m._joint) m._joint->SetMotor(Vector3(0), Vector3(m._strength * 0.01f));
    if (deactivate) {
      m.GetSceneObject().SetActive(false);
      m._target->GetSceneObject().SetActive(false);
    }
  }
}

RagdollRig* RagdollMuscle::GetRig() const {
  return _rig.Get();
}

Vector3 RagdollMuscle::GetTargetPosition() const {
  // A rig whose skeleton was destroyed before it has nothing to aim for: the muscle stays put.
  RagdollRig* rig = _rig.Get();
  Skeleton* skeleton = rig ? rig->GetSkeleton() : nullptr;
  if (!skeleton || !_hasTarget) return GetTransform().GetPosition();
  // Uses the skeleton's present pose, so the result moves with the character even between two
  // ReadTarget calls.
  return skeleton->GetTransform().TransformPoint(_targetLocalPosition);
}

Quaternion RagdollMuscle::GetTargetRotation() const {
  RagdollRig* rig = _rig.Get();
  Skeleton* skeleton = rig ? rig->GetSkeleton() : nullptr;
  // Without a target the body's own rotation comes back, so a caller steering toward it sees no
  // error.
  if (!skeleton || !_hasTarget) return GetTransform().GetRotation();
  return skeleton->GetTransform().GetRotation() * _targetLocalRotation;
}

void RagdollMuscle::Disconnect(DisconnectMode mode, bool deactivate) {
  if (RagdollRig* rig = _rig.Get()) rig->DisconnectMuscle(_index, mode, deactivate);
}

void RagdollMuscle::Describe(TypeBuilder<RagdollMuscle>& type) {
  type.Base<Component>()
      .Field("_target", &RagdollMuscle::_target, Required)
      .Note("The bone this muscle's body follows; required.")
      .Field("_strength", &RagdollMuscle::_strength)
      .Note("The joint motor's strength in newton-metres at full muscle weight.")
      .Field("_pinWeight", &RagdollMuscle::_pinWeight)
      .Note("The muscle's pin multiplier, times the rig's pin weight; 0 never pins this body.")
      .Field("_muscleWeight", &RagdollMuscle::_muscleWeight)
      .Note("The muscle's motor multiplier, times the rig's muscle weight; 0 leaves the joint limp.");
}

}  // namespace engine
