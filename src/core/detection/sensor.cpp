#include "core/detection/sensor.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "engine/base/serde.h"
#include "engine/physics/physics.h"
#include "engine/scene/transform.h"

namespace core {

namespace {
constexpr auto kNoTriggers = engine::QueryTriggerInteraction::Ignore;
}

void Sensor::Describe(engine::TypeBuilder<Sensor>& type) {
  type.Base<engine::Component>()
      .Field("hitMask", &Sensor::hitMask)
      .Field("raycastType", &Sensor::raycastType)
      .Field("maxDistance", &Sensor::maxDistance)
      .Field("raycastRadius", &Sensor::raycastRadius)
      .Field("cachedTransform", &Sensor::cachedTransform)
      .Field("resolution", &Sensor::resolution)
      .Field("arcAngle", &Sensor::arcAngle)
      .Field("radius", &Sensor::radius)
      .Field("customThinDimension", &Sensor::customThinDimension)
      .Field("thinDimension", &Sensor::thinDimension)
      .Property("Hit", &Sensor::GetHit)
      .Field("boxSlices", &Sensor::boxSlices)
      .Operation("Scan", &Sensor::Scan);
}

void Sensor::OnAwake() {
  if (!cachedTransform) cachedTransform = &GetTransform();
}

engine::Transform& Sensor::Origin() const {
  return cachedTransform ? *cachedTransform : GetTransform();
}

bool Sensor::Scan() {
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

float Sensor::Percent() const {
  if (!Hit) return 0;
  return (maxDistance - glm::distance(Origin().GetPosition(), info.point)) / maxDistance;
}

float Sensor::DistanceFromStart() const {
  if (!Hit)
    throw std::logic_error(
        "there was nothing Hit, cannot measure distance. Please check first, if sensor was hit!");
  return glm::distance(Origin().GetPosition(), info.point);
}

bool Sensor::LineCast(engine::Vector3 from, engine::Vector3 to) {
  engine::Vector3 path = to - from;
  float length = std::sqrt(engine::math::SqrMagnitude(path));
  if (length <= 0) return false;
  return engine::Physics::Raycast(from, path / length, info, length, hitMask, kNoTriggers);
}

engine::Vector2 Sensor::BoxSize() const {
  return customThinDimension ? thinDimension : engine::Vector2(raycastRadius, raycastRadius);
}

bool Sensor::BoxCast(engine::Vector2 size) {
  engine::Transform& origin = Origin();
  float slice = maxDistance / static_cast<float>(boxSlices);
  std::array<engine::RaycastHit, 1> found;
  int count = engine::Physics::BoxCastNonAlloc(
      origin.GetPosition(), engine::Vector3(size * 0.5f, slice * 0.5f), origin.GetForward(), found,
      origin.GetRotation(), maxDistance - slice * 0.5f, hitMask, kNoTriggers);
  if (count > 0) info = found[0];
  return count > 0;
}

bool Sensor::CheckBox() {
  engine::Transform& origin = Origin();
  std::array<engine::Collider*, 1> found{};
  return engine::Physics::OverlapBoxNonAlloc(origin.GetPosition(),
                                             engine::Vector3(BoxSize() * 0.5f, maxDistance * 0.5f), found,
                                             origin.GetRotation(), hitMask, kNoTriggers) > 0;
}

bool Sensor::CurvedCast() {
  engine::Transform& origin = Origin();
  engine::Vector3 forward = origin.GetForward(), up = origin.GetUp();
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
    if (count < static_cast<int>(hits.size())) break;
    hits.resize(hits.size() * 2);
  }
  hits.resize(static_cast<size_t>(count));
  if (count == 0) return false;
  info = hits[0];
  return true;
}

}  // namespace core
