// NavMeshSurface: bakes the walkable mesh from the scene's colliders.
//
// A bake gathers every enabled, solid collider on `_layerMask` that is static or on a kinematic body
// (moving bodies would carve holes where they happen to stand), turns its shape into triangles,
// and keeps the floor an agent of the given size can stand on, joined by the scene's active
// NavMeshLinks. The result replaces this surface's previous mesh in the world's NavMesh; disabling
// or destroying the surface removes it. A bake that finds no floor, or fails, logs an error naming
// the surface and keeps nothing.
#pragma once

#include <cstdint>

#include "engine/scene/component.h"

namespace engine {

template <class T>
class TypeBuilder;

class NavMeshSurface final : public Component {
 public:
  static void Describe(TypeBuilder<NavMeshSurface>& type);

  /// Bakes now; true when a mesh was made.
  bool BuildNavMesh();
  /// Forgets the baked mesh.
  void RemoveData();
  bool HasData() const { return _baked; }

  float GetAgentRadius() const { return _agentRadius; }
  void SetAgentRadius(float radius);
  uint32_t GetLayerMask() const { return _layerMask; }
  void SetLayerMask(uint32_t mask) { _layerMask = mask; }

 private:
  void OnStart() override;
  void OnOnEnable() override;
  void OnOnDisable() override;

  float _agentRadius = 0.5f;  // metres kept from walls and edges
  float _agentHeight = 2;     // metres of headroom needed
  float _agentClimb = 0.4f;   // highest step, metres
  float _agentSlope = 45;     // steepest walkable slope, degrees (below 90)
  uint32_t _layerMask = 0xffffffffu;
  bool _buildOnStart = true;
  float _voxelSize = 0;  // metres; 0 picks a third of the agent radius
  bool _baked = false;
  bool _wasBaked = false;  // baked when it was last disabled
};

}  // namespace engine
