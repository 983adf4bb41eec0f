#include "engine/render/line_renderer.h"

#include "engine/render/renderer.h"
#include "engine/scene/transform.h"

namespace engine {

void LineRenderer::Describe(TypeBuilder<LineRenderer>& type) {
  type.Base<Component>()
      .Field("_positions", &LineRenderer::_positions)
      .Note("The line's points: in world space, or in the object's space without world space.")
      .Field("_useWorldSpace", &LineRenderer::_useWorldSpace)
      .Note("Takes the points in world space; off, in the object's space.")
      .Field("startWidth", &LineRenderer::startWidth)
      .Note("The ribbon's width at the first point, in metres.")
      .Field("endWidth", &LineRenderer::endWidth)
      .Note("The ribbon's width at the last point, in metres.")
      .Field("startColor", &LineRenderer::startColor)
      .Note("The ribbon's colour at the first point.")
      .Field("endColor", &LineRenderer::endColor)
      .Note("The ribbon's colour at the last point.")
      .Field("loop", &LineRenderer::loop)
      .Note("Joins the last point back to the first.");
}

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index < 0 || index >= GetPositionCount()) return;
  _positions[static_cast<size_t>(index)] = position;
}

void LineRenderer::SetPositionCount(int count) {
  if (count < 0) count = 0;
  Vector3 last = _positions.empty() ? Vector3(0) : _positions.back();
  _positions.resize(static_cast<size_t>(count), last);
}

std::vector<Vector3> LineRenderer::GetWorldPositions() const {
  if (_useWorldSpace) return _positions;
  std::vector<Vector3> world;
  world.reserve(_positions.size());
  const Matrix4& toWorld = GetTransform().GetLocalToWorldMatrix();
  for (Vector3 p : _positions) world.push_back(Vector3(toWorld * Vector4(p, 1)));
  return world;
}

void LineRenderer::OnOnEnable() {
  Renderer::Get().Add(this);
}
void LineRenderer::OnOnDisable() {
  Renderer::Get().Remove(this);
}

void TrailRenderer::Describe(TypeBuilder<TrailRenderer>& type) {
  type.Base<Component>()
      .Field("time", &TrailRenderer::time)
      .Note("How long a point of the trail lives, in seconds of game time.")
      .Field("startWidth", &TrailRenderer::startWidth)
      .Note("The trail's width at the object, in metres.")
      .Field("endWidth", &TrailRenderer::endWidth)
      .Note("The trail's width at its tail, in metres.")
      .Field("startColor", &TrailRenderer::startColor)
      .Note("The trail's colour at the object.")
      .Field("endColor", &TrailRenderer::endColor)
      .Note("The trail's colour at its tail.")
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Note("How far in metres the object must move before another point is recorded.")
      .Field("emitting", &TrailRenderer::emitting)
      .Note("Records new points; off, the trail fades away behind.")
      .Operation("Clear", &TrailRenderer::Clear)
      .Note("Forgets the trail, as after a teleport.");
}

void TrailRenderer::Record(double now) {
  while (!_points.empty() && now - _points.front().time > static_cast<double>(time))
    _points.erase(_points.begin());
  if (!emitting) return;
  Vector3 here = GetTransform().GetPosition();
  float minimum = minVertexDistance * minVertexDistance;
  if (_points.empty() || math::SqrMagnitude(here - _points.back().position) >= minimum)
    _points.push_back({here, now});
}

void TrailRenderer::OnOnEnable() {
  _points.clear();
  Renderer::Get().Add(this);
}
void TrailRenderer::OnOnDisable() {
  Renderer::Get().Remove(this);
}

}  // namespace engine
