/*
 * Turns the frame's lines and trails into one list of coloured triangles that face the eye. Each
 * active renderer is reduced to a run of points with a width and colour, blended by place along a
 * line or by age along a trail, and AddRibbon appends the triangles. Building also records each
 * active trail at `now`, so a call changes the trails it reads.
 */
#include "engine/render/line_renderer.h"
#include "engine/render/render_lists.h"
#include "engine/scene/transform.h"

namespace engine::render {

namespace {

struct RibbonPoint {
  Vector3 position;
  float width;
  Color color;
};

// Two triangles a segment, each point spread sideways across the direction of travel as seen
// from the eye.
void AddRibbon(const std::vector<RibbonPoint>& points, Vector3 eye, std::vector<gl::LineVertex>& out) {
  // A lone point has no direction of travel, so it leaves nothing in `out`.
  if (points.size() < 2) return;
  std::vector<Vector3> left(points.size()), right(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    // An end point stands in for its missing neighbour. Inner points use both neighbours, so
    // adjoining segments share one edge without a gap.
    Vector3 previous = points[i > 0 ? i - 1 : i].position;
    Vector3 next = points[i + 1 < points.size() ? i + 1 : i].position;
    Vector3 tangent = next - previous;
    Vector3 side = glm::cross(tangent, eye - points[i].position);
    float length = glm::length(side);
    // The cross product vanishes where neighbours coincide or the ribbon runs straight at the eye;
    // a zero side pinches the ribbon there instead of dividing by zero.
    side = length > 1e-6f ? side / length : Vector3(0);
    left[i] = points[i].position + side * (points[i].width * 0.5f);
    right[i] = points[i].position - side * (points[i].width * 0.5f);
  }
  auto vertex = [&](Vector3 p, Color c) { out.push_back({{p.x, p.y, p.z}, {c.r, c.g, c.b, c.a}}); };
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    Color a = points[i].color, b = points[i + 1].color;
    vertex(left[i], a);
    vertex(right[i], a);
    vertex(right[i + 1], b);
    vertex(left[i], a);
    vertex(right[i + 1], b);
    vertex(left[i + 1], b);
  }
}

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

std::vector<gl::LineVertex> BuildRibbons(const std::vector<Ref<LineRenderer>>& lines,
                                         const std::vector<Ref<TrailRenderer>>& trails, Vector3 eye,
                                         double now) {
  std::vector<gl::LineVertex> out;
  std::vector<RibbonPoint> points;
  for (const Ref<LineRenderer>& ref : lines) {
    LineRenderer* line = ref.Get();
    if (!line || !line->IsActiveAndEnabled()) continue;
    std::vector<Vector3> world = line->GetWorldPositions();
    // Repeating the first point draws the closing segment; with two points it would only retrace
    // the one already there.
    if (line->loop && world.size() > 2) world.push_back(world.front());
    points.clear();
    for (size_t i = 0; i < world.size(); ++i) {
      // Blends by index, not distance: five points get 0, 0.25, 0.5, 0.75 and 1 however they are
      // spaced. A single point takes 0, avoiding 0 / 0.
      float t = world.size() > 1 ? static_cast<float>(i) / static_cast<float>(world.size() - 1) : 0;
      points.push_back({world[i], line->startWidth + (line->endWidth - line->startWidth) * t,
                        Mix(line->startColor, line->endColor, t)});
    }
    AddRibbon(points, eye, out);
  }
  for (const Ref<TrailRenderer>& ref : trails) {
    TrailRenderer* trail = ref.Get();
    if (!trail || !trail->IsActiveAndEnabled()) continue;
    trail->Record(now);
    points.clear();
    float life = std::max(trail->time, 1e-4f);
    // Oldest first; the head sits at the object itself.
    for (const TrailRenderer::Point& p : trail->GetPoints()) {
      // With a life of 2 s, a point 0.5 s old gets 0.25, a quarter of the way to the end width and
      // colour. The times are subtracted as doubles, so a large clock value costs no precision.
      float age = std::clamp(static_cast<float>((now - p.time) / life), 0.0f, 1.0f);
      points.push_back({p.position, trail->startWidth + (trail->endWidth - trail->startWidth) * age,
                        Mix(trail->startColor, trail->endColor, age)});
    }
    Vector3 head = trail->GetTransform().GetPosition();
    if (!points.empty() && points.back().position != head)
      points.push_back({head, trail->startWidth, trail->startColor});
    AddRibbon(points, eye, out);
  }
  return out;
}

}  // namespace engine::render
