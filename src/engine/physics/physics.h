// Physics: the per-world simulation service and the query API.
//
// PhysicsWorld lives in the world's services; Physics::Install adds its systems to the frame:
// every fixed step (0.02 s) runs as two 0.01 s substeps in FramePhase::Simulate, and contact
// reports queued during the step are delivered in FramePhase::AfterStep; bodies that interpolate
// are shown between steps in FramePhase::AfterPhysics. Queries write into
// caller-owned buffers and return how many slots they filled; hits are sorted by distance before
// they are cut to the buffer, one per collider, and what a sweep starts inside is hit at 0.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "engine/physics/physics_types.h"

namespace engine {

class World;
class Transform;
struct PhysicsImpl;

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// One fixed step of `dt` seconds (two equal substeps); Physics::Install calls it.
  void Step(float dt);
  /// Delivers the reports queued by the last steps.
  void DeliverReports();
  /// Shows interpolating bodies between their last two steps (or ahead of the last one).
  void Interpolate(double sinceStep, double stepLength);
  /// Pushes transforms moved by code into the simulation (queries and steps do it themselves).
  void SyncTransforms();
  /// A stable hash (64-bit FNV-1a) of every body's simulated position and rotation, in instance
  /// order: the same scene run the same way gives the same number.
  uint64_t PoseHash() const;

  /// Calls `callback(substepSeconds)` before every substep, in the order added (motors and
  /// muscles that must act on every substep). Force-mode forces added inside act for that substep.
  /// Returns an id for RemoveSubstepCallback.
  int AddSubstepCallback(std::function<void(float)> callback);
  void RemoveSubstepCallback(int id);

  PhysicsImpl& Impl() { return *_impl; }

 private:
  std::unique_ptr<PhysicsImpl> _impl;
};

namespace Physics {

/// Adds the physics systems to the world's frame once; safe to repeat.
void Install(World& world);
PhysicsWorld& Current();

Vector3 GetGravity();
void SetGravity(Vector3 gravity);
/// Solver iterations of each substep (default 10); at least 1.
int GetSolverIterations();
void SetSolverIterations(int iterations);
void SetQueriesHitTriggers(bool hit);

void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);
void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
bool GetIgnoreCollision(const Collider& a, const Collider& b);

bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = 1e30f,
             uint32_t layerMask = kAllLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
int RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> hits, float maxDistance = 1e30f,
                    uint32_t layerMask = kAllLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
/// Every hit, sorted by distance.
std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = 1e30f,
                                   uint32_t layerMask = kAllLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
int SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction, std::span<RaycastHit> hits,
                       float maxDistance = 1e30f, uint32_t layerMask = kAllLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance = 1e30f,
                uint32_t layerMask = kAllLayers,
                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
int CapsuleCastNonAlloc(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                        std::span<RaycastHit> hits, float maxDistance = 1e30f,
                        uint32_t layerMask = kAllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
int BoxCastNonAlloc(Vector3 center, Vector3 halfExtents, Vector3 direction, std::span<RaycastHit> hits,
                    Quaternion orientation = Quaternion(1, 0, 0, 0), float maxDistance = 1e30f,
                    uint32_t layerMask = kAllLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

/// Colliders touching or inside the shape, ordered by instance id.
int OverlapSphereNonAlloc(Vector3 center, float radius, std::span<Collider*> results,
                          uint32_t layerMask = kAllLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
int OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, std::span<Collider*> results,
                       Quaternion orientation = Quaternion(1, 0, 0, 0), uint32_t layerMask = kAllLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
int OverlapCapsuleNonAlloc(Vector3 point1, Vector3 point2, float radius, std::span<Collider*> results,
                           uint32_t layerMask = kAllLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

}  // namespace Physics

}  // namespace engine
