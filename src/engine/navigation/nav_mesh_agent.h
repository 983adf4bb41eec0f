// NavMeshAgent: plans a path on the nearest baked mesh and steers along it.
//
// The agent keeps its own simulated position (`NextPosition`) on the mesh. Each update it plans
// from there to the destination, turns toward the next corner with `AngularSpeed` (degrees per
// second), speeds up or slows down at `Acceleration` (m/s²) toward `Speed` (m/s), slows down near
// the end when auto-braking, and stops within `StoppingDistance`. With `UpdatePosition` and
// `UpdateRotation` off it moves nothing: a caller reads `DesiredVelocity`, moves the body and feeds
// its position and velocity back. Paths are planned at once, so `RemainingDistance` is right as
// soon as `SetDestination` returns; it is infinite while there is no path. A goal that cannot be
// reached gives a partial path to the closest point; a goal or agent off every mesh gives no path
// and the agent stands still. When the mesh under it is rebaked the path is pending until its next
// update. At a link start the agent stops on the link (`IsOnOffMeshLink`): it crosses by itself
// when `AutoTraverseOffMeshLink` is set, else it waits for `CompleteOffMeshLink` or for its next
// position to be set at the link's end.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_link.h"
#include "engine/scene/component.h"

namespace engine {

template <class T>
class TypeBuilder;
struct NavMeshData;
struct PathCorner;

class NavMeshAgent final : public Component {
 public:
  static void Describe(TypeBuilder<NavMeshAgent>& type);
  NavMeshAgent();
  ~NavMeshAgent() override;

  /// Plans to `target`; false (with a warning) when the agent or the target is off every mesh.
  bool SetDestination(Vector3 target);
  void ResetPath();
  /// Plans from the agent to `target` without following it.
  bool CalculatePath(Vector3 target, NavMeshPath& path);
  bool HasPath() const { return _hasPath; }
  bool IsPathPending() const { return _pathPending; }
  NavMeshPathStatus GetPathStatus() const { return _status; }
  float GetRemainingDistance() const;
  Vector3 GetDesiredVelocity() const { return _desiredVelocity; }

  /// Places the agent at the mesh point nearest to `position` (and the transform there too when it
  /// updates the position), off any link and with no path; false when no mesh is near.
  bool Warp(Vector3 position);
  bool IsOnNavMesh();
  bool IsOnOffMeshLink() const { return _link.valid; }
  const OffMeshLinkData& GetCurrentOffMeshLinkData() const { return _link; }
  /// Puts the agent at the end of the link it stands on and goes on with the path.
  void CompleteOffMeshLink();

  Vector3 GetNextPosition() const { return _position; }
  /// Moves the simulated position toward `position` along the mesh (or onto the mesh there when
  /// the surface does not lead to it, as after a jump).
  void SetNextPosition(Vector3 position);
  Vector3 GetVelocity() const { return _velocity; }
  void SetVelocity(Vector3 velocity) { _velocity = velocity; }

  float GetSpeed() const { return _speed; }
  void SetSpeed(float speed);
  void SetAngularSpeed(float degreesPerSecond);
  void SetAcceleration(float acceleration);
  float GetStoppingDistance() const { return _stoppingDistance; }
  void SetStoppingDistance(float distance);
  bool GetAutoBraking() const { return _autoBraking; }
  void SetAutoBraking(bool braking) { _autoBraking = braking; }
  void SetAutoTraverseOffMeshLink(bool traverse) { _autoTraverseOffMeshLink = traverse; }
  float GetRadius() const { return _radius; }
  void SetRadius(float radius);
  float GetHeight() const { return _height; }
  void SetHeight(float height);
  bool IsStopped() const { return _isStopped; }
  void SetUpdatePosition(bool update) { _updatePosition = update; }
  void SetUpdateRotation(bool update) { _updateRotation = update; }
  /// With rotation updates: on, the agent stands upright (world up); off, it turns about its own up.
  void SetUpdateUpAxis(bool update) { _updateUpAxis = update; }

 private:
  void OnOnEnable() override;
  void OnUpdate() override;
  bool Place(Vector3 position);
  bool EnsurePlaced();
  bool Plan();
  void Steer(float dt);
  void CrossLink(float dt);
  void EnterLink(size_t corner);
  void ApplyToTransform(float dt);
  float CornerDistance() const;
  Vector3 SearchExtents() const;

  float _speed = 3.5f;
  float _angularSpeed = 120;
  float _acceleration = 8;
  float _stoppingDistance = 0;
  bool _autoBraking = true;
  bool _autoTraverseOffMeshLink = true;
  float _radius = 0.5f;
  float _height = 2;
  bool _isStopped = false;
  bool _updatePosition = true;
  bool _updateRotation = true;
  bool _updateUpAxis = true;

  std::shared_ptr<NavMeshData> _mesh;
  uint32_t _poly = 0;
  int _meshVersion = -1;
  Vector3 _position{0};
  Vector3 _velocity{0};
  Vector3 _desiredVelocity{0};
  Vector3 _destination{0};
  bool _hasDestination = false;
  bool _hasPath = false;
  bool _pathPending = false;
  NavMeshPathStatus _status = NavMeshPathStatus::PathInvalid;
  std::vector<PathCorner> _corners;
  OffMeshLinkData _link;
  NavMeshLink::Kind _linkKind = NavMeshLink::Kind::Jump;
  float _linkProgress = 0;  // metres along the link crossed
};

}  // namespace engine
