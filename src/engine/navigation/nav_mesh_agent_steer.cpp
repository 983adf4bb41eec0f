// Steering: how a NavMeshAgent moves its simulated position each update.
#include <algorithm>
#include <cmath>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_private.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

constexpr float kArrived = 1e-3f;  // metres from the last corner that count as there

// Distance on the ground plane. Height is ignored, so an agent slightly above or below a link's
// start still counts as having reached it.
float Planar(Vector3 a, Vector3 b) {
  return glm::length(Vector2(a.x - b.x, a.z - b.z));
}

// Gives zero for a vector too short to have a direction, which avoids dividing by almost nothing
// and spreading NaN into the velocity.
Vector3 Normalized(Vector3 v) {
  float length = glm::length(v);
  return length > 1e-5f ? v / length : Vector3(0);
}

// Limits the change of the whole vector, so turning uses up acceleration just as speeding up does.
// From rest toward 3.5 m/s with a limit of 0.8 the result is 0.8 m/s; within the limit it lands
// exactly on `to`, which also covers a zero change.
Vector3 Approach(Vector3 from, Vector3 to, float maxChange) {
  Vector3 change = to - from;
  float length = glm::length(change);
  return length <= maxChange ? to : from + change * (maxChange / length);
}

}  // namespace

// Needs `_mesh` to be set, as the moves below go through it. Corner 0 is where the agent stands,
// so corner 1 is the one to head for.
void NavMeshAgent::Steer(float dt) {
  // Planning again each update keeps the path on the mesh whoever moved the agent.
  if (_hasPath) Plan();
  _desiredVelocity = Vector3(0);
  if (_hasPath && !_isStopped && _corners.size() < 2) {
    _velocity = Vector3(0);  // standing on the goal
    return;
  }
  // Without a path, or when stopped, the agent coasts to rest instead of halting dead: 3.5 m/s at
  // 8 m/s² takes about 0.44 s.
  if (!_hasPath || _isStopped) {
    _velocity = Approach(_velocity, Vector3(0), _acceleration * dt);
    _position = _mesh->MoveAlong(_poly, _position, _position + _velocity * dt);
    return;
  }
  const PathCorner& next = _corners[1];
  bool last = _corners.size() == 2;
  // More than two corners are required because EnterLink reads the corner after the link's start
  // as its end.
  bool atLink = next.link >= 0 && _corners.size() > 2;
  float reach = std::max(0.1f, _radius * 0.4f);
  if (atLink && Planar(_position, next.position) <= reach) {
    EnterLink(1);
    CrossLink(dt);
    return;
  }

  // With acceleration 8 and no stopping distance, 1 m left allows 4 m/s, so a top speed of 3.5
  // still holds; 0.5 m left allows about 2.8 m/s.
  float remaining = CornerDistance();
  float speed = _speed;
  if (_autoBraking && _acceleration > 0) {
    // Slowing at the acceleration's rate comes to rest where the stopping distance begins.
    speed = std::min(speed, std::sqrt(2 * _acceleration * std::max(0.0f, remaining - _stoppingDistance)));
  }
  // Without auto-braking this is where slowing begins, so the agent still slides on while Approach
  // brings its velocity down.
  if (remaining <= _stoppingDistance) speed = 0;
  Vector3 toNext = next.position - _position;
  _desiredVelocity = Normalized(toNext) * speed;
  _velocity = Approach(_velocity, _desiredVelocity, _acceleration * dt);

  Vector3 step = _velocity * dt;
  // Never past the end nor past a link's start.
  if ((last || atLink) && glm::length(step) > glm::length(toNext)) step = toNext;
  _position = _mesh->MoveAlong(_poly, _position, _position + step);
  if (last && glm::distance(_position, next.position) <= kArrived) _velocity = Vector3(0);
  // Tested again after the move; here the link is only entered, and no crossing is done in this
  // call.
  if (atLink && Planar(_position, next.position) <= reach) EnterLink(1);
}

// Requires a corner after `corner`. `start` refers into `_corners`, so the erase has to stay last:
// it would leave that reference pointing at another corner. A link index past the mesh's list
// gives a null link treated as a jump.
void NavMeshAgent::EnterLink(size_t corner) {
  const PathCorner& start = _corners[corner];
  _link.valid = true;
  _link.startPos = start.position;
  _link.endPos = _corners[corner + 1].position;
  _link.link = start.link < static_cast<int>(_mesh->links.size()) ? _mesh->links[start.link].link : nullptr;
  _linkKind = start.link < static_cast<int>(_mesh->links.size()) ? _mesh->links[start.link].kind
                                                                 : NavMeshLink::Kind::Jump;
  _linkProgress = 0;
  _position = start.position;
  // The rest of the path starts at the link's end.
  _corners.erase(_corners.begin(), _corners.begin() + static_cast<std::ptrdiff_t>(corner + 1));
}

void NavMeshAgent::CrossLink(float dt) {
  Vector3 span = _link.endPos - _link.startPos;
  float length = glm::length(span);
  // Set before the early return, so a caller that moves the body itself can still read which way
  // the link leads while the agent waits.
  _desiredVelocity = Normalized(_link.endPos - _position) * _speed;
  if (_isStopped || !_autoTraverseOffMeshLink) {
    _velocity = Vector3(0);
    return;
  }
  _linkProgress += _speed * dt;
  // A link of zero length counts as crossed at once, which avoids a division by zero.
  float t = length > 0 ? std::min(1.0f, _linkProgress / length) : 1.0f;
  // The arc's extra height is zero at both ends and greatest at t = 0.5: a jump of 4 m on the
  // ground plane peaks 1 m above the line, and one of 2 m or less peaks at 0.5 m.
  Vector3 at = _link.startPos + span * t;
  // A jump arcs above the straight line, higher for longer jumps.
  if (_linkKind == NavMeshLink::Kind::Jump)
    at.y += 4 * std::max(0.5f, 0.25f * Planar(span, Vector3(0))) * t * (1 - t);
  // Derived from the distance actually covered, arc included, so it must be computed before
  // `_position` is overwritten.
  _velocity = dt > 0 ? (at - _position) / dt : Vector3(0);
  _position = at;
  if (t >= 1) CompleteOffMeshLink();
}

// Reached from CrossLink at the end of a crossing or called from outside; off a link it does
// nothing. The end is copied before `_link` is cleared, then moved to the nearest mesh point if
// one is found, so that planning resumes from there.
void NavMeshAgent::CompleteOffMeshLink() {
  if (!_link.valid) return;
  Vector3 end = _link.endPos;
  _link = {};
  _linkProgress = 0;
  dtPolyRef poly = 0;
  Vector3 nearest{0};
  if (_mesh && _mesh->Nearest(end, SearchExtents(), poly, nearest)) {
    _poly = poly;
    end = nearest;
  }
  _position = end;
  if (_hasPath) Plan();
}

void NavMeshAgent::ApplyToTransform(float dt) {
  Transform& transform = GetTransform();
  if (_updatePosition) transform.SetPosition(_position);
  if (!_updateRotation) return;
  // Removing the part along `up` leaves only the turn about it: velocity (3, 1, 0) with world up
  // gives heading (3, 0, 0). Straight up a ladder nothing is left, and the early return keeps the
  // present rotation.
  Vector3 up = _updateUpAxis ? math::kUp : transform.GetUp();
  Vector3 heading = _velocity - up * glm::dot(_velocity, up);
  if (glm::length(heading) < 0.01f) return;
  Quaternion target = math::LookRotation(glm::normalize(heading), up);
  transform.SetRotation(math::RotateTowards(transform.GetRotation(), target, _angularSpeed * dt));
}

}  // namespace engine
