#include "engine/base/type_registry.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_link.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/register.h"

namespace engine {

void RegisterNavigationTypes() {
  RegisterEnum<NavMeshPathStatus>({{"PathComplete", 0}, {"PathPartial", 1}, {"PathInvalid", 2}});
  RegisterEnum<NavMeshLink::Kind>({{"Jump", 0}, {"Ladder", 1}});
  Register<NavMeshSurface>();
  Register<NavMeshLink>();
  Register<NavMeshAgent>();
}

}  // namespace engine
