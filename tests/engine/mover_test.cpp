/*
 * Walks a capsule character through small scenes of boxes and checks how it climbs, slides, rides,
 * pushes and changes size. The fixture adds a hook to the physics step that turns `walk` into the
 * mover's velocity, adds gravity and calls Move. A test places its blocks, sets `walk`, advances
 * time with Run and then looks at the position the mover reports. `walk` stays in force until it
 * is set again, across changes of position too.
 */
#include <gtest/gtest.h>

#include "engine/physics/character_mover.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/register.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Sits on the character and notes by name what it runs into, so a test can check that a contact
// was reported and not just that the character stopped.
class Touches final : public Component, public IContactListener {
 public:
  std::vector<std::string> entered;
  void OnCollisionEnter(const Collision& c) override {
    entered.push_back(c.collider->GetSceneObject().GetName());
  }
};

// A floor and a 1.8 m capsule; each physics step walks it at `walk` (m/s) under gravity, as the
// character body does.
struct MoverTest : ::testing::Test {
  MoverTest() {
    RegisterEngineTypes();
    // The floor's top lies at y = 0. The capsule is centred on the object, so 0.9 m, half its
    // height, puts the feet on the floor.
    Block("Floor", {0, -0.5f, 0}, {60, 1, 60});
    SceneObject* character = world.CreateSceneObject("Character");
    character->GetTransform().SetPosition({0, 0.9f, 0});
    auto* capsule = character->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    mover = character->AddComponent<CharacterMover>();
    touches = character->AddComponent<Touches>();
    world.AddSystem(FramePhase::AfterStep, [this] {
      // The vertical speed is carried over from the last step, so falls and launches build on it,
      // while x and z are replaced by `walk`.
      Vector3 v = mover->velocity;
      v.x = walk.x;
      v.z = walk.z;
      // Grounded here is the outcome of the previous move. In the air each step takes off 9.81 ×
      // 0.02, about 0.2 m/s.
      v.y = mover->IsGrounded() ? 0.0f : v.y - 9.81f * 0.02f;
      mover->velocity = v;
      mover->Move(0.02f);
    });
  }
  BoxCollider* Block(const char* name, Vector3 at, Vector3 size, Vector3 euler = Vector3(0)) {
    SceneObject* object = world.CreateSceneObject(name);
    object->GetTransform().SetPosition(at);
    object->GetTransform().SetRotation(math::Euler(euler));
    auto* box = object->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
  }
  void Run(double seconds) {
    // Rounded, since a product that lands just under a whole number would lose a frame if it were
    // cut off.
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) world.RunFrame(1.0 / 60);
  }
  Vector3 Position() const { return mover->GetPosition(); }

  World world;
  CharacterMover* mover;
  Touches* touches;
  Vector3 walk{0};
};

TEST_F(MoverTest, ClimbsAStepButNotAWallTallerThanItsStepOffset) {
  // The step's top is at 0.25 m, so the centre on it is at 0.9 + 0.25 = 1.15. The ledge is 1.5 m
  // high with its face at z = 6.
  Block("Step", {0, 0.125f, 3}, {4, 0.25f, 2});
  Block("Ledge", {0, 0.75f, 7}, {4, 1.5f, 2});
  Run(0.5);
  EXPECT_TRUE(mover->IsGrounded());
  walk = {0, 0, 2};
  Run(2);
  EXPECT_NEAR(Position().y, 1.15f, 0.05f) << "on the step";
  Run(3);
  EXPECT_LT(Position().z, 6.0f) << "stopped by the ledge";
  // The face at 6 less the 0.3 m radius leaves the centre near 5.7.
  EXPECT_GT(Position().z, 5.4f);
  EXPECT_NE(std::find(touches->entered.begin(), touches->entered.end(), "Ledge"), touches->entered.end());
}

TEST_F(MoverTest, WalksUpAGentleSlopeAndIsStoppedByASteepOne) {
  Block("Gentle", {-6, 0, 4}, {3, 0.2f, 6}, {-20, 0, 0});
  Block("Steep", {6, 0, 4}, {3, 0.2f, 8}, {-60, 0, 0});
  mover->SetPosition({-6, 0.9f, 0});
  walk = {0, 0, 2};
  Run(3.5);
  EXPECT_GT(Position().y, 1.5f) << "up the gentle slope";
  // `walk` is still 2 m/s forward, so the character sets off at the steep slope at once.
  mover->SetPosition({6, 0.9f, 0});
  Run(3);
  EXPECT_LT(Position().y, 1.3f) << "held at the foot of the steep one";
}

TEST_F(MoverTest, SlidesAlongAWallItWalksIntoAtAnAngle) {
  Block("Wall", {0, 1, 2}, {20, 2, 0.4f});
  walk = {1, 0, 1};
  Run(3);
  // The wall's face is at 1.8, so the centre stops near 1.5.
  EXPECT_LT(Position().z, 1.6f);
  EXPECT_GT(Position().x, 2.0f) << "kept the sideways part of its speed";
}

TEST_F(MoverTest, RidesAMovingPlatformAndIsLaunchedOffIt) {
  BoxCollider* platform = Block("Platform", {0, 0.1f, 10}, {3, 0.2f, 3});
  auto* body = platform->GetSceneObject().AddComponent<Rigidbody>();
  body->SetIsKinematic(true);
  mover->impartPlatformMovement = true;
  // The platform's top is at 0.2, which puts a standing centre at 1.1. The character drops the
  // rest during the short run after this.
  mover->SetPosition({0, 1.25f, 10}, true);
  Run(0.2);
  for (int i = 0; i < 120; ++i) {
    // Moves 2 cm a frame, or 1.2 m/s. `walk` is zero, so any sideways travel of the character
    // comes from the platform.
    platform->GetTransform().SetPosition({i * 0.02f, 0.1f, 10});
    world.RunFrame(1.0 / 60);
  }
  EXPECT_NEAR(Position().x, platform->GetTransform().GetPosition().x, 0.1f);
  mover->LaunchCharacter({0, 6, 0}, true, false);
  Run(0.3);
  EXPECT_GT(Position().y, 1.6f);
  EXPECT_FALSE(mover->IsGrounded());
}

TEST_F(MoverTest, PushesBodiesWhenAskedWalksThroughIgnoredCollidersAndTakesForces) {
  BoxCollider* crate = Block("Crate", {0, 0.3f, 2}, {0.6f, 0.6f, 0.6f});
  auto* body = crate->GetSceneObject().AddComponent<Rigidbody>();
  body->SetMass(10);
  BoxCollider* ghost = Block("Ghost", {3, 1, 0}, {0.2f, 2, 4});
  mover->enablePhysicsInteraction = true;
  mover->IgnoreCollision(*ghost);
  walk = {0, 0, 1.5f};
  Run(3);
  EXPECT_GT(crate->GetTransform().GetPosition().z, 3.0f) << "the crate was pushed ahead";

  walk = {1.5f, 0, 0};
  // Starts at z = -2, level with the wall's end, so the capsule would still meet it at x = 2.9 if
  // it were not ignored.
  mover->SetPosition({0, 0.9f, -2});
  Run(3);
  EXPECT_GT(Position().x, 4.0f) << "walked through the ignored wall";

  walk = {0, 0, 0};
  mover->AddForce({0, 0, -400}, ForceMode::Impulse);  // 1 kg: 400 m/s for one step
  Run(0.05);
  EXPECT_LT(Position().z, -4.0f);
}

TEST_F(MoverTest, KeepsItsFeetWhereTheyAreWhenItsCapsuleGrowsOrShrinksMidWalk) {
  // Feet at the object's origin, as a crouch keeps them: the capsule's centre moves with its height.
  auto* capsule = mover->GetCapsule();
  auto resize = [&](float height) {
    // A query between frames, as the abilities make, hands the moved pose to the body first.
    RaycastHit hit;
    Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit);
    capsule->SetHeight(height);
    capsule->SetCenter({0, height / 2, 0});
  };
  resize(1.0f);
  mover->SetPosition({0, 0, 0}, true);
  walk = {0, 0, 2};
  Run(0.5);
  // The object's origin is at the feet, so y must stay 0 whatever the height.
  for (float height : {1.8f, 1.0f, 1.8f}) {
    resize(height);
    Run(0.5);
    EXPECT_NEAR(Position().y, 0.0f, 0.03f) << "after growing or shrinking to " << height;
    EXPECT_TRUE(mover->IsGrounded());
  }
  EXPECT_GT(Position().z, 2.5f) << "walked on all the while";
}

}  // namespace
}  // namespace engine
