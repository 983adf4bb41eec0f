// PhysicsWorld: the fixed step and the delivery of contact reports.
#include <LinearMath/btTransformUtil.h>

#include <algorithm>
#include <exception>

#include "engine/base/log.h"
#include "engine/physics/bullet_world_private.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

void ApplyBodySettings(BodyEntry& entry);

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<PhysicsImpl>()) {}
// Defined here, where PhysicsImpl is a complete type, as deleting it through the pointer requires.
PhysicsWorld::~PhysicsWorld() = default;

// Bodies and joints are brought up to date before transforms are pushed, since the push works on
// the bodies that exist by then. The push itself can find a change of layout, which calls for a
// second rebuild, and the joints follow again because they connect the rebuilt bodies.
void PhysicsWorld::SyncTransforms() {
  PhysicsImpl& impl = *_impl;
  impl.Rebuild();
  impl.BuildJoints();
  impl.PushTransforms();
  if (impl.topologyDirty) {  // a collider was moved or scaled on its body
    impl.Rebuild();
    impl.BuildJoints();
  }
}

// Ids count up and are not reused, so an old id cannot remove a later callback.
int PhysicsWorld::AddSubstepCallback(std::function<void(float)> callback) {
  int id = _impl->nextSubstepCallback++;
  _impl->substepCallbacks.emplace(id, std::move(callback));
  return id;
}

void PhysicsWorld::RemoveSubstepCallback(int id) {
  _impl->substepCallbacks.erase(id);
}

// Runs one fixed step as two equal substeps, then writes the poses back to the transforms and
// queues the contact reports. DeliverReports calls the listeners later, so none of them runs while
// the bodies are being stepped.
void PhysicsWorld::Step(float dt) {
  PhysicsImpl& impl = *_impl;
  SyncTransforms();
  for (BodyEntry* entry : impl.ordered) entry->struck = false;
  // A step of 0.02 s becomes two of 0.01 s.
  float substep = dt * 0.5f;
  for (int s = 0; s < 2; ++s) {
    if (!impl.substepCallbacks.empty()) {
      impl.inSubstep = true;
      std::vector<int>& ids = impl.substepIds;
      ids.clear();
      // The ids are copied first because a callback may add or remove callbacks, which would upset
      // a loop over the map. One removed meanwhile is not found and is skipped; one added waits
      // for the next substep.
      for (auto& [id, callback] : impl.substepCallbacks) ids.push_back(id);
      for (int id : ids)
        if (auto it = impl.substepCallbacks.find(id); it != impl.substepCallbacks.end()) {
          try {
            it->second(substep);
          } catch (const std::exception& e) {
            Log::Error("physics substep callback failed: {}", e.what());
          }
        }
      impl.inSubstep = false;
      // Callbacks may have moved objects or changed colliders, so the Bullet side is synced again
      // before it is stepped.
      SyncTransforms();
    }
    std::vector<std::pair<BodyEntry*, btVector3>>& before = impl.sweepStarts;
    before.clear();
    for (BodyEntry* entry : impl.ordered) {
      btRigidBody* rigid = entry->rigid.get();
      if (!rigid || !entry->body) continue;
      // Velocities are recorded before the solver changes them in this substep.
      entry->preLinear = rigid->getLinearVelocity();
      entry->preAngular = rigid->getAngularVelocity();
      if (entry->IsDynamic()) {
        btScalar spin = entry->preAngular.length();
        // Scales the spin down to the limit and keeps its axis: a spin of 14 with a limit of 7 is
        // halved.
        if (spin > entry->body->GetMaxAngularVelocity())
          rigid->setAngularVelocity(entry->preAngular * (entry->body->GetMaxAngularVelocity() / spin));
        // Bullet clears applied forces at the end of stepSimulation, so the same force is applied
        // in both substeps. The entry's own sums are cleared only after the loop.
        if (entry->force != Vector3(0) || entry->torque != Vector3(0)) {
          rigid->applyCentralForce(ToBt(entry->force));
          rigid->applyTorque(ToBt(entry->torque));
          // Applying a force does not wake a sleeping body in Bullet, and a sleeping body would
          // not move.
          rigid->activate();
        }
        // The start positions are kept for SweepFastBodies, which needs them once the solver has
        // moved the bodies.
        if (entry->body->GetCollisionDetectionMode() != CollisionDetectionMode::Discrete)
          before.emplace_back(entry, rigid->getWorldTransform().getOrigin());
        if (entry->bouncy) {
          // A zero processing threshold keeps fast bounces even; slow ones would tremble.
          btScalar threshold = entry->preLinear.length() > 1 ? 0 : BT_LARGE_FLOAT;
          rigid->setContactProcessingThreshold(threshold);
          // A manifold takes its threshold when it is created, so the body's new value would not
          // reach contacts that already exist; they are set one by one.
          for (int i = 0; i < impl.dispatcher->getNumManifolds(); ++i) {
            btPersistentManifold* m = impl.dispatcher->getManifoldByIndexInternal(i);
            if (m->getBody0() == rigid || m->getBody1() == rigid) m->setContactProcessingThreshold(threshold);
          }
        }
      } else if (entry->hasTarget) {
        // A body with a target covers half the way in each substep: t is 0.5, then 1, so from x =
        // 0 to a target of 2 it stands at 1, then exactly at 2.
        float t = static_cast<float>(s + 1) / 2;
        btTransform pose;
        pose.setOrigin(entry->stepStart.getOrigin().lerp(entry->target.getOrigin(), t));
        pose.setRotation(entry->stepStart.getRotation().slerp(entry->target.getRotation(), t));
        rigid->setWorldTransform(pose);
      }
    }
    // With a maximum of 0 substeps, Bullet advances once by exactly the time given and keeps no
    // remainder of its own.
    impl.world->stepSimulation(substep, 0, substep);
    impl.SweepFastBodies(before);
    for (BodyEntry* entry : impl.ordered)
      if (entry->body) impl.FollowTriggers(*entry);
    impl.CollectContacts();
    impl.CollectTriggers();
  }
  for (BodyEntry* entry : impl.ordered) {
    entry->force = entry->torque = Vector3(0);
    // `hasTarget` is read before it is cleared on the next line; otherwise bodies moved by a
    // target would not have their pose written back.
    bool moved = entry->IsDynamic() || entry->hasTarget;
    entry->hasTarget = false;
    if (!moved) continue;
    btTransform pose = entry->OwnerPose();
    // On the first step there is no earlier pose, so both are the same and Interpolate has nothing
    // to blend from a default value.
    entry->previousPose = entry->stepped ? entry->currentPose : pose;
    entry->currentPose = pose;
    entry->stepped = true;
    Transform& transform = entry->owner->GetTransform();
    transform.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    entry->Synced();
  }
  impl.CheckBrokenJoints();
  // A pair touching now is Stay if it also touched in the previous step, else Enter; a pair found
  // only in `previous` is Exit.
  for (auto& [key, record] : impl.current)
    impl.Enqueue(impl.previous.count(key) ? QueuedReport::Stay : QueuedReport::Enter, record);
  for (auto& [key, record] : impl.previous)
    if (!impl.current.count(key)) impl.Enqueue(QueuedReport::Exit, record);
  // Has to follow both loops, which still compare this step's pairs with the last one's.
  impl.RollPairs();
}

void PhysicsWorld::Interpolate(double sinceStep, double stepLength) {
  // The fraction of a step since the last one: 0.005 s into a step of 0.02 s gives 0.25. A step
  // length of 0 gives 0.
  float t = stepLength > 0 ? static_cast<float>(std::clamp(sinceStep / stepLength, 0.0, 1.0)) : 0.0f;
  for (BodyEntry* entry : _impl->ordered) {
    if (!entry->IsDynamic() || !entry->stepped) continue;
    RigidbodyInterpolation mode = entry->body->GetInterpolation();
    Transform& transform = entry->owner->GetTransform();
    // A transform moved by code since the step keeps that pose.
    if (mode == RigidbodyInterpolation::None || transform.GetVersion() != entry->version) continue;
    btTransform pose;
    // Interpolating shows the body up to one step late, between two known poses. The other branch
    // runs ahead of the last pose on the body's current velocities, for the unclamped time since
    // the step.
    if (mode == RigidbodyInterpolation::Interpolate) {
      pose.setOrigin(entry->previousPose.getOrigin().lerp(entry->currentPose.getOrigin(), t));
      pose.setRotation(entry->previousPose.getRotation().slerp(entry->currentPose.getRotation(), t));
    } else {
      btTransform ahead;
      btTransformUtil::integrateTransform(entry->currentPose, entry->rigid->getLinearVelocity(),
                                          entry->rigid->getAngularVelocity(),
                                          static_cast<btScalar>(sinceStep), ahead);
      pose = ahead;
    }
    transform.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    entry->Synced();
  }
}

namespace {

// Gathers the listeners on the collider's object, then those on its body's object when that is a
// different one, so that no object is asked twice. They are handed out as Refs because an earlier
// listener may destroy a later one before its turn.
void Listeners(Collider& collider, std::vector<Ref<Component>>& out, std::vector<IContactListener*>& found) {
  out.clear();
  found.clear();
  collider.GetSceneObject().GetComponents<IContactListener>(found);
  if (Rigidbody* body = collider.GetAttachedRigidbody())
    if (&body->GetSceneObject() != &collider.GetSceneObject())
      body->GetSceneObject().GetComponents<IContactListener>(found);
  for (IContactListener* listener : found)
    if (auto* component = dynamic_cast<Component*>(listener)) out.emplace_back(component);
}

// Fills `c` in place, so that its contact list keeps its storage from report to report.
void ViewOf(const PairRecord& pair, bool fromA, Collision& c) {
  c.thisCollider = fromA ? pair.a : pair.b;
  c.collider = fromA ? pair.b : pair.a;
  c.rigidbody = c.collider->GetAttachedRigidbody();
  // Records are kept from a's side. Seen from b, the velocity, impulse and normals flip: an
  // impulse on a of (0, 3, 0) reads (0, -3, 0).
  float sign = fromA ? 1.0f : -1.0f;
  c.relativeVelocity = pair.relativeVelocity * sign;
  c.impulse = pair.impulseOnA * sign;
  c.contacts.clear();
  for (ContactPoint p : pair.points) {
    p.normal *= sign;
    if (!fromA) std::swap(p.thisCollider, p.otherCollider);
    c.contacts.push_back(p);
  }
}

}  // namespace

void PhysicsWorld::DeliverReports() {
  // A listener may destroy or disable either collider: that clears the pair in the queue, and
  // its remaining reports are dropped.
  PhysicsImpl& impl = *_impl;
  std::vector<QueuedReport>& queue = impl.queue;
  std::vector<Ref<Component>>& listeners = impl.listeners;
  Collision& collision = impl.collision;
  for (size_t i = 0; i < impl.queued; ++i) {
    // Kind and trigger are copied, while the pair is read from the queue again each time, so that
    // a pair cleared by a listener is noticed.
    QueuedReport::Kind kind = queue[i].kind;
    bool trigger = queue[i].pair.trigger;
    for (int side = 0; side < 2; ++side) {
      const PairRecord& pair = queue[i].pair;
      if (!pair.a || !pair.b) break;
      Listeners(side == 0 ? *pair.a : *pair.b, listeners, impl.listenerScratch);
      if (!trigger) ViewOf(pair, side == 0, collision);
      for (Ref<Component>& ref : listeners) {
        Component* component = ref.Get();
        // Checked before each call, since the listener before may have cleared the pair or
        // destroyed this component.
        if (!queue[i].pair.a || !component) continue;
        auto* listener = dynamic_cast<IContactListener*>(component);
        if (!component->IsActiveAndEnabled() && !listener->HearsWhileDisabled()) continue;
        Collider& other = side == 0 ? *queue[i].pair.b : *queue[i].pair.a;
        // One listener's exception is logged and the others still get their report.
        try {
          switch (kind) {
            case QueuedReport::Enter:
              trigger ? listener->OnTriggerEnter(other) : listener->OnCollisionEnter(collision);
              break;
            case QueuedReport::Stay:
              trigger ? listener->OnTriggerStay(other) : listener->OnCollisionStay(collision);
              break;
            case QueuedReport::Exit:
              trigger ? listener->OnTriggerExit(other) : listener->OnCollisionExit(collision);
              break;
          }
        } catch (const std::exception& e) {
          Log::Error("contact report to {} failed: {}", component->GetPath(), e.what());
        }
      }
    }
  }
  // Only the count is reset; the queue's entries stay allocated.
  impl.queued = 0;
}

namespace Physics {

PhysicsWorld& Current() {
  return World::Current().Get<PhysicsWorld>();
}

void Install(World& world) {
  PhysicsImpl& impl = world.Get<PhysicsWorld>().Impl();
  // A second call for the same world would otherwise step it twice per fixed step.
  if (impl.installed) return;
  impl.installed = true;
  world.AddSystem(FramePhase::Simulate, [&world] {
    world.Get<PhysicsWorld>().Step(static_cast<float>(world.Time().fixedDeltaTime));
  });
  world.AddSystem(FramePhase::AfterStep, [&world] { world.Get<PhysicsWorld>().DeliverReports(); });
  world.AddSystem(FramePhase::AfterPhysics, [&world] {
    const FrameTime& time = world.Time();
    world.Get<PhysicsWorld>().Interpolate(time.time - time.fixedTime, time.fixedDeltaTime);
  });
}

Vector3 GetGravity() {
  return Current().Impl().gravity;
}
void SetGravity(Vector3 gravity) {
  PhysicsImpl& impl = Current().Impl();
  impl.gravity = gravity;
  impl.world->setGravity(ToBt(gravity));
  // Each Bullet body holds its own gravity, and the world's setter passes over sleeping bodies, so
  // those that use gravity are set here as well.
  for (BodyEntry* entry : impl.ordered)
    if (entry->rigid && entry->body && entry->body->GetUseGravity()) entry->rigid->setGravity(ToBt(gravity));
}
int GetSolverIterations() {
  return Current().Impl().world->getSolverInfo().m_numIterations;
}
void SetSolverIterations(int iterations) {
  // At least one iteration is kept: 0 or -3 becomes 1.
  Current().Impl().world->getSolverInfo().m_numIterations = std::max(1, iterations);
}
void SetQueriesHitTriggers(bool hit) {
  Current().Impl().queriesHitTriggers = hit;
}

}  // namespace Physics

}  // namespace engine
