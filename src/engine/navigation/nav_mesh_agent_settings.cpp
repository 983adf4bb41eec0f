// NavMeshAgent's description for data and its checked setters.
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/navigation/nav_mesh_agent.h"

namespace engine {

namespace {

bool Check(const Component& c, float value, bool allowZero, const char* what) {
  if (std::isfinite(value) && (value > 0 || (allowZero && value == 0))) return true;
  Log::Error("{}: refused {} {}; it must be {}", c.GetPath(), what, value,
             allowZero ? "0 or more" : "above 0");
  return false;
}

}  // namespace

void NavMeshAgent::Describe(TypeBuilder<NavMeshAgent>& type) {
  type.Base<Component>()
      .Field("_speed", &NavMeshAgent::_speed)
      .Field("_angularSpeed", &NavMeshAgent::_angularSpeed)
      .Field("_acceleration", &NavMeshAgent::_acceleration)
      .Field("_stoppingDistance", &NavMeshAgent::_stoppingDistance)
      .Field("_autoBraking", &NavMeshAgent::_autoBraking)
      .Field("_autoTraverseOffMeshLink", &NavMeshAgent::_autoTraverseOffMeshLink)
      .Field("_radius", &NavMeshAgent::_radius)
      .Field("_height", &NavMeshAgent::_height)
      .Field("_isStopped", &NavMeshAgent::_isStopped)
      .Field("_updatePosition", &NavMeshAgent::_updatePosition)
      .Field("_updateRotation", &NavMeshAgent::_updateRotation)
      .Field("_updateUpAxis", &NavMeshAgent::_updateUpAxis)
      .Property("RemainingDistance", &NavMeshAgent::GetRemainingDistance)
      .Property("HasPath", &NavMeshAgent::HasPath)
      .Property("PathPending", &NavMeshAgent::IsPathPending)
      .Property("PathStatus", &NavMeshAgent::GetPathStatus)
      .Property("IsOnOffMeshLink", &NavMeshAgent::IsOnOffMeshLink)
      .Property("Velocity", &NavMeshAgent::GetVelocity, &NavMeshAgent::SetVelocity)
      .Property("DesiredVelocity", &NavMeshAgent::GetDesiredVelocity)
      .Operation("SetDestination", &NavMeshAgent::SetDestination)
      .Operation("ResetPath", &NavMeshAgent::ResetPath)
      .Operation("Warp", &NavMeshAgent::Warp)
      .Operation("CompleteOffMeshLink", &NavMeshAgent::CompleteOffMeshLink);
}

void NavMeshAgent::SetSpeed(float speed) {
  if (Check(*this, speed, true, "speed")) _speed = speed;
}
void NavMeshAgent::SetAngularSpeed(float degreesPerSecond) {
  if (Check(*this, degreesPerSecond, true, "angular speed")) _angularSpeed = degreesPerSecond;
}
void NavMeshAgent::SetAcceleration(float acceleration) {
  if (Check(*this, acceleration, true, "acceleration")) _acceleration = acceleration;
}
void NavMeshAgent::SetStoppingDistance(float distance) {
  if (Check(*this, distance, true, "stopping distance")) _stoppingDistance = distance;
}
void NavMeshAgent::SetRadius(float radius) {
  if (Check(*this, radius, false, "radius")) _radius = radius;
}
void NavMeshAgent::SetHeight(float height) {
  if (Check(*this, height, false, "height")) _height = height;
}

}  // namespace engine
