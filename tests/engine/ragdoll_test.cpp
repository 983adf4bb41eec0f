#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/animation/animation_mixer.h"
#include "engine/animation/ragdoll_rig.h"
#include "engine/assets/assets.h"
#include "engine/assets/data_folder.h"
#include "engine/assets/scenes.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/register.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Unpins the rig as soon as the ball touches any of its bodies (what the puppet does on a hit).
class UnpinOnHit final : public Component, public IContactListener {
 public:
  Ref<RagdollRig> rig;
  void OnCollisionEnter(const Collision& c) override {
    if (c.rigidbody && c.rigidbody->GetSceneObject().GetName() == "Ball" && rig) {
      rig->SetPinWeight(0);
      rig->SetMuscleWeight(0);
      rig->SetMappingWeight(1);
    }
  }
};

// The lowest point of a collider's own shape (bounds carry the simulation's margin).
float LowestPoint(const Collider& c) {
  const Transform& t = c.GetTransform();
  Vector3 centre = t.TransformPoint(c.GetCenter());
  if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) return centre.y - sphere->GetRadius();
  if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
    Vector3 axis(0);
    axis[capsule->GetDirection()] = capsule->GetHeight() / 2 - capsule->GetRadius();
    Vector3 end = t.TransformDirection(axis);
    return centre.y - std::abs(end.y) - capsule->GetRadius();
  }
  auto* box = dynamic_cast<const BoxCollider*>(&c);
  float lowest = 1e9f;
  for (int corner = 0; corner < 8; ++corner) {
    Vector3 half = box->GetSize() * 0.5f;
    Vector3 local(corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                  corner & 4 ? half.z : -half.z);
    lowest = std::min(lowest, (centre + t.TransformDirection(local)).y);
  }
  return lowest;
}

struct RagdollTest : ::testing::Test {
  RagdollTest() {
    RegisterEngineTypes();
    world.Get<DataFolder>().SetRoot(std::filesystem::path(std::getenv("TUMBLESHOT_SOURCE_DIR")) / "data");
    SceneObject* ground = world.CreateSceneObject("Ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
  }
  RagdollRig* Target(Vector3 at) {
    SceneObject* target = InstantiateTemplate(world, "templates/target");
    target->GetTransform().SetPosition(at);
    auto* mixer = target->GetTransform().Find("Body")->GetSceneObject().GetComponent<AnimationMixer>();
    mixer->Play(world.Get<Assets>().Load<AnimationClip>("animations/target_idle"), 0);
    return target->GetTransform().Find("Ragdoll")->GetSceneObject().GetComponent<RagdollRig>();
  }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) world.RunFrame(1.0 / 60);
  }
  static float WorstGap(RagdollRig& rig) {
    float worst = 0;
    for (int i = 0; i < rig.GetMuscleCount(); ++i) worst = std::max(worst, rig.GetJointGap(i));
    return worst;
  }
  static float Lowest(RagdollRig& rig) {
    float lowest = 1e9f;
    for (int i = 0; i < rig.GetMuscleCount(); ++i)
      for (const auto& c : rig.GetMuscle(i)->GetColliders()) lowest = std::min(lowest, LowestPoint(*c));
    return lowest;
  }
  World world;
};

TEST_F(RagdollTest, TargetStandsForAMinuteWithoutDriftOrJitter) {
  RagdollRig* rig = Target({0, 0, 0});
  ASSERT_EQ(rig->GetMuscleCount(), 13);
  Run(2);
  Transform& head = rig->FindMuscle("Head")->GetTransform();
  Transform& hips = rig->GetHipsMuscle()->GetTransform();
  Vector3 start = hips.GetPosition();
  float worstStep = 0;
  Vector3 last = head.GetPosition();
  for (int frame = 0; frame < 60 * 60; ++frame) {
    world.RunFrame(1.0 / 60);
    // Breathing moves the head a little each frame; jitter would be far more.
    worstStep = std::max(worstStep, glm::length(head.GetPosition() - last));
    last = head.GetPosition();
  }
  EXPECT_LT(glm::length(hips.GetPosition() - start), 0.02f);
  EXPECT_GT(hips.GetPosition().y, 0.85f);
  EXPECT_LT(worstStep, 0.003f);
  EXPECT_LT(WorstGap(*rig), 0.01f);
}

Rigidbody* Throw(World& world, Vector3 from, Vector3 velocity) {
  SceneObject* ball = world.CreateSceneObject("Ball");
  ball->GetTransform().SetPosition(from);
  ball->AddComponent<SphereCollider>()->SetRadius(0.15f);
  auto* body = ball->AddComponent<Rigidbody>();
  body->SetMass(5);
  body->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
  body->SetVelocity(velocity);
  return body;
}

struct Hit {
  const char* part;
  float height;  // metres above the ground
  float speed;   // m/s
  float side;    // -1 from the left, 1 from the right
};

TEST_F(RagdollTest, HitsFellTheDollWithoutOpeningJointsOrSinkingAndItComesToRest) {
  const Hit hits[] = {{"head", 1.62f, 40, -1}, {"head", 1.62f, 25, 1}, {"chest", 1.2f, 10, -1},
                      {"chest", 1.2f, 40, 1},  {"legs", 0.5f, 20, -1}, {"legs", 0.5f, 30, 1}};
  for (const Hit& hit : hits) {
    SCOPED_TRACE(std::string(hit.part) + " at " + std::to_string(hit.speed) + " m/s from " +
                 (hit.side < 0 ? "the left" : "the right"));
    World hitWorld;
    SceneObject* ground = hitWorld.CreateSceneObject("Ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    hitWorld.Get<DataFolder>().SetRoot(std::filesystem::path(std::getenv("TUMBLESHOT_SOURCE_DIR")) / "data");
    SceneObject* target = InstantiateTemplate(hitWorld, "templates/target");
    auto* rig = target->GetTransform().Find("Ragdoll")->GetSceneObject().GetComponent<RagdollRig>();
    for (int i = 0; i < rig->GetMuscleCount(); ++i)
      rig->GetMuscle(i)->GetSceneObject().AddComponent<UnpinOnHit>()->rig = rig;
    for (int i = 0; i < 30; ++i) hitWorld.RunFrame(1.0 / 60);
    Throw(hitWorld, {2.5f * hit.side, hit.height, 0}, {-hit.speed * hit.side, 0, 0});
    float worstGap = 0, lowest = 1e9f;
    bool rested = false;
    for (int frame = 0; frame < 60 * 10 && !rested; ++frame) {
      hitWorld.RunFrame(1.0 / 60);
      worstGap = std::max(worstGap, WorstGap(*rig));
      lowest = std::min(lowest, Lowest(*rig));
      rested = frame > 60;
      for (int i = 0; i < rig->GetMuscleCount(); ++i)
        rested = rested && rig->GetMuscle(i)->GetRigidbody()->IsSleeping();
    }
    EXPECT_LT(worstGap, 0.03f);
    EXPECT_GT(lowest, -0.03f);
    EXPECT_TRUE(rested);
    EXPECT_LT(rig->GetHipsMuscle()->GetTransform().GetPosition().y, 0.5f) << "the doll fell";
  }
}

}  // namespace
}  // namespace engine
