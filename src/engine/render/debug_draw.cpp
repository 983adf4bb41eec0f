/*
 * Breaks boxes and spheres into line segments and stores them, each with an expiry time, in the
 * current world's DebugShapes. Nothing is drawn here.
 */
#include "engine/render/debug_draw.h"

#include "engine/render/debug_shapes.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

void Add(Vector3 from, Vector3 to, Color color, float duration) {
  World& world = World::Current();
  double now = world.Time().unscaledTime;
  // A duration of 0 still lives until the next drawing, which happens after `now`.
  double expires = now + std::max(0.0f, duration);
  world.Get<DebugShapes>().segments.push_back({from, to, color, expires});
}

}  // namespace

void DebugDraw::Line(Vector3 from, Vector3 to, Color color, float duration) {
  Add(from, to, color, duration);
}

void DebugDraw::Box(Vector3 center, Vector3 size, Color color, float duration, Quaternion rotation) {
  Vector3 h = size * 0.5f;
  Vector3 corners[8];
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the side on x, y and z: corner 5 is +x, -y, +z.
    Vector3 c{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    corners[i] = center + rotation * c;
  }
  // Joins corners that differ in one bit, from the clear bit to the set one, so each of the 12
  // edges is added once.
  for (int i = 0; i < 8; ++i)
    for (int bit : {1, 2, 4})
      if (!(i & bit)) Add(corners[i], corners[i | bit], color, duration);
}

void DebugDraw::Sphere(Vector3 center, float radius, Color color, float duration) {
  constexpr int kSegments = 24;
  for (int axis = 0; axis < 3; ++axis) {
    for (int i = 0; i < kSegments; ++i) {
      // The last segment ends at step 24, a full turn, which closes the circle.
      auto point = [&](int step) {
        float angle = 2 * math::kPi * static_cast<float>(step) / kSegments;
        Vector3 p{0, 0, 0};
        p[(axis + 1) % 3] = std::cos(angle) * radius;
        p[(axis + 2) % 3] = std::sin(angle) * radius;
        return center + p;
      };
      Add(point(i), point(i + 1), color, duration);
    }
  }
}

}  // namespace engine
