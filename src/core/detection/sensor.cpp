/*
 * Scan runs the one physics query that raycastType selects and stores the outcome in Hit. Queries
 * that yield a hit record put it in info, which Percent and DistanceFromStart then measure, so
 * Scan has to run before either. The curved probe is a chain of the same line casts the straight
 * probe uses, and only the full box sweep touches hits. The start and axes are read from the
 * transform on each call, so a move counts from the next call on.
 */
#include "core/detection/sensor.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "engine/base/type_registry.h"
#include "engine/physics/physics.h"
#include "engine/scene/transform.h"

namespace core {

namespace {
// Given to each query here explicitly, so the outcome does not hang on the global trigger setting.
constexpr auto kNoTriggers = engine::QueryTriggerInteraction::Ignore;
}

// Hit is registered through its getter alone, so it can be read there while Scan stays its only
// writer.
void Sensor::Describe(engine::TypeBuilder<Sensor>& type) {
  type.Base<engine::Component>()
      .Field("hitMask", &Sensor::hitMask)
      .Note("The layers the probe hits, one bit a layer; 0 hits nothing. Triggers are never hit.")
      .Field("raycastType", &Sensor::raycastType)
      .Note(
          "The probe: a line, a sphere or box sweep forward, a box overlap, a curved line of segments, or a "
          "box sweep that keeps every hit.")
      .Field("maxDistance", &Sensor::maxDistance)
      .Note("How far forward the probe reaches, in metres (the overlap box's depth).")
      .Field("raycastRadius", &Sensor::raycastRadius)
      .Note("The sphere's radius, in metres; also the box's width and height unless `customThinDimension`.")
      .Field("cachedTransform", &Sensor::cachedTransform)
      .Note("The transform the probe starts at and points along (its forward); none: this object's.")
      .Field("resolution", &Sensor::resolution)
      .Note("How many straight segments the curved probe is made of.")
      .Field("arcAngle", &Sensor::arcAngle)
      .Note(
          "The angle the curved probe sweeps, in radians, bending from forward toward up; 4.71 is three "
          "quarters of a circle.")
      .Field("radius", &Sensor::radius)
      .Note("The curved probe's radius, in metres, around a centre behind the origin.")
      .Field("customThinDimension", &Sensor::customThinDimension)
      .Note(
          "The box probes use `thinDimension` for their width and height (the sweep tries it first, then the "
          "square of `raycastRadius`).")
      .Field("thinDimension", &Sensor::thinDimension)
      .Note("The box's width (x) and height (y), in metres, with `customThinDimension`.")
      .Property("Hit", &Sensor::GetHit)
      .Note("Whether the last scan hit something; read-only.")
      .Field("boxSlices", &Sensor::boxSlices)
      .Note("The box sweeps are `maxDistance` / `boxSlices` deep; more slices make a thinner box.")
      .Operation("Scan", &Sensor::Scan)
      .Note("Probes once and keeps whether it hit, and where.");
}

void Sensor::OnAwake() {
  if (!cachedTransform) cachedTransform = &GetTransform();
}

// Tests cachedTransform on each call rather than relying on OnAwake having filled it, so a scan
// made earlier still has a start.
engine::Transform& Sensor::Origin() const {
  return cachedTransform ? *cachedTransform : GetTransform();
}

bool Sensor::Scan() {
  // Cleared first, so a raycastType that matches no case ends as a miss instead of repeating the
  // last result.
  Hit = false;
  engine::Transform& origin = Origin();
  engine::Vector3 position = origin.GetPosition();
  switch (raycastType) {
    case Type::LineCast:
      Hit = LineCast(position, position + origin.GetForward() * maxDistance);
      break;
    case Type::SphereCast:
      Hit = engine::Physics::SphereCast(position, raycastRadius, origin.GetForward(), info, maxDistance,
                                        hitMask, kNoTriggers);
      break;
    case Type::BoxCast:
      // The second sweep runs only when the thin one is off or misses, so a thin hit is the one
      // left in info.
      Hit = (customThinDimension && BoxCast(thinDimension)) || BoxCast({raycastRadius, raycastRadius});
      break;
    case Type::CheckBox:
      Hit = CheckBox();
      break;
    case Type::CurvedCast:
      Hit = CurvedCast();
      break;
    case Type::FullBoxCast:
      Hit = FullBoxCast();
      break;
  }
  return Hit;
}

// Falls from 1 at the origin to 0 at maxDistance: with maxDistance 1 and a hit 0.25 m away it
// gives 0.75. The value is not clamped: a sphere of radius 1 swept 1 m can touch a point 2 m away,
// which gives -1. The origin is read now, not at scan time, so moving in between changes the
// answer.
float Sensor::Percent() const {
  if (!Hit) return 0;
  return (maxDistance - glm::distance(Origin().GetPosition(), info.point)) / maxDistance;
}

// A miss throws rather than returning a number, so callers test GetHit first.
float Sensor::DistanceFromStart() const {
  if (!Hit)
    throw std::logic_error(
        "there was nothing Hit, cannot measure distance. Please check first, if sensor was hit!");
  return glm::distance(Origin().GetPosition(), info.point);
}

bool Sensor::LineCast(engine::Vector3 from, engine::Vector3 to) {
  engine::Vector3 path = to - from;
  float length = std::sqrt(engine::math::SqrMagnitude(path));
  // Equal end points have no direction, and dividing by a zero length would hand the query NaN.
  // This happens with maxDistance 0, or with radius 0 on the curved probe.
  if (length <= 0) return false;
  return engine::Physics::Raycast(from, path / length, info, length, hitMask, kNoTriggers);
}

// Full width and height; callers halve them for the query. BoxCast takes its size as a parameter
// instead, because Scan may try two sizes.
engine::Vector2 Sensor::BoxSize() const {
  return customThinDimension ? thinDimension : engine::Vector2(raycastRadius, raycastRadius);
}

bool Sensor::BoxCast(engine::Vector2 size) {
  engine::Transform& origin = Origin();
  float slice = maxDistance / static_cast<float>(boxSlices);
  std::array<engine::RaycastHit, 1> found;
  // The box starts centred on the origin, so its front face is already half a slice ahead and the
  // travel is shortened by that much. With maxDistance 1 and 12 slices the box is about 0.083 deep
  // and its centre travels about 0.958, which brings the front face to 1.
  int count = engine::Physics::BoxCastNonAlloc(
      origin.GetPosition(), engine::Vector3(size * 0.5f, slice * 0.5f), origin.GetForward(), found,
      origin.GetRotation(), maxDistance - slice * 0.5f, hitMask, kNoTriggers);
  if (count > 0) info = found[0];
  return count > 0;
}

bool Sensor::CheckBox() {
  engine::Transform& origin = Origin();
  // One slot is enough, since only whether anything overlaps matters.
  std::array<engine::Collider*, 1> found{};
  return engine::Physics::OverlapBoxNonAlloc(origin.GetPosition(),
                                             engine::Vector3(BoxSize() * 0.5f, maxDistance * 0.5f), found,
                                             origin.GetRotation(), hitMask, kNoTriggers) > 0;
}

// Walks an arc in the forward-up plane as straight chords and stops at the first chord that hits,
// so info holds the earliest hit along the curve. The reach comes from radius and arcAngle;
// maxDistance plays no part.
bool Sensor::CurvedCast() {
  engine::Transform& origin = Origin();
  engine::Vector3 forward = origin.GetForward(), up = origin.GetUp();
  // Placing the centre one radius behind makes at(0) fall exactly on the origin, heading toward
  // up. With the defaults each step is 4.712 / 5, about 0.942 radians or 54 degrees.
  engine::Vector3 centre = origin.GetPosition() - forward * radius;
  float step = arcAngle / static_cast<float>(resolution);
  auto at = [&](int i) {
    float angle = step * static_cast<float>(i);
    return centre + radius * (std::cos(angle) * forward + std::sin(angle) * up);
  };
  for (int i = 1; i <= resolution; ++i)
    if (LineCast(at(i - 1), at(i))) return true;
  return false;
}

bool Sensor::FullBoxCast() {
  engine::Transform& origin = Origin();
  float slice = maxDistance / static_cast<float>(boxSlices);
  engine::Vector3 halfExtents(BoxSize() * 0.5f, slice * 0.5f);
  // The query keeps what fits its buffer, nearest first: grow it until every hit fits.
  hits.resize(16);
  int count = 0;
  while (true) {
    count = engine::Physics::BoxCastNonAlloc(origin.GetPosition(), halfExtents, origin.GetForward(), hits,
                                             origin.GetRotation(), maxDistance - slice * 0.5f, hitMask,
                                             kNoTriggers);
    // A full buffer may have dropped hits, so only a count below its size proves that all fitted.
    // With 20 hits the first pass fills 16 slots, the second finds 20 of 32 and stops; exactly 16
    // hits also take a second pass.
    if (count < static_cast<int>(hits.size())) break;
    hits.resize(hits.size() * 2);
  }
  // Trimmed to the real count, so readers of hits see no unused slots; a miss leaves it empty.
  hits.resize(static_cast<size_t>(count));
  if (count == 0) return false;
  info = hits[0];
  return true;
}

}  // namespace core
