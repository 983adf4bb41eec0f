/*
 * Runs small scenes through the physics engine and compares motion, contact reports, queries and
 * joints with values worked out by hand. The PhysicsTest fixture owns a World that Box and Ball
 * fill with objects, and Run advances it in frames of 1/60 s. Listener components placed on those
 * objects log, throw or destroy things when contacts are reported, and the tests read their
 * records after the frames. Tests that compare several setups build a fresh World for each, so
 * that no bodies carry over.
 */
#include "engine/physics/physics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/data_node.h"
#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/register.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "support/allocations.h"

namespace engine {
namespace {

// Records every report it gets, as "Kind:OtherName".
class Recorder final : public Component, public IContactListener {
 public:
  // Names are copied as text at report time, so the log stays readable after the reported object
  // has been destroyed.
  std::vector<std::string> events;
  // Whole reports are kept for their velocities, impulses and contact points. Their collider
  // pointers are good only while those colliders live.
  std::vector<Collision> enters;
  void OnCollisionEnter(const Collision& c) override {
    events.push_back("CollisionEnter:" + c.collider->GetSceneObject().GetName());
    enters.push_back(c);
  }
  void OnCollisionExit(const Collision& c) override {
    events.push_back("CollisionExit:" + c.collider->GetSceneObject().GetName());
  }
  void OnTriggerEnter(Collider& other) override {
    events.push_back("TriggerEnter:" + other.GetSceneObject().GetName());
  }
  void OnTriggerExit(Collider& other) override {
    events.push_back("TriggerExit:" + other.GetSceneObject().GetName());
  }
};

// Throws from each enter report, to show that one failing listener does not stop the others or the
// step.
class Thrower final : public Component, public IContactListener {
 public:
  void OnCollisionEnter(const Collision&) override { throw std::runtime_error("listener broke"); }
};

// Reads plain settings; these tests' data holds no references, assets or events.
struct PlainContext final : LoadContext {
  void ResolveObject(const DataNode& where, std::function<void(SceneObject*)>) override {
    where.Fail("no refs");
  }
  // There is no return statement here or in ResolveCopiedRef, which relies on Fail never
  // returning.
  Object* LoadAsset(const DataNode& where, const TypeInfo*) override { where.Fail("no assets"); }
  void WireEvent(const DataNode& where, std::vector<const TypeInfo*>,
                 std::function<void(std::vector<WiredCall>)>) override {
    where.Fail("no events");
  }
  Object* ResolveCopiedRef(const DataNode& where) override { where.Fail("no copies"); }
};

// Fills an existing component from JSON through its type record, writing straight into target. The
// component is therefore already on its object when its settings arrive, and fields the JSON
// leaves out are not named to the reader.
template <class T>
void ReadSettings(T& target, std::string_view json) {
  PlainContext context;
  auto document = DataNode::Parse(json, "test.json");
  detail::ReadRecord(TypeOf<T>(), &target, DataNode::Root(document), context);
}

struct PhysicsTest : ::testing::Test {
  // Members are built before this body runs, so the world already exists when the types are
  // registered. The fixture is made anew for each test, so registration has to bear being repeated
  // in one process.
  PhysicsTest() { RegisterEngineTypes(); }

  // Adds no Rigidbody, so the box is fixed scenery unless the caller adds one. The size is the
  // full edge length around the centre: a ground at y -0.5 with height 1 has its top at y 0, which
  // the expected heights rely on.
  BoxCollider* Box(const char* name, Vector3 position, Vector3 size, int layer = 0) {
    SceneObject* object = world.CreateSceneObject(name);
    object->GetTransform().SetPosition(position);
    object->SetLayer(layer);
    auto* box = object->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
  }
  // Returns the body and not the collider; tests reach the sphere through GetComponent. The centre
  // of a ball at rest on the ground is at y equal to its radius.
  Rigidbody* Ball(const char* name, Vector3 position, float radius = 0.5f, int layer = 0) {
    SceneObject* object = world.CreateSceneObject(name);
    object->GetTransform().SetPosition(position);
    object->SetLayer(layer);
    object->AddComponent<SphereCollider>()->SetRadius(radius);
    return object->AddComponent<Rigidbody>();
  }
  void Run(double seconds) {
    // Rounding keeps a product that lands just below a whole number from losing a frame; 0.5 s
    // gives 30 frames.
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) world.RunFrame(1.0 / 60);
  }

  World world;
};

TEST_F(PhysicsTest, BallFallsLandsAndReportsItsImpactSpeedFromBeforeTheSolve) {
  Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  Rigidbody* ball = Ball("Ball", {0, 2.5f, 0});
  auto* recorder = ball->AddComponent<Recorder>();
  // The ball drops 2 m, from centre height 2.5 to 0.5, which takes about 0.64 s. At 0.5 s it is
  // still in the air at roughly -4.9 m/s.
  Run(0.5);
  EXPECT_LT(ball->GetVelocity().y, -3.0f);  // falling, not resting in mid-air
  Run(2.5);
  EXPECT_NEAR(ball->GetTransform().GetPosition().y, 0.5f, 0.03f);
  EXPECT_LT(glm::length(ball->GetVelocity()), 0.05f);
  // Exactly one enter and no exit: the ball must settle without losing and regaining contact.
  ASSERT_EQ(recorder->events, std::vector<std::string>{"CollisionEnter:Ground"});
  const Collision& hit = recorder->enters.front();
  // Other (the ground, still) minus own: upwards at the speed of a 2 m fall, not the solved ~0.
  EXPECT_NEAR(hit.relativeVelocity.y, std::sqrt(2 * 9.81f * 2.0f), 0.5f);
  // The impulse is the one received by the recorder's own body, so the ground pushes the ball
  // upwards.
  EXPECT_GT(hit.impulse.y, 0.5f);
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_NEAR(hit.contacts.front().normal.y, 1.0f, 0.01f);
  EXPECT_NEAR(hit.contacts.front().point.y, 0.0f, 0.05f);
}

TEST_F(PhysicsTest, BouncinessSetsHowHighABallComesBack) {
  struct Case {
    float bounciness;
    float lowest, highest;  // of the rebound peak over the 2 m drop
  };
  // An ideal rebound reaches the square of the bounciness times the drop: 0.8 gives 0.64 and 1
  // gives 1. The ranges lie around those values to leave room for the solver's error.
  for (Case c : {Case{0, 0, 0.05f}, Case{0.8f, 0.45f, 0.85f}, Case{1, 0.85f, 1.1f}}) {
    World fresh;
    Rigidbody* ball = nullptr;
    {
      SceneObject* ground = fresh.CreateSceneObject("Ground");
      ground->GetTransform().SetPosition({0, -0.5f, 0});
      auto* box = ground->AddComponent<BoxCollider>();
      box->SetSize({20, 1, 20});
      // Ground and ball get the same value, so an average, minimum or maximum of the two gives the
      // same result.
      box->SetBounciness(c.bounciness);
      SceneObject* object = fresh.CreateSceneObject("Ball");
      object->GetTransform().SetPosition({0, 2.5f, 0});
      object->AddComponent<SphereCollider>()->SetBounciness(c.bounciness);
      ball = object->AddComponent<Rigidbody>();
    }
    bool landed = false;
    float peak = 0;
    for (int i = 0; i < 150; ++i) {
      fresh.RunFrame(1.0 / 60);
      // Subtracting the radius turns the centre's height into the gap between the ball and the
      // ground.
      float y = ball->GetTransform().GetPosition().y - 0.5f;
      if (y < 0.05f) landed = true;
      // Heights count only after landing, or the 2 m start itself would be the peak. With full
      // bounciness the ball lands at about 0.64 s and peaks at about 1.28 s, well inside the 120
      // frames.
      if (landed && i < 120) peak = std::max(peak, y);
    }
    EXPECT_TRUE(landed);
    EXPECT_GE(peak / 2, c.lowest) << "bounciness " << c.bounciness;
    EXPECT_LE(peak / 2, c.highest) << "bounciness " << c.bounciness;
  }
}

TEST_F(PhysicsTest, LayerMatrixAndIgnoredPairsFilterCollisionsAndQueriesUseMasks) {
  Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, 9);
  Rigidbody* ghost = Ball("Ghost", {-2, 1, 0}, 0.5f, 8);
  Rigidbody* solid = Ball("Solid", {0, 1, 0}, 0.5f, 0);
  Rigidbody* unpaired = Ball("Unpaired", {2, 1, 0}, 0.5f, 0);
  // The pair is set as (8, 9) and read back as (9, 8) below, since the order of the two layers
  // must not matter.
  Physics::IgnoreLayerCollision(8, 9);
  // The shelf's top is level with the ground's and lies under this ball, so the pair exclusion has
  // to apply to one collider and not to the whole layer.
  Physics::IgnoreCollision(*unpaired->GetComponent<Collider>(), *Box("Shelf", {2, -0.5f, 0}, {1, 1, 1}, 9));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 9));
  Run(1.5);
  // Nothing holds the ghost: 1.5 s of free fall is about 11 m, far past the limit.
  EXPECT_LT(ghost->GetTransform().GetPosition().y, -2.0f);
  EXPECT_NEAR(solid->GetTransform().GetPosition().y, 0.5f, 0.05f);
  // The ignored shelf lets it through, but the ground under it still holds it.
  EXPECT_NEAR(unpaired->GetTransform().GetPosition().y, 0.5f, 0.05f);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10, kAllLayers));
  EXPECT_EQ(hit.collider, solid->GetComponent<Collider>());
  EXPECT_EQ(hit.rigidbody, solid);
  // A mask has one bit per layer to hit. Bit 9 leaves out the ball on layer 0, so the ray goes on
  // to the ground's top, 5 m below its start; bit 3 matches no object and the ray finds nothing.
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10, 1u << 9));
  EXPECT_EQ(hit.collider->GetSceneObject().GetName(), "Ground");
  EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10, 1u << 3));
}

TEST_F(PhysicsTest, RaysAndSweepsSortHitsOnePerColliderAndReportWhatTheyStartInside) {
  // Along z the boxes cover -0.5 to 0.5, 4.5 to 5.5 and, for the sensor, 2 to 3. The hit order and
  // distances below follow from these faces, not from the order of creation, in which the sensor
  // comes last.
  BoxCollider* near = Box("Near", {0, 0, 0}, {1, 1, 1});
  BoxCollider* far = Box("Far", {0, 0, 5}, {1, 1, 1});
  BoxCollider* sensor = Box("Sensor", {0, 0, 2.5f}, {1, 1, 1});
  sensor->SetIsTrigger(true);

  RaycastHit hits[4];
  // From z -5 the first face, at -0.5, is 4.5 away, and its normal points back at the ray's start.
  ASSERT_EQ(Physics::RaycastNonAlloc({0, 0, -5}, {0, 0, 1}, hits, 20), 3);
  EXPECT_EQ(hits[0].collider, near);
  EXPECT_NEAR(hits[0].distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hits[0].normal.z, -1.0f, 1e-3f);
  EXPECT_EQ(hits[1].collider, sensor);
  EXPECT_EQ(hits[2].collider, far);
  EXPECT_EQ(
      Physics::RaycastNonAlloc({0, 0, -5}, {0, 0, 1}, hits, 20, kAllLayers, QueryTriggerInteraction::Ignore),
      2);
  // Changes the default for queries that do not say how to treat triggers. It is set back right
  // after, because the sweep below counts the sensor among its three hits.
  Physics::SetQueriesHitTriggers(false);
  EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, -5}, {0, 0, 1}, hits, 20), 2);
  Physics::SetQueriesHitTriggers(true);

  // Started inside Near: distance 0, also with no length; Far is hit once, at its face.
  ASSERT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, 0.2f, {0, 0, 1}, hits, 0), 1);
  EXPECT_EQ(hits[0].collider, near);
  EXPECT_EQ(hits[0].distance, 0.0f);
  ASSERT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, 0.2f, {0, 0, 1}, hits, 10), 3);
  EXPECT_EQ(hits[0].collider, near);
  EXPECT_EQ(hits[2].collider, far);
  // The sphere's front touches Far's face at 4.5 when its centre has moved 4.5 - 0.2 = 4.3.
  EXPECT_NEAR(hits[2].distance, 4.3f, 0.02f);
  // A buffer of one keeps the nearest, not the first found.
  ASSERT_EQ(Physics::BoxCastNonAlloc({0, 0, 10}, {0.2f, 0.2f, 0.2f}, {0, 0, -1}, std::span(hits, 1)), 1);
  EXPECT_EQ(hits[0].collider, far);
  // The box sizes are half extents: from z 10, the leading face starts at 9.8 and meets Far's back
  // at 5.5 after 4.3.
  EXPECT_NEAR(hits[0].distance, 4.3f, 0.02f);
  EXPECT_EQ(Physics::CapsuleCastNonAlloc({0, -1, -5}, {0, 1, -5}, 0.2f, {0, 0, 1}, hits, 20, kAllLayers,
                                         QueryTriggerInteraction::Ignore),
            2);

  Collider* found[4];
  // The sphere covers z 0.4 to 1.4, which reaches into Near but stops short of the sensor at 2.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0.9f}, 0.5f, found), 1);
  // A half length of 3 around z 2.5 spans -0.5 to 5.5 and so takes in all three boxes.
  EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 2.5f}, {0.1f, 0.1f, 3}, found), 3);
  // This capsule lies inside the sensor alone, so ignoring triggers leaves nothing.
  EXPECT_EQ(Physics::OverlapCapsuleNonAlloc({0, 0, 2}, {0, 0, 3}, 0.1f, found, kAllLayers,
                                            QueryTriggerInteraction::Ignore),
            0);
  EXPECT_EQ(near->ClosestPoint({3, 0, 0}), Vector3(0.5f, 0, 0));
  EXPECT_NEAR(far->GetBounds().Max().z, 5.5f, 1e-3f);
}

TEST_F(PhysicsTest, TriggerReportsEnterThenExitAndNothingForADestroyedOrDisabledCollider) {
  BoxCollider* zone = Box("Zone", {0, 0, 0}, {6, 1, 6});
  zone->SetIsTrigger(true);
  auto* zoneRecorder = zone->AddComponent<Recorder>();
  Rigidbody* through = Ball("Through", {-2, 3, 0}, 0.25f);
  Rigidbody* doomed = Ball("Doomed", {0, 3, 0}, 0.25f);
  Rigidbody* hidden = Ball("Hidden", {2, 3, 0}, 0.25f);
  auto* ballRecorder = through->AddComponent<Recorder>();
  // Falls through the zone as well, but with detection off it must not appear in any of the lists
  // below.
  Ball("Quiet", {0, 3, 2}, 0.25f)->SetDetectCollisions(false);
  while (zoneRecorder->events.size() < 3 && world.Time().time < 2) world.RunFrame(1.0 / 60);
  // Reports of one step come in the order of the colliders' creation.
  std::vector<std::string> entered{"TriggerEnter:Through", "TriggerEnter:Doomed", "TriggerEnter:Hidden"};
  EXPECT_EQ(zoneRecorder->events, entered);
  // Doomed and Hidden are inside the zone when they are destroyed and disabled. Neither may cause
  // an exit report, so Through's exit is the one entry added after this point.
  world.Destroy(&doomed->GetSceneObject());
  hidden->GetComponent<Collider>()->SetEnabled(false);
  zone->SetSize({6, 1.2f, 6});  // made anew: what is inside stays inside
  Run(2);
  entered.push_back("TriggerExit:Through");
  EXPECT_EQ(zoneRecorder->events, entered);
  // Through's own recorder sees the same two events from its side, naming the zone.
  EXPECT_EQ(ballRecorder->events, (std::vector<std::string>{"TriggerEnter:Zone", "TriggerExit:Zone"}));
}

TEST_F(PhysicsTest, CapsulesAndMeshesRestAtTheirShapesHeight) {
  SceneObject* ground = world.CreateSceneObject("Ground");
  // Two triangles make a flat square at y 0. By the right-hand rule both normals point up, towards
  // the falling bodies.
  ground->AddComponent<MeshCollider>()->SetMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}},
                                                {0, 2, 1, 0, 3, 2});
  struct Case {
    const char* name;
    float restingY;
  };
  std::vector<std::pair<Case, Rigidbody*>> cases;
  auto add = [&](Case c, float x, auto setUp) {
    SceneObject* object = world.CreateSceneObject(c.name);
    object->GetTransform().SetPosition({x, 2, 0});
    setUp(*object);
    // The body is added after setUp, so the collider is already in place when the body appears.
    cases.emplace_back(c, object->AddComponent<Rigidbody>());
  };
  // The height includes the round caps, so a standing capsule of height 2 rests with its centre at
  // 1.
  add({"Standing capsule", 1}, -4, [](SceneObject& o) {
    auto* capsule = o.AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.25f);
    capsule->SetHeight(2);
  });
  add({"Lying capsule", 0.25f}, 0, [](SceneObject& o) {
    auto* capsule = o.AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.25f);
    // Direction 0 lays the capsule along x, so it rests on its side at the height of its radius.
    capsule->SetDirection(0);
  });
  add({"Hull", 0.5f}, 4, [](SceneObject& o) {
    // The corners are at 0.25 and the scale doubles them to 0.5, so the expected height also
    // proves that scale reaches the hull.
    o.GetTransform().SetLocalScale({2, 2, 2});
    auto* hull = o.AddComponent<MeshCollider>();
    hull->SetConvex(true);
    std::vector<Vector3> corners;
    // The three low bits of i choose the signs of x, y and z; i = 5, binary 101, gives (0.25,
    // -0.25, 0.25).
    for (int i = 0; i < 8; ++i)
      corners.push_back({i & 1 ? 0.25f : -0.25f, i & 2 ? 0.25f : -0.25f, i & 4 ? 0.25f : -0.25f});
    hull->SetMesh(corners, {});
  });
  Run(2);
  for (auto& [c, body] : cases) {
    EXPECT_NEAR(body->GetTransform().GetPosition().y, c.restingY, 0.05f) << c.name;
    EXPECT_NEAR(glm::length(body->GetVelocity()), 0, 0.05f) << c.name;
  }
}

TEST_F(PhysicsTest, SweptBallsAt40MetresASecondDoNotPassAThinWall) {
  Physics::SetGravity({0, 0, 0});
  // At 40 m/s a ball moves 0.4 m in a 0.01 s substep, but it overlaps this wall over only 0.1 +
  // 0.22 = 0.32 m of travel. Checking end positions alone could miss the wall, hence the
  // Continuous mode below.
  Box("Wall", {0, 0, 0}, {4, 4, 0.1f});
  std::vector<Rigidbody*> balls;
  // Lanes are 0.3 m apart and balls 0.22 m wide, so the balls do not touch each other.
  for (int i = 0; i < 10; ++i) {
    // Different start phases put the wall at every point of a substep's travel.
    Rigidbody* ball =
        Ball("Ball", {-1.5f + 0.3f * static_cast<float>(i), 0, -3 - 0.037f * static_cast<float>(i)}, 0.11f);
    ball->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    ball->GetComponent<Collider>()->SetBounciness(0.5f);
    ball->SetVelocity({0, 0, 40});
    balls.push_back(ball);
  }
  Run(0.5);
  for (Rigidbody* ball : balls) EXPECT_LT(ball->GetTransform().GetPosition().z, 0.0f);
  for (Rigidbody* ball : balls) EXPECT_LT(ball->GetVelocity().z, 0.0f);  // it bounced back
}

TEST_F(PhysicsTest, SettingsComeFromDataAndBadSizesAreReportedWhereTheyAre) {
  Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  SceneObject* object = world.CreateSceneObject("Pebble");
  object->GetTransform().SetPosition({0, 1, 0});
  ReadSettings(*object->AddComponent<SphereCollider>(), R"({"_radius": 0.25, "_bounciness": 0.1})");
  auto* body = object->AddComponent<Rigidbody>();
  // An enum is read by its name and the constraints as a number; 14 is 2 + 4 + 8, which has to
  // equal FreezePosition.
  ReadSettings(*body, R"({"_mass": 2, "_collisionDetection": "Continuous", "_constraints": 14})");
  EXPECT_EQ(body->GetCollisionDetectionMode(), CollisionDetectionMode::Continuous);
  EXPECT_EQ(body->GetConstraints(), FreezePosition);
  body->SetVelocity({0, -3, 0});  // frozen: nothing moves it
  Run(0.5);
  EXPECT_NEAR(object->GetTransform().GetPosition().y, 1.0f, 1e-4f);
  // Once released, the pebble falls 0.75 m and rests at the radius of 0.25 read from the data,
  // which shows that the setting reached the shape.
  body->SetConstraints(FreezeNone);
  Run(1.5);
  EXPECT_NEAR(object->GetTransform().GetPosition().y, 0.25f, 0.02f);

  SceneObject* broken = world.CreateSceneObject("Broken");
  // The capture starts before the settings are read, so it sees the error whether reading or the
  // following frame logs it. The message must carry the object's path.
  LogCapture capture;
  ReadSettings(*broken->AddComponent<BoxCollider>(), R"({"_size": [1, -2, 1]})");
  world.RunFrame(1.0 / 30);
  EXPECT_TRUE(capture.Contains("/Broken", LogLevel::Error));
}

TEST_F(PhysicsTest, ForceModesChangeVelocityOverOneStep) {
  Physics::SetGravity({0, 0, 0});
  struct Case {
    ForceMode mode;
    float expected;  // m/s after one 0.02 s step, for 10 units on 2 kg
  };
  // Force gives 10 / 2 * 0.02 = 0.1 and Acceleration leaves out the mass, 10 * 0.02 = 0.2. Impulse
  // leaves out the time, 10 / 2 = 5, and VelocityChange leaves out both.
  for (Case c : {Case{ForceMode::Force, 0.1f}, Case{ForceMode::Acceleration, 0.2f},
                 Case{ForceMode::Impulse, 5}, Case{ForceMode::VelocityChange, 10}}) {
    Rigidbody* body = Ball("Body", {0, 0, 0});
    body->SetMass(2);
    body->AddForce({10, 0, 0}, c.mode);
    // Steps the simulation directly, so that exactly 0.02 s pass whatever the frame rate would
    // give.
    Physics::Current().Step(0.02f);
    EXPECT_NEAR(body->GetVelocity().x, c.expected, 1e-4f) << EnumToString(c.mode);
    // The next body starts at the same point, so this one has to be gone or the two would collide.
    world.Destroy(&body->GetSceneObject(), true);
  }
  // A substep callback's force acts in that substep only: 10 N in each gives the same 0.1 m/s.
  Rigidbody* body = Ball("Driven", {0, 0, 0});
  body->SetMass(2);
  int calls = 0;
  // The callback captures locals by reference, so it must be removed before they go out of scope.
  // Each of the two substeps adds 10 / 2 * 0.01 = 0.05 m/s.
  int id = Physics::Current().AddSubstepCallback([&](float substep) {
    EXPECT_FLOAT_EQ(substep, 0.01f);
    ++calls;
    body->AddForce({10, 0, 0});
  });
  Physics::Current().Step(0.02f);
  Physics::Current().RemoveSubstepCallback(id);
  EXPECT_EQ(calls, 2);
  EXPECT_NEAR(body->GetVelocity().x, 0.1f, 1e-4f);
}

TEST_F(PhysicsTest, NonFiniteValuesAreRefusedWithAnError) {
  Rigidbody* ball = Ball("Ball", {0, 5, 0});
  world.RunFrame(1.0 / 60);
  LogCapture capture;
  ball->SetVelocity({NAN, 0, 0});
  ball->AddForce({0, INFINITY, 0}, ForceMode::Impulse);
  // One error for each refused call, and the velocity keeps finite values because neither input is
  // applied.
  EXPECT_EQ(capture.Count(LogLevel::Error), 2);
  EXPECT_TRUE(std::isfinite(ball->GetVelocity().x));
  EXPECT_TRUE(std::isfinite(ball->GetVelocity().y));
}

TEST_F(PhysicsTest, CompoundBodiesReportPerChildColliderToTheBodysObjectAndSurviveAThrowingListener) {
  Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  SceneObject* dumbbell = world.CreateSceneObject("Dumbbell");
  dumbbell->GetTransform().SetPosition({0, 2, 0});
  // The children carry colliders but no bodies of their own, so both shapes belong to the parent's
  // body, even though that body is added after them.
  SceneObject* left = world.CreateSceneObject("Left", &dumbbell->GetTransform());
  left->GetTransform().SetLocalPosition({-1, 0, 0});
  left->AddComponent<BoxCollider>();
  SceneObject* right = world.CreateSceneObject("Right", &dumbbell->GetTransform());
  right->GetTransform().SetLocalPosition({1, 0, 0});
  right->AddComponent<SphereCollider>();
  auto* body = dumbbell->AddComponent<Rigidbody>();
  // Throws on the same reports the recorder must still receive. Two child colliders touch the
  // ground, so two throws end up as two logged errors.
  dumbbell->AddComponent<Thrower>();
  auto* recorder = dumbbell->AddComponent<Recorder>();
  EXPECT_EQ(right->GetComponent<Collider>()->GetAttachedRigidbody(), body);
  LogCapture capture;
  Run(2);
  EXPECT_NEAR(dumbbell->GetTransform().GetPosition().y, 0.5f, 0.03f);
  EXPECT_NEAR(left->GetTransform().GetPosition().x, -1.0f, 0.05f);
  ASSERT_EQ(recorder->enters.size(), 2u);
  // The order in which the two children touch down is not fixed, so they are compared as a set.
  std::vector<Collider*> touching{recorder->enters[0].thisCollider, recorder->enters[1].thisCollider};
  EXPECT_THAT(touching, ::testing::UnorderedElementsAre(left->GetComponent<Collider>(),
                                                        right->GetComponent<Collider>()));
  EXPECT_EQ(capture.Count(LogLevel::Error), 2);
  EXPECT_TRUE(capture.Contains("listener broke", LogLevel::Error));
}

TEST_F(PhysicsTest, KinematicBodiesFollowMovePositionAndPushOthers) {
  Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  Rigidbody* ball = Ball("Ball", {0, 0.5f, 0});
  BoxCollider* paddleBox = Box("Paddle", {-2, 0.5f, 0}, {0.5f, 1, 2});
  auto* paddle = paddleBox->AddComponent<Rigidbody>();
  paddle->SetIsKinematic(true);
  for (int i = 0; i < 90; ++i) {
    // The target moves at 3 m/s from x -2. The last call is made at 89/60 s and asks for about
    // 2.45, which the check below allows for.
    paddle->MovePosition({-2 + 3 * static_cast<float>(world.Time().time), 0.5f, 0});
    world.RunFrame(1.0 / 60);
  }
  EXPECT_NEAR(paddle->GetTransform().GetPosition().x, 2.4f, 0.1f);
  // The paddle's front is 0.25 ahead of its centre and the ball's radius is 0.5, so a pushed ball
  // ends near x 3.15 or further.
  EXPECT_GT(ball->GetTransform().GetPosition().x, 2.5f);
  EXPECT_NEAR(paddle->GetTransform().GetPosition().y, 0.5f, 1e-4f);  // not pushed back, not fallen
  // Moved by its transform, it is where queries look at once.
  paddle->GetTransform().SetPosition({10, 0.5f, 0});
  RaycastHit hit;
  // No frame runs between the move and this ray. The paddle's top is at y 1, so the hit is 4 m
  // below the ray's start.
  ASSERT_TRUE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, hit, 10));
  EXPECT_EQ(hit.rigidbody, paddle);
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
}

TEST_F(PhysicsTest, JointsHoldSwingAndBreak) {
  // A fixed joint to the world holds its body in place.
  auto* heldBox = Box("Held", {0, 3, 0}, {0.5f, 0.5f, 0.5f});
  heldBox->AddComponent<Rigidbody>();
  heldBox->AddComponent<FixedJoint>();
  // A joint with locked linear and free angular axes is a pendulum about its anchor.
  auto* bobBox = Box("Bob", {5, 3, 0}, {0.2f, 0.2f, 0.2f});
  auto* bob = bobBox->AddComponent<Rigidbody>();
  auto* pivot = bobBox->AddComponent<ConfigurableJoint>();
  // The anchor is local: one metre to the left of the bob at (5, 3, 0) puts the pivot at (4, 3,
  // 0), and the arm must stay 1 m long.
  pivot->SetAnchor({-1, 0, 0});
  // A joint weaker than its body's weight breaks and goes away.
  auto* weakBox = Box("Weak", {-5, 3, 0}, {0.5f, 0.5f, 0.5f});
  weakBox->AddComponent<Rigidbody>();
  weakBox->AddComponent<FixedJoint>()->SetBreakForce(5);
  Run(0.6);
  EXPECT_NEAR(heldBox->GetTransform().GetPosition().y, 3.0f, 0.01f);
  Vector3 arm = bob->GetTransform().GetPosition() - Vector3(4, 3, 0);
  EXPECT_NEAR(glm::length(arm), 1.0f, 0.03f);
  EXPECT_LT(arm.y, -0.5f);
  // Breaking removes the joint component itself, and the freed box then falls about 1.8 m in 0.6
  // s.
  EXPECT_EQ(weakBox->GetComponent<Joint>(), nullptr);
  EXPECT_LT(weakBox->GetTransform().GetPosition().y, 2.0f);
  // A body made anew (new mass) keeps its joint.
  bob->SetMass(3);
  // Swings on with the new mass; if the joint had been lost with the old body, the arm would grow
  // longer than 1 m.
  Run(0.5);
  EXPECT_NEAR(glm::length(bob->GetTransform().GetPosition() - Vector3(4, 3, 0)), 1.0f, 0.03f);
}

TEST_F(PhysicsTest, InterpolatingBodiesShowBetweenStepsAndCodeMovesStillTeleport) {
  for (RigidbodyInterpolation mode : {RigidbodyInterpolation::None, RigidbodyInterpolation::Interpolate}) {
    World fresh;
    SceneObject* object = fresh.CreateSceneObject("Ball");
    object->GetTransform().SetPosition({0, 10, 0});
    object->AddComponent<SphereCollider>();
    auto* ball = object->AddComponent<Rigidbody>();
    ball->SetInterpolation(mode);
    int lagging = 0;
    for (int i = 0; i < 30; ++i) {
      fresh.RunFrame(1.0 / 60);
      // The transform holds the shown pose and the body holds the simulated one. While the ball
      // falls, a pose shown late is higher, so the count tells smoothing from none.
      if (object->GetTransform().GetPosition().y > ball->GetPosition().y + 1e-4f) ++lagging;
    }
    if (mode == RigidbodyInterpolation::None)
      EXPECT_EQ(lagging, 0);
    else
      EXPECT_GT(lagging, 20);
    object->GetTransform().SetPosition({3, 20, 0});
    // The body must take over the new position instead of blending towards it. One frame's fall at
    // about 5 m/s is near 0.1 m, well above the 19.5 limit.
    fresh.RunFrame(1.0 / 60);
    EXPECT_NEAR(ball->GetPosition().x, 3.0f, 1e-4f);
    EXPECT_GT(ball->GetPosition().y, 19.5f);
  }
}

// One ball per lane, each 1 m apart so that they never meet; start phases spread the target over
// a whole substep's travel (0.4 m at 40 m/s).
TEST_F(PhysicsTest, FastBallsFromAHundredOffsetsNeverPassThinTargetsAndBounceAtTheirBounciness) {
  enum Target { Wall, Forearm, ThinTrigger };
  constexpr float kBounciness = 0.8f;
  for (Target target : {Wall, Forearm, ThinTrigger}) {
    World fresh;
    // Gravity is set again for each fresh world, after that world has been made.
    Physics::SetGravity({0, 0, 0});
    if (target != Forearm) {
      SceneObject* plate = fresh.CreateSceneObject("Target");
      plate->GetTransform().SetPosition({50, 0, 0});
      auto* box = plate->AddComponent<BoxCollider>();
      // Centred on x 50 and 110 wide, the plate covers -5 to 105 and so all lanes from 0 to 99.
      box->SetSize({110, 4, target == Wall ? 0.1f : 0.02f});
      box->SetBounciness(kBounciness);
      box->SetIsTrigger(target == ThinTrigger);
    }
    std::vector<Rigidbody*> balls;
    std::vector<Recorder*> recorders;
    for (int i = 0; i < 100; ++i) {
      float lane = static_cast<float>(i);
      if (target == Forearm) {
        // Each ball gets its own arm, 0.3 m long across the lane, so a sideways offset of at most
        // 0.04 m still hits it.
        SceneObject* arm = fresh.CreateSceneObject("Target");
        arm->GetTransform().SetPosition({lane, 0, 0});
        auto* capsule = arm->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.04f);
        capsule->SetHeight(0.3f);
        capsule->SetDirection(0);
        capsule->SetBounciness(kBounciness);
      }
      SceneObject* object = fresh.CreateSceneObject("Ball");
      // The start moves back by 0.004 m per ball, up to 0.396 m for the last, just under one
      // substep's travel. The remainder of i by 5 shifts it sideways from -0.04 to 0.04.
      object->GetTransform().SetPosition(
          {lane + 0.02f * static_cast<float>(i % 5 - 2), 0, -2 - 0.004f * static_cast<float>(i)});
      auto* sphere = object->AddComponent<SphereCollider>();
      sphere->SetRadius(0.25f);
      sphere->SetBounciness(kBounciness);
      auto* ball = object->AddComponent<Rigidbody>();
      ball->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
      ball->SetVelocity({0, 0, 40});
      balls.push_back(ball);
      recorders.push_back(object->AddComponent<Recorder>());
    }
    // Starts behind the rearmost ball, at about -2.4, so that the first frame already sets a real
    // value.
    std::vector<float> farthest(balls.size(), -10);
    for (int frame = 0; frame < 15; ++frame) {
      fresh.RunFrame(1.0 / 60);
      for (size_t i = 0; i < balls.size(); ++i)
        farthest[i] = std::max(farthest[i], balls[i]->GetTransform().GetPosition().z);
    }
    for (size_t i = 0; i < balls.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "target " << target << ", ball " << i);
      if (target == ThinTrigger) {
        // The trigger is 0.02 m thick and does not stop the ball, yet crossing it must give one
        // enter and one exit, neither missed nor repeated.
        EXPECT_EQ(recorders[i]->events,
                  (std::vector<std::string>{"TriggerEnter:Target", "TriggerExit:Target"}));
        continue;
      }
      // The furthest point over all frames is checked because a ball that passed through and came
      // back would look right at the end.
      EXPECT_LT(farthest[i], 0.0f);
      // 0.8 of 40 is 32 m/s, allowed to be off by 3.2. For the arm only the direction is checked.
      if (target == Wall) EXPECT_NEAR(-balls[i]->GetVelocity().z, kBounciness * 40, kBounciness * 40 * 0.1f);
      EXPECT_LT(balls[i]->GetVelocity().z, 0.0f);
    }
  }
}

TEST_F(PhysicsTest, ABallAtRestStaysAtRest) {
  Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  std::vector<Rigidbody*> balls;
  for (CollisionDetectionMode mode : {CollisionDetectionMode::Discrete, CollisionDetectionMode::Continuous}) {
    // Each ball is created just touching the ground, at a height equal to its radius. The count of
    // balls so far gives x 0 and then 2.
    Rigidbody* ball = Ball("Ball", {static_cast<float>(balls.size()) * 2, 0.25f, 0}, 0.25f);
    ball->SetCollisionDetectionMode(mode);
    // High bounciness must not turn gravity's small push in each step into a visible hop.
    ball->GetComponent<Collider>()->SetBounciness(0.8f);
    balls.push_back(ball);
  }
  Run(3);
  for (Rigidbody* ball : balls) {
    // The subtracted point uses the ball's own x, so this measures drift in y and z; x is checked
    // separately below.
    EXPECT_NEAR(glm::length(ball->GetTransform().GetPosition() -
                            Vector3(ball->GetTransform().GetPosition().x, 0.25f, 0)),
                0, 2e-3f);
    EXPECT_NEAR(ball->GetTransform().GetPosition().x, static_cast<float>(ball == balls[1]) * 2, 1e-3f);
    EXPECT_LT(glm::length(ball->GetVelocity()), 1e-3f);
  }
}

TEST_F(PhysicsTest, AHitOnARestingBodyReportsTheImpactSpeedOnBothSides) {
  // The block is tried as a body that the hit can move and as one that it cannot, and the reported
  // speeds must be the same.
  for (bool kinematic : {false, true}) {
    World fresh;
    Physics::SetGravity({0, 0, 0});
    SceneObject* block = fresh.CreateSceneObject("Block");
    block->AddComponent<BoxCollider>();
    block->AddComponent<Rigidbody>()->SetIsKinematic(kinematic);
    auto* blockRecorder = block->AddComponent<Recorder>();
    SceneObject* object = fresh.CreateSceneObject("Ball");
    object->GetTransform().SetPosition({0, 0, -2});
    object->AddComponent<SphereCollider>()->SetRadius(0.25f);
    auto* ball = object->AddComponent<Rigidbody>();
    ball->SetVelocity({0, 0, 10});
    auto* ballRecorder = object->AddComponent<Recorder>();
    for (int i = 0; i < 30; ++i) fresh.RunFrame(1.0 / 60);
    SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
    // Asserts and does not merely expect, because the first entry of each list is read next.
    ASSERT_EQ(ballRecorder->enters.size(), 1u);
    ASSERT_EQ(blockRecorder->enters.size(), 1u);
    // Other minus own: the ball sees the block come at it, the block sees the ball.
    EXPECT_NEAR(ballRecorder->enters[0].relativeVelocity.z, -10, 0.05f);
    EXPECT_NEAR(blockRecorder->enters[0].relativeVelocity.z, 10, 0.05f);
    // The full length is 10 as well, so there is no sideways part in the reported velocity.
    EXPECT_NEAR(glm::length(ballRecorder->enters[0].relativeVelocity), 10, 0.05f);
  }
}

TEST_F(PhysicsTest, EverySweepReportsWhatItStartsInsideAndCastingAllocatesNothing) {
  BoxCollider* inside = Box("Inside", {0, 0, 0}, {2, 2, 2});
  BoxCollider* beyond = Box("Beyond", {0, 0, 6}, {1, 1, 1});
  RaycastHit hits[4];
  Collider* found[4];
  // Runs every kind of query once and adds up the hit counts, so the same work can be repeated
  // under the allocation counter and its result compared.
  auto castAll = [&] {
    int total = Physics::SphereCastNonAlloc({0, 0, 0}, 0.2f, {0, 0, 1}, hits, 10);
    total += Physics::CapsuleCastNonAlloc({0, -0.3f, 0}, {0, 0.3f, 0}, 0.2f, {0, 0, 1}, hits, 10);
    total += Physics::BoxCastNonAlloc({0, 0, 0}, Vector3(0.2f), {0, 0, 1}, hits, math::Identity(), 10);
    total += Physics::RaycastNonAlloc({0, 0, -5}, {0, 0, 1}, hits, 20);
    total += Physics::Raycast({0, 0, -5}, {0, 0, 1}, hits[0], 20) ? 1 : 0;
    total += Physics::OverlapSphereNonAlloc({0, 0, 0}, 0.5f, found);
    total += Physics::OverlapBoxNonAlloc({0, 0, 3}, {0.1f, 0.1f, 3}, found);
    total += Physics::OverlapCapsuleNonAlloc({0, 0, 0}, {0, 0, 6}, 0.1f, found);
    return total;
  };
  struct Case {
    const char* name;
    std::function<int()> cast;
  };
  for (const Case& c :
       {Case{"sphere", [&] { return Physics::SphereCastNonAlloc({0, 0, 0}, 0.2f, {0, 0, 1}, hits, 10); }},
        Case{"capsule",
             [&] {
               return Physics::CapsuleCastNonAlloc({0, -0.3f, 0}, {0, 0.3f, 0}, 0.2f, {0, 0, 1}, hits, 10);
             }},
        Case{"box", [&] {
               return Physics::BoxCastNonAlloc({0, 0, 0}, Vector3(0.2f), {0, 0, 1}, hits, math::Identity(),
                                               10);
             }}}) {
    ASSERT_EQ(c.cast(), 2) << c.name;
    EXPECT_EQ(hits[0].collider, inside) << c.name;
    EXPECT_EQ(hits[0].distance, 0.0f) << c.name;
    EXPECT_EQ(hits[1].collider, beyond) << c.name;
    // Beyond's face is at 5.5 and each shape reaches 0.2 ahead of its centre, which leaves 5.3.
    EXPECT_NEAR(hits[1].distance, 5.3f, 0.02f) << c.name;
  }
  int expected = castAll();  // the first casts may grow the shared buffer
  int total = 0, allocations = 0;
  {
    // The counter lives around castAll alone. The checks wait until after this block, since the
    // test library may allocate for its own use.
    test_support::CountAllocations counter;
    total = castAll();
    allocations = counter.Count();
  }
  EXPECT_EQ(total, expected);
  // The three sweeps and the ray give 2 each and the single ray 1. The small sphere touches Inside
  // alone, while the long box and the capsule reach both, which makes 14.
  EXPECT_EQ(total, 2 + 2 + 2 + 2 + 1 + 1 + 2 + 2);
  EXPECT_EQ(allocations, 0);
}

// Destroys what its report names: the other body, its own collider, or a joint.
class Destroyer final : public Component, public IContactListener {
 public:
  enum What { OtherBody, OwnCollider, Joint, OtherObject } what = OtherBody;
  int reports = 0;
  void OnCollisionEnter(const Collision& c) override {
    ++reports;
    switch (what) {
      case OtherBody:
        // A collider without a body reports a null rigidbody, so there may be nothing to destroy.
        if (c.rigidbody) GetWorld().Destroy(c.rigidbody, true);
        break;
      case OwnCollider:
        GetWorld().Destroy(c.thisCollider, true);
        break;
      case Joint:
        // The enumerator Joint hides the class of the same name in here, hence the qualified name.
        // The touching object may have no joint, and then nothing happens.
        if (auto* joint = c.collider->GetSceneObject().GetComponent<engine::Joint>())
          GetWorld().Destroy(joint, true);
        break;
      case OtherObject:
        GetWorld().Destroy(&c.collider->GetSceneObject(), true);
        break;
    }
  }
};

TEST_F(PhysicsTest, DestroyingBodiesCollidersAndJointsFromAContactReportIsSafe) {
  for (Destroyer::What what :
       {Destroyer::OtherBody, Destroyer::OwnCollider, Destroyer::Joint, Destroyer::OtherObject}) {
    World fresh;
    SceneObject* ground = fresh.CreateSceneObject("Ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    // The destroyer sits on the ground, so OwnCollider takes away the floor itself while its
    // contacts are being reported.
    auto* destroyer = ground->AddComponent<Destroyer>();
    destroyer->what = what;
    SceneObject* object = fresh.CreateSceneObject("Hung");
    object->GetTransform().SetPosition({0, 1, 0});
    object->AddComponent<SphereCollider>();
    object->AddComponent<Rigidbody>();
    object->AddComponent<Recorder>();
    SceneObject* other = fresh.CreateSceneObject("Falling");
    other->GetTransform().SetPosition({0, 0.8f, 3});
    other->AddComponent<BoxCollider>();
    other->AddComponent<Rigidbody>();
    auto* joint = other->AddComponent<ConfigurableJoint>();
    // The joint belongs to Falling and connects to Hung, so destroying either body also removes an
    // end of a live joint.
    joint->SetConnectedBody(object->GetComponent<Rigidbody>());
    joint->angularXMotion = joint->angularYMotion = joint->angularZMotion = JointMotion::Free;
    LogCapture capture;
    for (int i = 0; i < 120; ++i) fresh.RunFrame(1.0 / 60);
    SCOPED_TRACE(testing::Message() << "case " << what);
    // How many reports arrive depends on what was destroyed, so one is enough to prove that the
    // case took place.
    EXPECT_GE(destroyer->reports, 1);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    Physics::Current().Step(0.02f);  // the world goes on
  }
}

TEST_F(PhysicsTest, ANonFinitePoseIsRefusedAndTheWorldGoesOn) {
  Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  Rigidbody* ball = Ball("Ball", {0, 2, 0});
  BoxCollider* post = Box("Post", {3, 0.5f, 0}, {1, 1, 1});
  // Lets the bodies take part in some steps first, so that the refusals have a good earlier pose
  // to fall back on.
  Run(0.2);
  LogCapture capture;
  // One bad component spoils the whole pose: the valid y of 1 is not taken either. Together with
  // the four calls that follow, this makes the five errors expected below.
  ball->GetTransform().SetPosition({NAN, 1, 0});
  post->GetTransform().SetRotation(Quaternion(NAN, 0, 0, 0));
  ball->AddForceAtPosition({0, INFINITY, 0}, {0, 0, 0});
  ball->AddTorque({NAN, 0, 0});
  ball->MovePosition({0, NAN, 0});
  Run(2);
  EXPECT_GE(capture.Count(LogLevel::Error), 5);
  EXPECT_TRUE(capture.Contains("/Ball: refused a non-finite pose", LogLevel::Error));
  EXPECT_NEAR(ball->GetTransform().GetPosition().y, 0.5f, 0.03f);
  EXPECT_NEAR(ball->GetTransform().GetPosition().x, 0.0f, 1e-3f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit, 10));
  EXPECT_EQ(hit.collider, post);
  // The post's top is still level at y 1, 4 m under the ray's start, so neither its place nor its
  // rotation was lost.
  EXPECT_NEAR(hit.distance, 4, 1e-3f);
}

TEST_F(PhysicsTest, TheSameSceneRunTwiceGivesTheSamePoseHash) {
  auto run = [](float push) {
    World fresh;
    SceneObject* ground = fresh.CreateSceneObject("Ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    for (int i = 0; i < 12; ++i) {
      SceneObject* crate = fresh.CreateSceneObject("Crate");
      // Three columns of four layers. Unit crates only 0.3 m apart overlap within a layer, so the
      // solver has to push them apart, which would show up any dependence on order or leftover
      // state.
      crate->GetTransform().SetPosition(
          {0.3f * static_cast<float>(i % 3), 0.5f + 1.1f * static_cast<float>(i / 3), 0});
      crate->AddComponent<BoxCollider>();
      crate->AddComponent<Rigidbody>();
    }
    SceneObject* object = fresh.CreateSceneObject("Ball");
    object->GetTransform().SetPosition({0, 2, -5});
    object->AddComponent<SphereCollider>()->SetRadius(0.25f);
    auto* ball = object->AddComponent<Rigidbody>();
    ball->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    ball->SetVelocity({0, 0, push});
    for (int i = 0; i < 120; ++i) fresh.RunFrame(1.0 / 60);
    // This must read the fresh world: the fixture's own world is empty, and its hash would not
    // change with the push.
    return Physics::Current().PoseHash();
  };
  uint64_t first = run(30);
  EXPECT_EQ(run(30), first);
  // A slightly different push has to change the hash, or the equality above would prove nothing.
  EXPECT_NE(run(31), first);
}

}  // namespace
}  // namespace engine
