/*
 * Moves a parent object without visibly moving what hangs below it. CenterParentToTarget picks one
 * of two ways to find the new position: the world box of a mesh, or the mean of the direct
 * children. Both detach what must stay put, move this object, then attach it again, keeping world
 * placement at each change of parent.
 */
#include "game/behaviours/center_parent.h"

#include <limits>
#include <vector>

#include "engine/base/type_registry.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace game {

using engine::Vector3;

void CenterParent::Describe(engine::TypeBuilder<CenterParent>& type) {
  type.Base<engine::Component>()
      .Field("_toMeshCenter", &CenterParent::_toMeshCenter)
      .Note("CenterParentToTarget centres on the first mesh below instead of on the children.")
      .Operation("CenterParentToTarget", &CenterParent::CenterParentToTarget)
      .Note("Centres on the mesh or on the children, as _toMeshCenter says.")
      .Operation("CenterParentToMesh", &CenterParent::CenterParentToMesh)
      .Note(
          "Moves this object to the middle of the world box of the first mesh renderer on this object or "
          "below it, active or not, leaving the mesh where it is; nothing without one.")
      .Operation("CenterParentToChild", &CenterParent::CenterParentToChild)
      .Note(
          "Moves this object to the mean position of its direct children, leaving them where they are; "
          "nothing without children.");
}

void CenterParent::CenterParentToTarget() {
  if (_toMeshCenter)
    CenterParentToMesh();
  else
    CenterParentToChild();
}

void CenterParent::CenterParentToMesh() {
  engine::MeshRenderer* renderer = GetSceneObject().GetComponentInChildren<engine::MeshRenderer>(true);
  if (!renderer) return;
  engine::Transform& meshTransform = renderer->GetTransform();
  // The middle of the renderer's world box: its shape's corners, or its mesh's points.
  std::vector<Vector3> points;
  // A custom mesh gives its own vertices, scaled by the renderer's size; any other shape, or a
  // custom one without a mesh, gives the eight corners of a box of that size.
  if (renderer->GetShape() == engine::PrimitiveShape::Custom && renderer->GetMesh()) {
    for (Vector3 v : renderer->GetMesh()->GetVertices()) points.push_back(v * renderer->GetSize());
  } else {
    // Each of the three low bits picks the sign on one axis: bits = 5 (binary 101) gives +x, -y,
    // +z.
    const Vector3 half = renderer->GetSize() * 0.5f;
    for (int bits = 0; bits < 8; ++bits)
      points.push_back(
          {bits & 1 ? half.x : -half.x, bits & 2 ? half.y : -half.y, bits & 4 ? half.z : -half.z});
  }
  // Without points, low and high would keep their extreme start values, whose midpoint is 0, and
  // the object would jump to the origin.
  if (points.empty()) return;
  // The limits start reversed so that the first point replaces both; lowest() is needed because
  // min() of a float is a tiny positive number.
  Vector3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (Vector3 point : points) {
    const Vector3 world = meshTransform.TransformPoint(point);
    low = glm::min(low, world);
    high = glm::max(high, world);
  }
  // The parent and sibling index are read before detaching, because the mesh may sit several
  // levels down and must return to the same place in the hierarchy.
  engine::Transform* oldParent = meshTransform.GetParent();
  const int index = meshTransform.GetSiblingIndex();
  meshTransform.SetParent(nullptr, true);
  GetTransform().SetPosition((low + high) * 0.5f);
  meshTransform.SetParent(oldParent, true);
  meshTransform.SetSiblingIndex(index);
}

void CenterParent::CenterParentToChild() {
  engine::Transform& self = GetTransform();
  // This is a copy of the list, so detaching children in the loop below doesn't disturb the
  // iteration.
  const std::vector<engine::Transform*> children = self.GetChildren();
  if (children.empty()) return;
  Vector3 sum(0);
  for (engine::Transform* child : children) {
    sum += child->GetPosition();
    child->SetParent(nullptr, true);
  }
  // Children at x = 2 and x = 6 sum to 8, so this object goes to x = 4. Positions were summed
  // before the move and the children are detached by now, so they don't follow.
  self.SetPosition(sum / static_cast<float>(children.size()));
  for (engine::Transform* child : children) child->SetParent(&self, true);
}

}  // namespace game
