#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_link.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/register.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// A scene of static boxes to bake; each test makes its own world.
struct Scene {
  Scene() {
    RegisterEngineTypes();
    world.MakeCurrent();
  }

  BoxCollider* Box(const char* name, Vector3 center, Vector3 size) {
    SceneObject* object = world.CreateSceneObject(name);
    object->GetTransform().SetPosition(center);
    auto* box = object->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
  }
  NavMeshLink* Link(Vector3 start, Vector3 end, NavMeshLink::Kind kind) {
    auto* link = world.CreateSceneObject("Link")->AddComponent<NavMeshLink>();
    link->SetStartPoint(start);
    link->SetEndPoint(end);
    link->SetKind(kind);
    return link;
  }
  NavMeshSurface* Bake() {
    auto* surface = world.CreateSceneObject("Surface")->AddComponent<NavMeshSurface>();
    EXPECT_TRUE(surface->BuildNavMesh());
    return surface;
  }
  NavMeshAgent* Agent(Vector3 at) {
    SceneObject* object = world.CreateSceneObject("Agent");
    object->GetTransform().SetPosition(at);
    return object->AddComponent<NavMeshAgent>();
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.RunFrame(1.0 / 60);
  }
  // Runs until the agent stands still at the end of its path, or the time is up; true if it did.
  bool WalkUntilArrived(NavMeshAgent& agent, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      world.RunFrame(1.0 / 60);
      if (agent.HasPath() && !agent.IsOnOffMeshLink() && agent.GetRemainingDistance() < 0.01f &&
          glm::length(agent.GetVelocity()) < 1e-4f)
        return true;
    }
    return false;
  }

  World world;
};

struct NavigationTest : ::testing::Test, Scene {};

TEST_F(NavigationTest, AgentWalksRoundAWallAndTheRemainingDistanceIsRightAtOnce) {
  Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  Box("Wall", {0, 1.5f, 0}, {12, 3, 1});
  Bake();
  NavMeshAgent* agent = Agent({0, 0, -5});
  Vector3 goal{0, 0, 5};

  ASSERT_TRUE(agent->SetDestination(goal));
  NavMeshPath expected;
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, goal, expected));
  EXPECT_EQ(agent->GetPathStatus(), NavMeshPathStatus::PathComplete);
  EXPECT_FALSE(agent->IsPathPending());
  // Round the 12 m wall: at least the two legs to its end, far longer than the straight 10 m.
  float around = 2 * std::hypot(6.5f, 5.0f);
  EXPECT_GT(agent->GetRemainingDistance(), around - 0.3f);
  EXPECT_LT(agent->GetRemainingDistance(), around + 1.5f);
  EXPECT_NEAR(agent->GetRemainingDistance(), expected.Length(), 0.01f);

  world.RunFrame(1.0 / 60);
  float before = agent->GetRemainingDistance();
  Vector3 from = agent->GetTransform().GetPosition();
  for (int i = 0; i < 30; ++i) world.RunFrame(1.0 / 60);
  float walked = glm::distance(from, agent->GetTransform().GetPosition());
  EXPECT_GT(walked, 0.5f);
  EXPECT_NEAR(before - agent->GetRemainingDistance(), walked, 0.1f);

  ASSERT_TRUE(WalkUntilArrived(*agent, 15));
  Vector3 end = agent->GetTransform().GetPosition();
  EXPECT_NEAR(end.x, goal.x, 0.05f);
  EXPECT_NEAR(end.z, goal.z, 0.05f);
  // It faces where it last walked: toward +Z, past the wall.
  EXPECT_GT(agent->GetTransform().GetForward().z, 0.5f);
}

TEST(NavigationLinks, AgentCrossesJumpAndLadderLinksAndReportsThem) {
  struct Case {
    const char* name;
    NavMeshLink::Kind kind;
    Vector3 start, goal, linkStart, linkEnd;
  };
  for (Case c :
       {Case{"jump over a gap", NavMeshLink::Kind::Jump, {-5, 0, 0}, {5, 0, 0}, {-1.2f, 0, 0}, {1.2f, 0, 0}},
        Case{"ladder up a block",
             NavMeshLink::Kind::Ladder,
             {0, 0, -3},
             {0, 3, 6},
             {0, 0, 3.4f},
             {0, 3, 4.6f}}}) {
    SCOPED_TRACE(c.name);
    Scene scene;
    if (c.kind == NavMeshLink::Kind::Jump) {
      scene.Box("Near", {-4, -0.5f, 0}, {6, 1, 6});
      scene.Box("Far", {4, -0.5f, 0}, {6, 1, 6});
    } else {
      scene.Box("Ground", {0, -0.5f, 0}, {10, 1, 16});
      scene.Box("Block", {0, 1.5f, 6}, {6, 3, 4});
    }
    NavMeshAgent* agent = scene.Agent(c.start);
    // Without the link there is no way there: the path stops short.
    NavMeshSurface* surface = scene.Bake();
    ASSERT_TRUE(agent->SetDestination(c.goal));
    EXPECT_EQ(agent->GetPathStatus(), NavMeshPathStatus::PathPartial);

    // A rebake leaves the path pending until the agent's next update plans it anew.
    NavMeshLink* link = scene.Link(c.linkStart, c.linkEnd, c.kind);
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_TRUE(agent->IsPathPending());
    EXPECT_TRUE(std::isinf(agent->GetRemainingDistance()));
    scene.Run(1);
    EXPECT_FALSE(agent->IsPathPending());
    EXPECT_EQ(agent->GetPathStatus(), NavMeshPathStatus::PathComplete);
    ASSERT_TRUE(agent->SetDestination(c.goal));
    float straight = glm::distance(c.start, c.linkStart) + glm::distance(c.linkStart, c.linkEnd) +
                     glm::distance(c.linkEnd, c.goal);
    EXPECT_NEAR(agent->GetRemainingDistance(), straight, 0.3f);

    bool sawLink = false;
    for (int i = 0; i < 600 && !(agent->GetRemainingDistance() < 0.01f); ++i) {
      scene.Run(1);
      if (agent->IsOnOffMeshLink()) {
        sawLink = true;
        EXPECT_EQ(agent->GetCurrentOffMeshLinkData().GetLink(), link);
        EXPECT_NEAR(agent->GetCurrentOffMeshLinkData().endPos.y, c.linkEnd.y, 0.2f);
      }
    }
    EXPECT_TRUE(sawLink);
    Vector3 end = agent->GetTransform().GetPosition();
    EXPECT_NEAR(end.x, c.goal.x, 0.05f);
    EXPECT_NEAR(end.y, c.goal.y, 0.2f);
    EXPECT_NEAR(end.z, c.goal.z, 0.05f);
  }
}

}  // namespace
}  // namespace engine
