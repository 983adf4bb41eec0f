/*
 * Registers two navigation enums and then the surface, link and agent component types, so that one
 * call covers the whole list.
 */
#include "engine/base/type_registry.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_link.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/register.h"

namespace engine {

void RegisterNavigationTypes() {
  RegisterEnum<NavMeshPathStatus>();
  RegisterEnum<NavMeshLink::Kind>();
  Register<NavMeshSurface>();
  Register<NavMeshLink>();
  Register<NavMeshAgent>();
}

}  // namespace engine
