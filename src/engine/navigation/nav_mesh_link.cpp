/*
 * Describes a link's fields for data and converts its two local end points to world space, which
 * is the form the bake reads.
 */
#include "engine/navigation/nav_mesh_link.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/scene/transform.h"

namespace engine {

// The limits named in the notes are text for whoever edits the data; nothing here enforces them.
void NavMeshLink::Describe(TypeBuilder<NavMeshLink>& type) {
  type.Base<Component>()
      .Field("_startPoint", &NavMeshLink::_startPoint)
      .Note(
          "The link's start in the object's space; it must lie within the surface's step height and half the "
          "width of the walkable mesh.")
      .Field("_endPoint", &NavMeshLink::_endPoint)
      .Note("The link's end in the object's space, under the same rule as the start.")
      .Field("_bidirectional", &NavMeshLink::_bidirectional)
      .Note("Lets agents cross from the end to the start too.")
      .Field("_width", &NavMeshLink::_width)
      .Note("How wide the link's ends are, in metres; 0 joins at a point.")
      .Field("_kind", &NavMeshLink::_kind)
      .Note("How an agent crossing by itself moves along it: a Jump arcs, a Ladder climbs straight.")
      .Field("_cost", &NavMeshLink::_cost)
      .Note("Multiplies the link's length when paths are compared: 1 as long as it is, at least 0.01.");
}

// Uses the transform as it is at the time of the call. With the object unrotated and unscaled at
// (10, 0, 0), the default start (0, 0, -2.5) becomes (10, 0, -2.5).
Vector3 NavMeshLink::GetWorldStart() const {
  return GetTransform().TransformPoint(_startPoint);
}
Vector3 NavMeshLink::GetWorldEnd() const {
  return GetTransform().TransformPoint(_endPoint);
}

}  // namespace engine
