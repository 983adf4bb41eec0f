#include "engine/render/line_renderer.h"

#include "engine/base/serde.h"
#include "engine/render/renderer.h"
#include "engine/scene/transform.h"

namespace engine {

void LineRenderer::Describe(TypeBuilder<LineRenderer>& type) {
  type.Base<Component>()
      .Field("_positions", &LineRenderer::_positions)
      .Field("_useWorldSpace", &LineRenderer::_useWorldSpace)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("loop", &LineRenderer::loop);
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
      .Field("startWidth", &TrailRenderer::startWidth)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("startColor", &TrailRenderer::startColor)
      .Field("endColor", &TrailRenderer::endColor)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Field("emitting", &TrailRenderer::emitting)
      .Operation("Clear", &TrailRenderer::Clear);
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
