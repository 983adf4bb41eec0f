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
      for (const auto& c : rig.GetMuscle(i)->GetColliders())
        lowest = std::min(lowest, c->GetBounds().Min().y);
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

}  // namespace
}  // namespace engine
