#include "engine/navigation/nav_mesh_link.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/scene/transform.h"

namespace engine {

void NavMeshLink::Describe(TypeBuilder<NavMeshLink>& type) {
  type.Base<Component>()
      .Field("_startPoint", &NavMeshLink::_startPoint)
      .Field("_endPoint", &NavMeshLink::_endPoint)
      .Field("_bidirectional", &NavMeshLink::_bidirectional)
      .Field("_width", &NavMeshLink::_width)
      .Field("_kind", &NavMeshLink::_kind)
      .Field("_cost", &NavMeshLink::_cost);
}

Vector3 NavMeshLink::GetWorldStart() const {
  return GetTransform().TransformPoint(_startPoint);
}
Vector3 NavMeshLink::GetWorldEnd() const {
  return GetTransform().TransformPoint(_endPoint);
}

}  // namespace engine
