// Navigation: baking a 30 m scene, and a frame of agents that each plan anew as they walk.
#include <benchmark/benchmark.h>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace {

// A 30 m floor with a grid of crates: 25 obstacles to walk round.
engine::NavMeshSurface* ThirtyMetreScene(engine::World& world) {
  auto box = [&](engine::Vector3 center, engine::Vector3 size) {
    engine::SceneObject* object = world.CreateSceneObject("Box");
    object->GetTransform().SetPosition(center);
    object->AddComponent<engine::BoxCollider>()->SetSize(size);
  };
  box({0, -0.5f, 0}, {30, 1, 30});
  for (int x = -2; x <= 2; ++x)
    for (int z = -2; z <= 2; ++z) box({x * 5.5f, 0.75f, z * 5.5f}, {2, 1.5f, 2});
  return world.CreateSceneObject("Surface")->AddComponent<engine::NavMeshSurface>();
}

void Navigation_BakeThirtyMetres(benchmark::State& state) {
  engine::World world;
  engine::NavMeshSurface* surface = ThirtyMetreScene(world);
  for (auto _ : state) benchmark::DoNotOptimize(surface->BuildNavMesh());
}
BENCHMARK(Navigation_BakeThirtyMetres)->Unit(benchmark::kMillisecond);

void Navigation_FrameOfWalkingAgents(benchmark::State& state) {
  engine::World world;
  ThirtyMetreScene(world)->BuildNavMesh();
  std::vector<engine::NavMeshAgent*> agents;
  for (int i = 0; i < state.range(0); ++i) {
    engine::SceneObject* object = world.CreateSceneObject("Agent");
    object->GetTransform().SetPosition({-14.0f + 0.5f * static_cast<float>(i % 8), 0, -14});
    agents.push_back(object->AddComponent<engine::NavMeshAgent>());
  }
  world.RunFrame(1.0 / 60);
  for (auto _ : state) {
    // Back and forth between far corners, so every agent always has a long path round the crates.
    for (engine::NavMeshAgent* agent : agents)
      if (!agent->HasPath() || agent->GetRemainingDistance() < 1)
        agent->SetDestination(agent->GetNextPosition().z > 0 ? engine::Vector3(-14, 0, -14)
                                                             : engine::Vector3(14, 0, 14));
    world.RunFrame(1.0 / 60);
  }
  state.counters["agents"] = static_cast<double>(agents.size());
}
BENCHMARK(Navigation_FrameOfWalkingAgents)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
