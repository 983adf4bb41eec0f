// NavMeshAgent's description for data and its checked setters.
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/navigation/nav_mesh_agent.h"

namespace engine {

namespace {

// Gates the setters below: the value must be finite and above 0, with exactly 0 let through only
// when `allowZero` is set. So a speed of 0 passes, a radius of 0 is refused, and -1 is refused for
// both.
bool Check(const Component& c, float value, bool allowZero, const char* what) {
  // The finite test comes first because infinity would pass `value > 0`; NaN is refused here as
  // well.
  if (std::isfinite(value) && (value > 0 || (allowZero && value == 0))) return true;
  // The setters return nothing, so this log line, with the component's path, is the only sign a
  // caller gets that the old value was kept.
  Log::Error("{}: refused {} {}; it must be {}", c.GetPath(), what, value,
             allowZero ? "0 or more" : "above 0");
  return false;
}

}  // namespace

// Binds names used in data to members. The quoted name is separate from the C++ identifier, so
// renaming a member here does not rename its key. Velocity is the one property given a setter too;
// the others are registered with a getter alone. Working state such as the mesh, polygon and
// corners is not registered.
void NavMeshAgent::Describe(TypeBuilder<NavMeshAgent>& type) {
  type.Base<Component>()
      .Field("_speed", &NavMeshAgent::_speed)
      .Note("The top speed along the path, in metres a second.")
      .Field("_angularSpeed", &NavMeshAgent::_angularSpeed)
      .Note("How fast the agent turns toward the next corner, in degrees a second.")
      .Field("_acceleration", &NavMeshAgent::_acceleration)
      .Note("How fast the agent speeds up or slows down toward its speed, in metres a second squared.")
      .Field("_stoppingDistance", &NavMeshAgent::_stoppingDistance)
      .Note("How near the destination the agent stops, in metres; 0 goes all the way.")
      .Field("_autoBraking", &NavMeshAgent::_autoBraking)
      .Note("Slows the agent down near the end of its path.")
      .Field("_autoTraverseOffMeshLink", &NavMeshAgent::_autoTraverseOffMeshLink)
      .Note("Lets the agent cross links by itself; off, it waits on the link for CompleteOffMeshLink.")
      .Field("_radius", &NavMeshAgent::_radius)
      .Note(
          "The agent's radius in metres, used to find the mesh near it and to tell when it reached a link's "
          "end.")
      .Field("_height", &NavMeshAgent::_height)
      .Note("The agent's height in metres, used to find the mesh near it.")
      .Field("_isStopped", &NavMeshAgent::_isStopped)
      .Note("Holds the agent still while keeping its path.")
      .Field("_updatePosition", &NavMeshAgent::_updatePosition)
      .Note(
          "Moves the object to the agent's simulated position; off, a caller moves it and feeds its position "
          "back.")
      .Field("_updateRotation", &NavMeshAgent::_updateRotation)
      .Note("Turns the object toward where the agent goes; off, the rotation is left alone.")
      .Field("_updateUpAxis", &NavMeshAgent::_updateUpAxis)
      .Note("With rotation updates, stands the object upright (world up); off, it turns about its own up.")
      .Property("RemainingDistance", &NavMeshAgent::GetRemainingDistance)
      .Note("The distance in metres left along the path; infinite while there is no path.")
      .Property("HasPath", &NavMeshAgent::HasPath)
      .Note("Whether the agent has a path.")
      .Property("PathPending", &NavMeshAgent::IsPathPending)
      .Note("Whether the path waits for the next update, after the mesh under it was rebaked.")
      .Property("PathStatus", &NavMeshAgent::GetPathStatus)
      .Note("Whether the path reaches the destination, reaches only the closest point, or is invalid.")
      .Property("IsOnOffMeshLink", &NavMeshAgent::IsOnOffMeshLink)
      .Note("Whether the agent stands on a link.")
      .Property("Velocity", &NavMeshAgent::GetVelocity, &NavMeshAgent::SetVelocity)
      .Note("The agent's velocity in metres a second; a caller that moves the body feeds it back here.")
      .Property("DesiredVelocity", &NavMeshAgent::GetDesiredVelocity)
      .Note("The velocity in metres a second the agent wants to move at now.")
      .Operation("SetDestination", &NavMeshAgent::SetDestination)
      .Note(
          "Plans a path to the point at once; false, with a warning, when the agent or the point is off "
          "every mesh.")
      .Operation("ResetPath", &NavMeshAgent::ResetPath)
      .Note("Drops the path and the destination.")
      .Operation("Warp", &NavMeshAgent::Warp)
      .Note(
          "Places the agent at the mesh point nearest to the given one, off any link and with no path; false "
          "when no mesh is near.")
      .Operation("CompleteOffMeshLink", &NavMeshAgent::CompleteOffMeshLink)
      .Note("Puts the agent at the end of the link it stands on and goes on with the path.");
}

// At 0 the agent keeps its path: Steer aims for a zero velocity and CrossLink makes no progress
// along a link.
void NavMeshAgent::SetSpeed(float speed) {
  if (Check(*this, speed, true, "speed")) _speed = speed;
}
// ApplyToTransform multiplies this by the frame time to cap the turn, so 120 allows 2.4 degrees in
// 0.02 s and 0 allows none.
void NavMeshAgent::SetAngularSpeed(float degreesPerSecond) {
  if (Check(*this, degreesPerSecond, true, "angular speed")) _angularSpeed = degreesPerSecond;
}
// At 0 Approach cannot change a velocity at all, and Steer leaves out its braking formula, which
// would otherwise give a target speed of 0.
void NavMeshAgent::SetAcceleration(float acceleration) {
  if (Check(*this, acceleration, true, "acceleration")) _acceleration = acceleration;
}
// Steer measures this along the remaining path and subtracts it before working out the braking
// speed.
void NavMeshAgent::SetStoppingDistance(float distance) {
  if (Check(*this, distance, true, "stopping distance")) _stoppingDistance = distance;
}
// Steer takes 0.4 of this as the reach for entering a link, but at least 0.1 m, so values below
// 0.25 no longer shrink that reach.
void NavMeshAgent::SetRadius(float radius) {
  if (Check(*this, radius, false, "radius")) _radius = radius;
}
// Changes this agent only: a baked mesh keeps the agent height from its own bake settings.
void NavMeshAgent::SetHeight(float height) {
  if (Check(*this, height, false, "height")) _height = height;
}

}  // namespace engine
