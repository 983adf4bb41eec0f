/*
 * Bakes navigation meshes from scenes of simple colliders and checks the paths planned on them and
 * the agents that walk them. The order matters: boxes and links come first, then the bake, then
 * the queries and destinations. A change to the scene or to a link counts once the surface is
 * built again. Expected lengths are worked out from the geometry of the boxes, with some slack for
 * the mesh's coarseness.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/data_node.h"
#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/base/serde.h"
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

// Reads plain settings; these tests' data holds no references, assets or events.
struct PlainContext final : LoadContext {
  void ResolveObject(const DataNode& where, std::function<void(SceneObject*)>) override {
    where.Fail("no refs");
  }
  // Fail must not return, as the function has no value to give back. Data that holds a reference,
  // an asset or an event therefore stops the read.
  Object* LoadAsset(const DataNode& where, const TypeInfo*) override { where.Fail("no assets"); }
  void WireEvent(const DataNode& where, std::vector<const TypeInfo*>,
                 std::function<void(std::vector<WiredCall>)>) override {
    where.Fail("no events");
  }
  Object* ResolveCopiedRef(const DataNode& where) override { where.Fail("no copies"); }
};

// Lets a test set a component up through its data names, such as `_cost`, along the same route as
// ActionMapTest's ReadMap but without any assets.
template <class T>
void ReadSettings(T& target, std::string_view json) {
  PlainContext context;
  auto document = DataNode::Parse(json, "test.json");
  detail::ReadRecord(TypeOf<T>(), &target, DataNode::Root(document), context);
}

// A scene of static boxes to bake; each test makes its own world.
struct Scene {
  Scene() {
    RegisterEngineTypes();
    // The static NavMesh queries take no world, so the scene's own is made current before anything
    // is built in it.
    world.MakeCurrent();
  }

  BoxCollider* Box(const char* name, Vector3 center, Vector3 size) {
    SceneObject* object = world.CreateSceneObject(name);
    object->GetTransform().SetPosition(center);
    auto* box = object->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
  }
  // The object stays at the origin, so the end points can be read as world positions.
  NavMeshLink* Link(Vector3 start, Vector3 end, NavMeshLink::Kind kind) {
    auto* link = world.CreateSceneObject("Link")->AddComponent<NavMeshLink>();
    link->SetStartPoint(start);
    link->SetEndPoint(end);
    link->SetKind(kind);
    return link;
  }
  // Call it once the boxes and links are in place. It uses EXPECT and not ASSERT because ASSERT
  // cannot be used in a function that returns a value.
  NavMeshSurface* Bake() {
    auto* surface = world.CreateSceneObject("Surface")->AddComponent<NavMeshSurface>();
    EXPECT_TRUE(surface->BuildNavMesh());
    return surface;
  }
  NavMeshAgent* Agent(Vector3 at) {
    SceneObject* object = world.CreateSceneObject("Agent");
    // The position is set before the agent is added, so the component starts out where the test
    // wants it.
    object->GetTransform().SetPosition(at);
    return object->AddComponent<NavMeshAgent>();
  }
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) world.RunFrame(1.0 / 60);
  }
  // Runs until the agent stands still at the end of its path, or the time is up; true if it did.
  bool WalkUntilArrived(NavMeshAgent& agent, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      world.RunFrame(1.0 / 60);
      // All four conditions are needed. A dropped path is no arrival, an agent on a link is still
      // on its way, and one that is close but moving has not stopped yet.
      if (agent.HasPath() && !agent.IsOnOffMeshLink() && agent.GetRemainingDistance() < 0.01f &&
          glm::length(agent.GetVelocity()) < 1e-4f)
        return true;
    }
    return false;
  }

  World world;
};

// Gives each test a Scene of its own as a base, so its helpers can be called directly. The link
// test needs a new scene per case and makes its own instead.
struct NavigationTest : ::testing::Test, Scene {};

TEST_F(NavigationTest, AgentWalksRoundAWallAndTheRemainingDistanceIsRightAtOnce) {
  Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  // Spans x from -6 to 6 on a floor that reaches to ±10, so there is a way round either end.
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
  // The corner lies half a metre beyond the wall's end at x = 6.5, and 5 m from start and goal in
  // z. That makes 2 × √(6.5² + 5²), about 16.4 m.
  EXPECT_GT(agent->GetRemainingDistance(), around - 0.3f);
  EXPECT_LT(agent->GetRemainingDistance(), around + 1.5f);
  // The distance is right before any frame has run, because the path is planned within
  // SetDestination itself.
  EXPECT_NEAR(agent->GetRemainingDistance(), expected.Length(), 0.01f);

  world.RunFrame(1.0 / 60);
  float before = agent->GetRemainingDistance();
  Vector3 from = agent->GetTransform().GetPosition();
  for (int i = 0; i < 30; ++i) world.RunFrame(1.0 / 60);
  float walked = glm::distance(from, agent->GetTransform().GetPosition());
  EXPECT_GT(walked, 0.5f);
  // What the agent walks and what the remaining distance loses must agree, so the distance is
  // measured along the path and not straight to the goal.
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
  // In the first case the floors end at x = -1 and x = 1, and the link spans the gap from just
  // inside each edge. In the second it runs from the foot of a 3 m block, whose face is at z = 4,
  // to a point 0.6 m in on its top.
  for (Case c :
       {Case{"jump over a gap", NavMeshLink::Kind::Jump, {-5, 0, 0}, {5, 0, 0}, {-1.2f, 0, 0}, {1.2f, 0, 0}},
        Case{"ladder up a block",
             NavMeshLink::Kind::Ladder,
             {0, 0, -3},
             {0, 3, 6},
             {0, 0, 3.4f},
             {0, 3, 4.6f}}}) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so the floors and meshes of one cannot help the other.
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
    // A goal out of reach is still accepted: the call returns true and the status tells that the
    // path does not get there.
    ASSERT_TRUE(agent->SetDestination(c.goal));
    EXPECT_EQ(agent->GetPathStatus(), NavMeshPathStatus::PathPartial);

    // A rebake leaves the path pending until the agent's next update plans it anew.
    NavMeshLink* link = scene.Link(c.linkStart, c.linkEnd, c.kind);
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_TRUE(agent->IsPathPending());
    // While the path is pending the distance is infinite and not zero, so a check such as "less
    // than 0.01" cannot mistake the wait for an arrival.
    EXPECT_TRUE(std::isinf(agent->GetRemainingDistance()));
    scene.RunFrames(1);
    EXPECT_FALSE(agent->IsPathPending());
    EXPECT_EQ(agent->GetPathStatus(), NavMeshPathStatus::PathComplete);
    ASSERT_TRUE(agent->SetDestination(c.goal));
    // Start to link, across it, and on to the goal all lie on one line seen from above. The jump
    // makes 3.8 + 2.4 + 3.8 = 10 m, and the ladder 6.4 + 3.23 + 1.4, about 11.0 m.
    float straight = glm::distance(c.start, c.linkStart) + glm::distance(c.linkStart, c.linkEnd) +
                     glm::distance(c.linkEnd, c.goal);
    EXPECT_NEAR(agent->GetRemainingDistance(), straight, 0.3f);

    bool sawLink = false;
    // At most 600 frames, or 10 s, so an agent that gets stuck fails the checks below and does not
    // hang the test.
    for (int i = 0; i < 600 && !(agent->GetRemainingDistance() < 0.01f); ++i) {
      scene.RunFrames(1);
      if (agent->IsOnOffMeshLink()) {
        sawLink = true;
        // The link has to be noticed while it is being crossed, since nothing on the finished path
        // tells of it afterwards.
        EXPECT_EQ(agent->GetCurrentOffMeshLinkData().GetLink(), link);
        EXPECT_NEAR(agent->GetCurrentOffMeshLinkData().endPos.y, c.linkEnd.y, 0.2f);
      }
    }
    EXPECT_TRUE(sawLink);
    Vector3 end = agent->GetTransform().GetPosition();
    EXPECT_NEAR(end.x, c.goal.x, 0.05f);
    // Height gets more slack than x and z, as it comes from the baked surface.
    EXPECT_NEAR(end.y, c.goal.y, 0.2f);
    EXPECT_NEAR(end.z, c.goal.z, 0.05f);
  }
}

TEST_F(NavigationTest, AnUnreachableGoalEndsInAStopNotAHang) {
  Box("Here", {0, -0.5f, 0}, {8, 1, 8});
  // Starts at x = 8, 4 m beyond the edge of the first floor.
  Box("Island", {10, -0.5f, 0}, {4, 1, 4});
  Bake();
  NavMeshAgent* agent = Agent({0, 0, 0});

  // Another floor with no way onto it: a partial path to the nearest edge, and a stop there.
  ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
  EXPECT_EQ(agent->GetPathStatus(), NavMeshPathStatus::PathPartial);
  // The floor ends at x = 4 and the mesh keeps the agent's half metre away from the edge, so the
  // path ends at 3.5.
  EXPECT_NEAR(agent->GetRemainingDistance(), 3.5f, 0.2f);
  ASSERT_TRUE(WalkUntilArrived(*agent, 5));
  EXPECT_NEAR(agent->GetTransform().GetPosition().x, 3.5f, 0.2f);
  // One more second shows that it has really come to rest, without creeping on or turning back.
  RunFrames(60);
  EXPECT_NEAR(agent->GetTransform().GetPosition().x, 3.5f, 0.2f);

  // Far from every mesh: no path at all, and the agent stays where it is.
  LogCapture log;
  Vector3 before = agent->GetTransform().GetPosition();
  // The goal is 96 m past the floor, too far for even a partial path. Unlike the island above,
  // this makes the call return false and leaves the agent without its former path.
  EXPECT_FALSE(agent->SetDestination({0, 0, 100}));
  EXPECT_TRUE(log.Contains("no path", LogLevel::Warning));
  EXPECT_FALSE(agent->HasPath());
  EXPECT_EQ(agent->GetPathStatus(), NavMeshPathStatus::PathInvalid);
  EXPECT_TRUE(std::isinf(agent->GetRemainingDistance()));
  RunFrames(60);
  EXPECT_LT(glm::distance(agent->GetTransform().GetPosition(), before), 0.01f);
  EXPECT_EQ(glm::length(agent->GetDesiredVelocity()), 0.0f);
}

TEST_F(NavigationTest, AgentStopsWithinItsStoppingDistanceAndBrakesBeforeIt) {
  Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  Bake();
  NavMeshAgent* agent = Agent({0, 0, -5});
  agent->SetStoppingDistance(1);
  ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
  EXPECT_NEAR(agent->GetRemainingDistance(), 10, 0.01f);
  float fastest = 0;
  // Ten seconds is ample for 9 m at the default 3.5 m/s, so the checks below see the agent at
  // rest.
  for (int i = 0; i < 600; ++i) {
    world.RunFrame(1.0 / 60);
    fastest = std::max(fastest, glm::length(agent->GetVelocity()));
  }
  // The agent gets up to its set speed but does not overshoot it.
  EXPECT_NEAR(fastest, agent->GetSpeed(), 0.01f);
  // It halts with 1 m still to go and keeps its path, so a caller has to compare with the stopping
  // distance and cannot wait for zero.
  EXPECT_NEAR(agent->GetRemainingDistance(), 1, 0.05f);
  EXPECT_LT(glm::length(agent->GetVelocity()), 0.05f);
  EXPECT_TRUE(agent->HasPath());
}

// The way a character body drives an agent: it neither moves nor turns the transform, the caller
// moves by the desired velocity and feeds the position back.
TEST_F(NavigationTest, ACallerMovesTheBodyByTheDesiredVelocityAndFeedsItBack) {
  Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  Box("Wall", {0, 1.5f, 0}, {12, 3, 1});
  Bake();
  NavMeshAgent* agent = Agent({0, 0, -5});
  agent->SetUpdatePosition(false);
  agent->SetUpdateRotation(false);
  Transform& body = agent->GetTransform();
  ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
  int frames = 0;
  // The counter goes up only while the goal is still far. Arriving leaves it below 900, while
  // running out of time takes it past that and fails the check after the loop.
  while (agent->GetRemainingDistance() > 0.3f && frames++ < 900) {
    world.RunFrame(1.0 / 60);
    // Read after the frame, so it is the velocity the agent has just planned. Moving the body by
    // it and then reporting both values keeps the agent's own position in step with the body.
    Vector3 velocity = agent->GetDesiredVelocity();
    // The agent alone never moves the body.
    body.SetPosition(body.GetPosition() + velocity * (1.0f / 60));
    agent->SetVelocity(velocity);
    agent->SetNextPosition(body.GetPosition());
  }
  EXPECT_LT(frames, 900);
  EXPECT_LT(glm::distance(body.GetPosition(), Vector3(0, 0, 5)), 0.4f);
  // The rotation is still the identity although the way bends round the wall, so the agent has
  // left turning to the caller.
  EXPECT_EQ(body.GetRotation(), Quaternion(1, 0, 0, 0));

  // Warping places the agent (not the body) and drops its path.
  EXPECT_TRUE(agent->Warp({3, 0, -3}));
  EXPECT_FALSE(agent->HasPath());
  // The agent is now at (3, 0, -3) while the body stays near the goal at z = 5, so a caller who
  // warps must move the body as well.
  EXPECT_NEAR(agent->GetNextPosition().x, 3, 0.01f);
  EXPECT_NEAR(body.GetPosition().z, 5, 0.4f);
}

TEST_F(NavigationTest, AThirtyMetreSceneBakesAndAnswersQueries) {
  Box("Ground", {0, -0.5f, 0}, {30, 1, 30});
  // Five crates, 5 m apart from x = -10 to 10, at z = 0 and z = 3 in turn, with their tops at y =
  // 1.
  for (int i = 0; i < 5; ++i) Box("Crate", {-10.0f + 5 * i, 0.5f, 3.0f * (i % 2)}, {3, 1, 3});
  // Turned by 45 degrees, the pillar points a corner at the ray below, at about z = 7.3.
  Box("Pillar", {0, 1, 8}, {1, 2, 1})->GetSceneObject().GetTransform().SetRotation(math::Euler({0, 45, 0}));
  SceneObject* ramp = world.CreateSceneObject("Ramp");
  // Two triangles form a ramp that climbs 1 m over 4 m, from the ground at z = -12 up to z = -8.
  ramp->AddComponent<MeshCollider>()->SetMesh({{12, 0, -12}, {14, 0, -12}, {14, 1, -8}, {12, 1, -8}},
                                              {0, 1, 2, 0, 2, 3});
  SceneObject* ball = world.CreateSceneObject("Ball");
  ball->GetTransform().SetPosition({-12, 0.5f, -12});
  ball->AddComponent<SphereCollider>();
  ball->AddComponent<Rigidbody>();  // a moving body carves nothing
  Bake();

  NavMeshHit hit;
  // The query starts 5 m above the floor, within its reach of 6.
  ASSERT_TRUE(NavMesh::SamplePosition({14, 5, 14}, hit, 6));
  EXPECT_NEAR(hit.position.y, 0, 0.15f);
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 40}, hit, 5));
  // The crate tops are floor too, one step too high to walk onto.
  ASSERT_TRUE(NavMesh::SamplePosition({-10, 1, 0}, hit, 0.3f));
  EXPECT_NEAR(hit.position.y, 1, 0.15f);
  // The floor under the ball is still there, as a body that can move must not leave a hole in the
  // mesh.
  ASSERT_TRUE(NavMesh::SamplePosition({-12, 0, -12}, hit, 0.3f));

  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-14, 0, -14}, {14, 0, 14}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  // No path can be shorter than the straight line of about 39.6 m.
  EXPECT_GE(path.Length(), glm::distance(Vector3(-14, 0, -14), Vector3(14, 0, 14)) - 0.1f);
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -12}, {13, 1, -8.6f}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  // At z = -8.6 the ramp has climbed 3.4 of its 4 m, so its height there is 3.4 / 4 = 0.85.
  EXPECT_NEAR(path.corners.back().y, 0.85f, 0.25f);

  EXPECT_TRUE(NavMesh::Raycast({0, 0, 5}, {0, 0, 12}, hit));  // the pillar stands in the way
  // The hit lies short of the pillar's corner, since the mesh keeps the agent's radius clear of
  // it.
  EXPECT_LT(hit.position.z, 8);
  EXPECT_GT(hit.position.z, 6);
  // False means that the way is free, and the hit then holds the end of the ray.
  EXPECT_FALSE(NavMesh::Raycast({5, 0, -5}, {12, 0, -5}, hit));
  EXPECT_NEAR(hit.position.x, 12, 0.01f);
}

TEST_F(NavigationTest, BadSettingsAndEmptyScenesAreRefusedWithTheSurfaceNamed) {
  LogCapture log;
  // Made by hand, since Bake expects the build to succeed.
  auto* surface = world.CreateSceneObject("Surface")->AddComponent<NavMeshSurface>();
  EXPECT_FALSE(surface->BuildNavMesh());
  EXPECT_TRUE(log.Contains("/Surface: the navigation mesh was not baked: no colliders", LogLevel::Error));
  Box("Ground", {0, -0.5f, 0}, {4, 1, 4})->GetSceneObject().SetLayer(3);
  // The mask has one bit per layer. The floor is on layer 3, so bit 2 leaves nothing to bake and
  // bit 3 takes it in.
  surface->SetLayerMask(1u << 2);
  EXPECT_FALSE(surface->BuildNavMesh());
  surface->SetLayerMask(1u << 3);
  surface->SetAgentRadius(-1);
  EXPECT_TRUE(log.Contains("refused agent radius -1", LogLevel::Error));
  // A valid value, but no point of a 4 m floor is 3 m from its edges. It is therefore the build
  // that fails and not the setter.
  surface->SetAgentRadius(3);  // wider than the floor
  EXPECT_FALSE(surface->BuildNavMesh());
  EXPECT_TRUE(log.Contains("no floor", LogLevel::Error));
  surface->SetAgentRadius(0.5f);
  EXPECT_TRUE(surface->BuildNavMesh());
  EXPECT_TRUE(surface->HasData());

  // The floor ends at x = 2, so the agent stands on no mesh, and its position is what the warning
  // names, not the goal.
  NavMeshAgent* agent = Agent({50, 0, 0});
  EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
  EXPECT_TRUE(
      log.Contains("/Agent: cannot plan a path: the agent is not on a navigation mesh", LogLevel::Warning));
  agent->SetSpeed(NAN);
  // NaN is refused and the speed keeps its default.
  EXPECT_EQ(agent->GetSpeed(), 3.5f);

  // Disabling the surface takes its mesh away; enabling it bakes again.
  surface->SetEnabled(false);
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 1));
  surface->SetEnabled(true);
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 1));
}

TEST_F(NavigationTest, LinksFromDataKeepTheirDirectionAndCost) {
  Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  Box("Wall", {0, 0.5f, 0}, {12, 1, 1});
  NavMeshLink* link = world.CreateSceneObject("Stile")->AddComponent<NavMeshLink>();
  // The link leads over the wall from z = -1.2 to 1.2 and is one way. It has to be set before the
  // bake to become part of the mesh.
  ReadSettings(*link, R"({"_startPoint": [0, 0, -1.2], "_endPoint": [0, 0, 1.2], "_bidirectional": false,
                          "_kind": "Ladder", "_width": 1, "_cost": 1})");
  EXPECT_EQ(link->GetKind(), NavMeshLink::Kind::Ladder);
  NavMeshSurface* surface = Bake();
  // Round the wall's end at x = 6.5, with 4 m in z on either side: about 15.3 m, against 8 m
  // straight over.
  float around = 2 * std::hypot(6.5f, 4.0f);

  NavMeshPath there, back;
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -4}, {0, 0, 4}, there));
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, 4}, {0, 0, -4}, back));
  EXPECT_NEAR(there.Length(), 8, 0.2f);     // over the stile
  EXPECT_GT(back.Length(), around - 0.3f);  // one way only: round the wall

  ReadSettings(*link, R"({"_cost": 100})");
  // The new cost takes effect with the rebuild. The way over is still the shorter one, so the
  // longer path shows that the choice goes by cost.
  ASSERT_TRUE(surface->BuildNavMesh());
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -4}, {0, 0, 4}, there));
  EXPECT_GT(there.Length(), around - 0.3f);  // a dear link loses to the walk

  NavMeshSurface* other = world.CreateSceneObject("Other")->AddComponent<NavMeshSurface>();
  ReadSettings(*other, R"({"_agentRadius": 1, "_agentHeight": 1.5, "_agentClimb": 0.2, "_agentSlope": 30,
                           "_layerMask": 4, "_buildOnStart": false, "_voxelSize": 0.25})");
  EXPECT_EQ(other->GetAgentRadius(), 1);
  EXPECT_EQ(other->GetLayerMask(), 4u);
  // One frame gives a surface that bakes on start its chance to do so.
  world.RunFrame(1.0 / 60);
  EXPECT_FALSE(other->HasData());  // not on start when told so
  EXPECT_THROW(ReadSettings(*link, R"({"_kind": "Rope"})"), DataError);
}

TEST_F(NavigationTest, ALinkWaitsForTheCallerToCrossItWhenTheAgentDoesNotCrossByItself) {
  Box("Ground", {0, -0.5f, 0}, {10, 1, 16});
  Box("Block", {0, 1.5f, 6}, {6, 3, 4});
  NavMeshLink* ladder = Link({0, 0, 3.4f}, {0, 3, 4.6f}, NavMeshLink::Kind::Ladder);
  Bake();
  NavMeshAgent* agent = Agent({0, 0, -3});
  // The agent now stops at a link, and the caller has to carry it across.
  agent->SetAutoTraverseOffMeshLink(false);
  ASSERT_TRUE(agent->SetDestination({0, 3, 6}));
  for (int i = 0; i < 300 && !agent->IsOnOffMeshLink(); ++i) world.RunFrame(1.0 / 60);
  ASSERT_TRUE(agent->IsOnOffMeshLink());
  EXPECT_EQ(agent->GetCurrentOffMeshLinkData().GetLink(), ladder);
  // Half a second in which an agent crossing by itself would have left the foot.
  RunFrames(30);
  // Still at the foot, waiting, and the rest of the way is still counted.
  EXPECT_TRUE(agent->IsOnOffMeshLink());
  EXPECT_NEAR(agent->GetNextPosition().z, 3.4f, 0.15f);
  // The ladder is √(3² + 1.2²), about 3.23 m long, and from its top at z = 4.6 to the goal at z =
  // 6 are another 1.4 m.
  EXPECT_NEAR(agent->GetRemainingDistance(), std::hypot(3.0f, 1.2f) + 1.4f, 0.2f);
  // The desired velocity points up the ladder even while the agent waits, so a caller can climb by
  // following it.
  EXPECT_GT(agent->GetDesiredVelocity().y, 0);

  // Half way up is not the end; the top is.
  agent->SetNextPosition({0, 1.5f, 4});
  EXPECT_TRUE(agent->IsOnOffMeshLink());
  // Reporting a position at the link's far end is what finishes the crossing. No separate call is
  // needed, and the agent then walks the last 1.4 m by itself.
  agent->SetNextPosition({0, 3, 4.6f});
  EXPECT_FALSE(agent->IsOnOffMeshLink());
  ASSERT_TRUE(WalkUntilArrived(*agent, 5));
  EXPECT_NEAR(agent->GetTransform().GetPosition().z, 6, 0.05f);
}

}  // namespace
}  // namespace engine
