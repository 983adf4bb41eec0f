/*
 * Checks the ragdoll rig in simulation without drawing: standing still, being struck, falling,
 * getting up, holding a pose by muscles alone, and changing mode or state. The fixture supplies a
 * world with a floor at y = 0, and Target adds a figure playing its idle clip. Tests let it settle
 * with Run, disturb it with a thrown ball, an impulse or new weights, then measure hip height,
 * joint gaps and the lowest collider point. Two contact listeners stand in for the doll's owner
 * and drop the weights when a body is touched.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/animation/animation_mixer.h"
#include "engine/animation/ragdoll_rig.h"
#include "engine/assets/assets.h"
#include "engine/assets/data_folder.h"
#include "engine/assets/scenes.h"
#include "engine/base/delegate.h"
#include "engine/base/serde.h"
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
  // Assigned after AddComponent returns; contacts arriving while it is empty are ignored.
  Ref<RagdollRig> rig;
  void OnCollisionEnter(const Collision& c) override {
    // The name must match the one Throw gives its ball. The floor has no Rigidbody, so the first
    // test also rules out contacts with it.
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
  // Sizes are read from the collider without applying scale, so the result holds for unscaled
  // bodies.
  if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) return centre.y - sphere->GetRadius();
  if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
    Vector3 axis(0);
    // Half the height less the radius is the distance from the centre to the middle of an end cap:
    // height 0.4 and radius 0.1 give 0.1.
    axis[capsule->GetDirection()] = capsule->GetHeight() / 2 - capsule->GetRadius();
    Vector3 end = t.TransformDirection(axis);
    // Either end may be the lower one depending on how the limb is turned, hence the absolute
    // value; the cap then reaches one radius further down.
    return centre.y - std::abs(end.y) - capsule->GetRadius();
  }
  // Whatever is neither sphere nor capsule is taken to be a box, so another collider shape would
  // need its own branch above.
  auto* box = dynamic_cast<const BoxCollider*>(&c);
  float lowest = 1e9f;
  for (int corner = 0; corner < 8; ++corner) {
    Vector3 half = box->GetSize() * 0.5f;
    // The three bits of the counter choose the sign on each axis: corner 5 is binary 101, giving
    // +x, -y, +z.
    Vector3 local(corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                  corner & 4 ? half.z : -half.z);
    lowest = std::min(lowest, (centre + t.TransformDirection(local)).y);
  }
  return lowest;
}

// Unpins the rig when a body of another rig touches it.
class UnpinOnTouch final : public Component, public IContactListener {
 public:
  Ref<RagdollRig> rig;
  void OnCollisionEnter(const Collision& c) override {
    if (!c.rigidbody || !rig) return;
    auto* muscle = c.rigidbody->GetSceneObject().GetComponent<RagdollMuscle>();
    // Limbs of the same doll touch each other as it moves; only a muscle belonging to a different
    // rig counts.
    if (muscle && muscle->GetRig() != rig.Get()) {
      rig->SetPinWeight(0);
      rig->SetMuscleWeight(0);
      rig->SetMappingWeight(1);
    }
  }
};

struct RagdollTest : ::testing::Test {
  RagdollTest() {
    // Registration comes before any scene object, component or template is created. The world
    // itself already exists by then, being a member.
    RegisterEngineTypes();
    SceneObject* ground = world.CreateSceneObject("Ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
  }
  // Returns the rig of a new figure that the world owns. No frame has run yet, so callers use Run
  // to let it settle before measuring.
  RagdollRig* Target(Vector3 at) {
    SceneObject* target = InstantiateTemplate(world, "templates/target_figure");
    target->GetTransform().SetPosition(at);
    auto* mixer = target->GetTransform().Find("Body")->GetSceneObject().GetComponent<AnimationMixer>();
    mixer->Play(world.Get<Assets>().Load<AnimationClip>("animations/target_idle"), 0);
    return target->GetTransform().Find("Ragdoll")->GetSceneObject().GetComponent<RagdollRig>();
  }
  void Run(double seconds) {
    // Rounding keeps a product that lands just under a whole number from losing a frame; 1.5 s
    // gives 90 frames.
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) world.RunFrame(1.0 / 60);
  }
  static float WorstGap(RagdollRig& rig) {
    float worst = 0;
    // The largest gap over all joints, so a single opened joint is enough to fail a check.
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
  // Two seconds of settling keep the start-up motion out of the drift and jitter figures.
  Run(2);
  Transform& head = rig->FindMuscle("Head")->GetTransform();
  Transform& hips = rig->GetHipsMuscle()->GetTransform();
  Vector3 start = hips.GetPosition();
  float worstStep = 0;
  Vector3 last = head.GetPosition();
  // One minute at 60 frames per second, 3600 frames in all.
  for (int frame = 0; frame < 60 * 60; ++frame) {
    world.RunFrame(1.0 / 60);
    // Breathing moves the head a little each frame; jitter would be far more.
    worstStep = std::max(worstStep, glm::length(head.GetPosition() - last));
    last = head.GetPosition();
  }
  // Drift compares only the first and last hip positions, while jitter is the worst single frame
  // of head motion. The 0.003 m limit equals 0.18 m/s.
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
  // At 40 m/s the ball moves 0.67 m in a frame, over twice its diameter, and could otherwise jump
  // past a limb.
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
                      {"chest", 1.2f, 40, 1},  {"legs", 0.5f, 20, -1}, {"legs", 0.5f, 40, 1}};
  for (const Hit& hit : hits) {
    SCOPED_TRACE(std::string(hit.part) + " at " + std::to_string(hit.speed) + " m/s from " +
                 (hit.side < 0 ? "the left" : "the right"));
    // Each hit gets its own world, so the ball and fallen doll of an earlier case cannot disturb
    // the next. The fixture's world is not used, which is why the floor is built again here.
    World hitWorld;
    SceneObject* ground = hitWorld.CreateSceneObject("Ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    SceneObject* target = InstantiateTemplate(hitWorld, "templates/target_figure");
    auto* rig = target->GetTransform().Find("Ragdoll")->GetSceneObject().GetComponent<RagdollRig>();
    // Every muscle gets a listener because the ball may strike any of them first. Later contacts
    // set the same weights again and change nothing.
    for (int i = 0; i < rig->GetMuscleCount(); ++i)
      rig->GetMuscle(i)->GetSceneObject().AddComponent<UnpinOnHit>()->rig = rig;
    for (int i = 0; i < 30; ++i) hitWorld.RunFrame(1.0 / 60);
    // The sign of side sets both start and direction: side -1 at 40 m/s starts at x = -2.5 and
    // flies towards +x, arriving after about four frames.
    Throw(hitWorld, {2.5f * hit.side, hit.height, 0}, {-hit.speed * hit.side, 0, 0});
    float worstGap = 0, lowest = 1e9f;
    bool rested = false;
    for (int frame = 0; frame < 60 * 10 && !rested; ++frame) {
      hitWorld.RunFrame(1.0 / 60);
      worstGap = std::max(worstGap, WorstGap(*rig));
      lowest = std::min(lowest, Lowest(*rig));
      // The doll is nearly still before the ball arrives, so the first 61 frames never count as
      // rest. At 10 m/s the ball alone needs about 15 frames to get there.
      rested = frame > 60;
      // Asleep, or as good as: a ball resting against a limb keeps their island awake.
      for (int i = 0; i < rig->GetMuscleCount(); ++i) {
        Rigidbody* body = rig->GetMuscle(i)->GetRigidbody();
        rested = rested && (body->IsSleeping() || (glm::length(body->GetVelocity()) < 0.02f &&
                                                   glm::length(body->GetAngularVelocity()) < 0.1f));
      }
    }
    EXPECT_LT(worstGap, 0.03f);
    // A limb struck into the floor may dip in for a substep; none stays there or goes through.
    EXPECT_GT(lowest, -0.05f);
    // The check above covers the lowest point of the whole run; this one measures the final pose
    // and allows far less.
    EXPECT_GT(Lowest(*rig), -0.01f);
    EXPECT_TRUE(rested);
    EXPECT_LT(rig->GetHipsMuscle()->GetTransform().GetPosition().y, 0.5f) << "the doll fell";
  }
}

// The pins do not take a hit's momentum away in the step of the hit, before the doll's owner has
// heard of it; afterwards they stand the doll up again.
TEST_F(RagdollTest, AStruckDollKeepsTheHitsMomentumThenThePinsStandItUp) {
  RagdollRig* rig = Target({0, 0, 0});
  Run(1);
  Rigidbody* ball = Throw(world, {-0.8f, 1.2f, 0}, {10, 0, 0});
  const float before = ball->GetVelocity().x * ball->GetMass();
  // Stops at the first frame in which the ball has slowed to 9 m/s or less, so momentum is
  // compared before the pins have had time to absorb it. A miss runs out the 60 frames and fails
  // below.
  for (int frame = 0; frame < 60 && ball->GetVelocity().x > 9; ++frame) world.RunFrame(1.0 / 60);
  ASSERT_LT(ball->GetVelocity().x, 9) << "the ball missed";
  const float given = before - ball->GetVelocity().x * ball->GetMass();
  float taken = 0;
  for (int i = 0; i < rig->GetMuscleCount(); ++i) {
    Rigidbody* body = rig->GetMuscle(i)->GetRigidbody();
    // Sums the x momentum of all bodies, to set against what the ball lost. If the ball drops from
    // 10 to 4 m/s, it gave 50 - 20 = 30 N s and the doll must hold over 21.
    taken += body->GetVelocity().x * body->GetMass();
  }
  EXPECT_GT(taken, 0.7f * given) << "of " << given << " N s the ball lost";
  // No unpinning listener is attached in this test, so the pins keep their weight and can pull the
  // doll upright.
  Run(3);
  EXPECT_GT(rig->GetHipsMuscle()->GetTransform().GetPosition().y, 0.85f);
  EXPECT_LT(WorstGap(*rig), 0.01f);
}

TEST_F(RagdollTest, MusclesAloneHoldTheAnimatedPose) {
  // Without gravity or pins, and with the doll lifted 1 m off the floor, only the muscles can
  // bring the limbs to the animated pose.
  Physics::SetGravity({0, 0, 0});
  RagdollRig* rig = Target({0, 1, 0});
  // The world takes ownership, so the plain pointer stays usable while the world lives.
  auto* bent = world.Adopt(std::make_unique<AnimationClip>(), &TypeOf<AnimationClip>());
  bent->Set(1, true,
            {{"Hips/Thigh.L/Shin.L", {}, {{0, 70, 0, 0}}},
             {"Hips/Chest/UpperArm.R/Forearm.R", {}, {{0, -80, 0, 0}}},
             {"Hips/Chest/Head", {}, {{0, 20, 30, 0}}}});
  // Target returns only the rig, so the mixer is reached by going up to the figure's root and down
  // to Body.
  auto* mixer = rig->GetSceneObject()
                    .GetTransform()
                    .GetParent()
                    ->Find("Body")
                    ->GetSceneObject()
                    .GetComponent<AnimationMixer>();
  mixer->Play(bent, 0);
  rig->SetPinWeight(0);
  Run(1.5);
  for (const char* bone : {"Shin.L", "Forearm.R", "Head"}) {
    RagdollMuscle* m = rig->FindMuscle(bone);
    RagdollMuscle* parent = rig->GetMuscle(m->GetParentIndex());
    // Rotations are compared relative to the parent muscle. Unpinned, the whole doll may turn or
    // drift, and that must not count as a muscle error.
    Quaternion reached = glm::inverse(parent->GetTransform().GetRotation()) * m->GetTransform().GetRotation();
    Quaternion wanted = glm::inverse(parent->GetTargetRotation()) * m->GetTargetRotation();
    // Proves that the clip really bends each bone; with a target near the rest pose, muscles doing
    // nothing would pass the next check.
    EXPECT_GT(math::Angle(math::Identity(), wanted), 20.0f) << bone;
    EXPECT_LT(math::Angle(reached, wanted), 8.0f) << bone;
  }
  mixer->Stop(0, 0);
}

TEST_F(RagdollTest, OneFallingTargetKnocksOverAnother) {
  RagdollRig* first = Target({0, 0, 0});
  RagdollRig* second = Target({0.9f, 0, 0});
  // The second doll keeps its pins until a muscle of the first touches it, so it can fall only
  // through that contact.
  for (int i = 0; i < second->GetMuscleCount(); ++i)
    second->GetMuscle(i)->GetSceneObject().AddComponent<UnpinOnTouch>()->rig = second;
  Run(0.5);
  first->SetPinWeight(0);
  first->SetMuscleWeight(0);
  first->SetMappingWeight(1);
  // Pushes the first doll along +x, towards the second one 0.9 m away.
  first->FindMuscle("Chest")->GetRigidbody()->AddForce({120, 0, 0}, ForceMode::Impulse);
  Run(4);
  EXPECT_LT(first->GetHipsMuscle()->GetTransform().GetPosition().y, 0.5f);
  EXPECT_LT(second->FindMuscle("Head")->GetTransform().GetPosition().y, 1.0f) << "the second one fell too";
}

TEST_F(RagdollTest, KillFreezeSeverPresetsAndModes) {
  RagdollRig* rig = Target({0, 0, 0});
  Run(0.5);
  auto* preset = world.Adopt(std::make_unique<RagdollPreset>(), &TypeOf<RagdollPreset>());
  preset->pinWeight = 0.5f;
  preset->mappingWeight = 0.25f;
  preset->muscleWeight = 0.75f;
  preset->muscles = {{"Head", 0, 1}};
  rig->ApplyPreset(preset);
  EXPECT_EQ(rig->GetPreset(), preset);
  EXPECT_FLOAT_EQ(rig->GetPinWeight(), 0.5f);
  EXPECT_FLOAT_EQ(rig->GetMappingWeight(), 0.25f);
  // The preset's own entry for the head overrides the general pin weight of 0.5.
  EXPECT_FLOAT_EQ(rig->FindMuscle("Head")->GetPinWeight(), 0);
  // Applying null keeps the current preset, so the weights are put back by hand below for the
  // remaining checks.
  rig->ApplyPreset(nullptr);
  EXPECT_EQ(rig->GetPreset(), preset);
  rig->SetPinWeight(1);
  rig->SetMuscleWeight(1);
  rig->SetMappingWeight(0);
  rig->FindMuscle("Head")->SetPinWeight(1);

  // Kinematic bodies follow their targets; switching back lands with the next step.
  rig->SetMode(RagdollRig::Mode::Kinematic);
  EXPECT_TRUE(rig->GetHipsMuscle()->GetRigidbody()->IsKinematic());
  int switched = 0;
  // Going back to Active is only requested here: the rig reports that it is switching until a step
  // has run, and the callback fires once when it lands.
  rig->SetMode(RagdollRig::Mode::Active, false, Unowned([&] { ++switched; }));
  EXPECT_TRUE(rig->IsSwitchingMode());
  Run(0.1);
  EXPECT_EQ(switched, 1);
  EXPECT_FALSE(rig->IsSwitchingMode());
  EXPECT_FALSE(rig->GetHipsMuscle()->GetRigidbody()->IsKinematic());

  // A severed head leaves the rig: it drops while the rest still stands.
  RagdollMuscle* head = rig->FindMuscle("Head");
  // Severing removes the joint, but the muscle and its body live on and can still be pushed and
  // measured.
  head->Disconnect(RagdollMuscle::DisconnectMode::Sever, false);
  EXPECT_FALSE(head->IsConnected());
  EXPECT_EQ(head->GetJoint(), nullptr);
  head->GetRigidbody()->AddForce({0, 0, 10}, ForceMode::Impulse);  // off the shoulders
  Run(1.5);
  EXPECT_LT(head->GetTransform().GetPosition().y, 0.5f);
  EXPECT_GT(rig->GetHipsMuscle()->GetTransform().GetPosition().y, 0.85f);

  int deaths = 0, freezes = 0;
  rig->OnDeath.AddListener(Unowned([&] { ++deaths; }));
  rig->OnFreeze.AddListener(Unowned([&] { ++freezes; }));
  // Freezing a living doll kills it first: it is Dead at once and death is reported, while the
  // Frozen state comes later, after it has fallen.
  rig->Freeze();
  EXPECT_EQ(rig->GetState(), RagdollRig::State::Dead);
  EXPECT_EQ(deaths, 1);
  Run(8);
  EXPECT_LT(rig->GetHipsMuscle()->GetTransform().GetPosition().y, 0.5f) << "a dead doll falls";
  EXPECT_EQ(rig->GetState(), RagdollRig::State::Frozen);
  EXPECT_EQ(freezes, 1);
  EXPECT_TRUE(rig->GetHipsMuscle()->GetRigidbody()->IsKinematic());
  // Killing a doll that has already died must not report death a second time.
  rig->Kill();
  EXPECT_EQ(deaths, 1);
}

}  // namespace
}  // namespace engine
