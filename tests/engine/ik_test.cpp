/*
 * Puts IK solvers on a figure's skeleton, runs world frames and compares the resulting bone
 * positions, directions and local poses with values worked out by hand. The fixture loads the
 * figure, its helpers bind solvers to bones by path, and Run lets the world solve. Several tests
 * rely on each frame starting from the animated pose: a solver whose weight or kick returns to
 * zero has to leave exactly the pose recorded before. The last test uses its own world and
 * temporary folder to set the solvers up from JSON.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/animation/aim_ik.h"
#include "engine/animation/full_body_ik.h"
#include "engine/animation/limb_ik.h"
#include "engine/animation/look_at_ik.h"
#include "engine/animation/recoil.h"
#include "engine/assets/data_folder.h"
#include "engine/assets/scenes.h"
#include "engine/base/log.h"
#include "engine/register.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "support/source_path.h"

namespace engine {
namespace {

// The shipped target figure, standing at the origin facing +Z, with solvers added in code.
struct IKTest : ::testing::Test {
  // The order matters: the template names component types and is read from the data folder, so
  // types and root have to be set before it is instantiated.
  IKTest() {
    RegisterEngineTypes();
    world.Get<DataFolder>().SetRoot(test_support::SourcePath("data"));
    figure = InstantiateTemplate(world, "templates/target_figure");
    skeleton = figure->GetTransform().Find("Body/Skeleton");
  }
  // The path is relative to the skeleton and has to exist, since the result of Find is
  // dereferenced directly.
  Transform& Bone(const char* path) { return *skeleton->Find(path); }
  template <class T>
  T* Add() {
    // The solvers share the skeleton's object, so one test can stack several of them on the same
    // bones.
    return skeleton->GetSceneObject().AddComponent<T>();
  }
  void Run(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.RunFrame(1.0 / 60);
  }
  // The chest takes 0.3 of the turn and the upper arm, with weight 1, closes what is left. The aim
  // axis is the hand's local -Y because the arm hangs straight down at rest.
  AimIK* ArmAim() {
    auto* aim = Add<AimIK>();
    aim->GetBones() = {{Ref<Transform>(&Bone("Hips/Chest")), 0.3f},
                       {Ref<Transform>(&Bone("Hips/Chest/UpperArm.R")), 1}};
    aim->SetAimTransform(&Bone("Hips/Chest/UpperArm.R/Forearm.R/Hand"));
    aim->SetAxis({0, -1, 0});
    return aim;
  }
  // Binds the bones only; the tests give weight to the effectors they need. The last vector of
  // each limb is the side its middle joint bends to: elbows to -Z, behind the figure, and knees to
  // +Z, in front.
  FullBodyIK* Body() {
    auto* body = Add<FullBodyIK>();
    body->SetBody(&Bone("Hips"));
    auto limb = [&](FullBodyIK::Limb which, const char* upper, const char* lower, const char* end,
                    Vector3 bend) {
      body->GetLimb(which) = {Ref<Transform>(&Bone(upper)), Ref<Transform>(&Bone(lower)),
                              Ref<Transform>(&Bone(end)), bend};
    };
    limb(FullBodyIK::Limb::LeftHand, "Hips/Chest/UpperArm.L", "Hips/Chest/UpperArm.L/Forearm.L",
         "Hips/Chest/UpperArm.L/Forearm.L/Hand", {0, 0, -1});
    limb(FullBodyIK::Limb::RightHand, "Hips/Chest/UpperArm.R", "Hips/Chest/UpperArm.R/Forearm.R",
         "Hips/Chest/UpperArm.R/Forearm.R/Hand", {0, 0, -1});
    limb(FullBodyIK::Limb::LeftFoot, "Hips/Thigh.L", "Hips/Thigh.L/Shin.L", "Hips/Thigh.L/Shin.L/Foot.L",
         {0, 0, 1});
    limb(FullBodyIK::Limb::RightFoot, "Hips/Thigh.R", "Hips/Thigh.R/Shin.R", "Hips/Thigh.R/Shin.R/Foot.R",
         {0, 0, 1});
    return body;
  }
  // Pins each foot to where it is now, so call it while the figure still has the stance to keep,
  // before a frame moves the hips.
  void PlantFeet(FullBodyIK& body) {
    for (auto foot : {FullBodyIK::Limb::LeftFoot, FullBodyIK::Limb::RightFoot}) {
      body.GetEffector(foot).position = body.GetLimb(foot).end->GetPosition();
      body.GetEffector(foot).positionWeight = 1;
    }
  }
  // Every bone's local pose, to see what a solve changed.
  std::vector<std::pair<Vector3, Quaternion>> Pose() {
    std::vector<std::pair<Vector3, Quaternion>> pose;
    // A std::function so that the lambda can call itself. Parents come before their children in a
    // fixed order, which lets two poses be compared entry by entry; the tests compare them
    // exactly, without a tolerance.
    std::function<void(Transform&)> walk = [&](Transform& t) {
      pose.emplace_back(t.GetLocalPosition(), t.GetLocalRotation());
      for (Transform* child : t.GetChildren()) walk(*child);
    };
    walk(*skeleton);
    return pose;
  }
  static float Length(Transform& a, Transform& b) { return glm::length(a.GetPosition() - b.GetPosition()); }

  // Owns the figure and the skeleton that the two pointers below refer to.
  World world;
  SceneObject* figure;
  Transform* skeleton;
};

TEST_F(IKTest, AimConvergesOnTheTargetWithinToleranceAndKeepsToItsClamp) {
  AimIK* aim = ArmAim();
  aim->SetClampWeight(0);
  aim->SetTargetPosition({1.5f, 1.6f, 2});
  Run();
  Transform& hand = Bone("Hips/Chest/UpperArm.R/Forearm.R/Hand");
  EXPECT_LT(math::Angle(aim->GetAimDirection(), aim->GetTargetPosition() - hand.GetPosition()), 0.5f);
  // The w of a rotation is the cosine of half its angle, so a positive w means the chest turned by
  // less than 180 degrees and did not go the long way round.
  EXPECT_GT(Bone("Hips/Chest").GetLocalRotation().w, 0.0f);

  // Level and straight ahead is 90 degrees from the hanging arm; a clamp of 0.75 allows 45.
  aim->SetClampWeight(0.75f);
  // The exact height is not critical: a target more than 45 degrees away from the hanging arm ends
  // on the clamp.
  aim->SetTargetPosition({0.25f, hand.GetPosition().y, 3});
  Run();
  EXPECT_NEAR(math::Angle(aim->GetAimDirection(), {0, -1, 0}), 45, 0.5f);
  // A clamp of 1 allows (1 - 1) * 180 = 0 degrees, so the arm hangs as at rest although the aim
  // has its full weight.
  aim->SetClampWeight(1);
  Run();
  EXPECT_LT(math::Angle(aim->GetAimDirection(), {0, -1, 0}), 0.01f);
}

TEST_F(IKTest, AimPoleTwistsAboutTheAimWithoutMovingIt) {
  AimIK* aim = ArmAim();
  aim->SetClampWeight(0);
  aim->SetTargetPosition({0.25f, 0.5f, 2});
  Run();
  // The direction without a pole, kept as the reference: the twist added next may turn the hand
  // about this line but not move the line.
  Vector3 aimed = aim->GetAimDirection();
  aim->SetPolePosition({3, 1, 0});
  // The hand's local +Z. Raising the arm from down to forward tips this axis roughly upward, about
  // 90 degrees away from the pole at +X, so the last check passes only if the twist really
  // happens.
  aim->SetPoleAxis({0, 0, 1});
  aim->SetPoleWeight(1);
  Run();
  Transform& hand = Bone("Hips/Chest/UpperArm.R/Forearm.R/Hand");
  EXPECT_LT(math::Angle(aim->GetAimDirection(), aimed), 0.5f);
  // The hand's forward axis now leans toward the pole, on the +X side.
  EXPECT_GT(hand.GetForward().x, 0.9f);
}

TEST_F(IKTest, LookAtTurnsBodyHeadAndEyesByTheirWeights) {
  auto* look = Add<LookAtIK>();
  Transform& head = Bone("Hips/Chest/Head");
  Transform& eye = *head.Find("Eye.L");
  look->SetBones({&Bone("Hips/Chest")}, &head, {&eye});
  // No limits at first, so that the weights alone decide the angles.
  look->SetClampWeights(0, 0, 0);
  // Level with the head and as far to the right as ahead, which is 45 degrees off.
  look->SetTargetPosition({2, head.GetPosition().y, 2});
  float full = 45;
  auto angleOf = [](Transform& t) { return math::Angle(t.GetForward(), math::kForward); };

  struct Case {
    float body, head, chest, headTurn;
  };
  // With only the head at 0.5 the chest stays and the head turns 22.5. With only the body at 0.5
  // the chest turns 22.5 and carries the head by the same amount. With body 0.5 and head 1 the
  // head has to finish the turn; -1 marks that it is compared with the real direction to the
  // target, because the chest's turn can shift the head.
  for (Case c : {Case{0, 0.5f, 0, 0.5f * full}, Case{0.5f, 0, 0.5f * full, 0.5f * full},
                 Case{0.5f, 1, 0.5f * full, -1}}) {
    SCOPED_TRACE(testing::Message() << "body " << c.body << " head " << c.head);
    look->SetBodyWeight(c.body);
    look->SetHeadWeight(c.head);
    Run();
    EXPECT_NEAR(angleOf(Bone("Hips/Chest")), c.chest, 0.5f);
    if (c.headTurn >= 0)
      EXPECT_NEAR(angleOf(head), c.headTurn, 0.5f);
    else
      EXPECT_LT(math::Angle(head.GetForward(), look->GetTargetPosition() - head.GetPosition()), 0.5f);
  }
  // Checked after the last case, before the eyes' weight is set to 0 below.
  EXPECT_LT(math::Angle(eye.GetForward(), look->GetTargetPosition() - eye.GetPosition()), 0.5f);
  // A target behind and to the right is 135 degrees off; a head clamp of 0.75 allows 45.
  look->SetBodyWeight(0);
  look->SetEyesWeight(0);
  look->SetClampWeights(0, 0.75f, 0);
  look->SetTargetPosition({2, head.GetPosition().y, -2});
  Run();
  EXPECT_NEAR(angleOf(head), 45, 0.5f);
  EXPECT_NEAR(angleOf(eye), 45, 0.5f) << "an eye of weight 0 turns only with the head";
}

TEST_F(IKTest, LimbReachesAReachableTargetAndNeverStretches) {
  Transform& thigh = Bone("Hips/Thigh.R");
  Transform& shin = Bone("Hips/Thigh.R/Shin.R");
  Transform& foot = Bone("Hips/Thigh.R/Shin.R/Foot.R");
  // Measured before the first solve, as the lengths that each case has to preserve.
  float upper = Length(thigh, shin), lower = Length(shin, foot);
  auto* leg = Add<LimbIK>();
  leg->SetBones(&thigh, &shin, &foot);
  struct Case {
    Vector3 target;
    bool reachable;
  };
  // The first two targets are within the leg's reach. The third is 2 units below the floor,
  // farther from the hip than the leg is long, so the leg has to straighten and stop short.
  for (Case c :
       {Case{{0.1f, 0.3f, 0.3f}, true}, Case{{0.3f, 0.6f, 0.4f}, true}, Case{{0.1f, -2, 0.5f}, false}}) {
    SCOPED_TRACE(testing::Message() << "target " << c.target.x << " " << c.target.y << " " << c.target.z);
    leg->SetTargetPosition(c.target);
    Run();
    EXPECT_NEAR(Length(thigh, shin), upper, 1e-4f);
    EXPECT_NEAR(Length(shin, foot), lower, 1e-4f);
    if (c.reachable) {
      EXPECT_LT(glm::length(foot.GetPosition() - c.target), 1e-3f);
      EXPECT_GT(shin.GetPosition().z, thigh.GetPosition().z) << "the knee bends forward";
    } else {
      // Straight toward the target, as long as the leg is.
      EXPECT_NEAR(Length(thigh, foot), upper + lower, 1e-3f);
      EXPECT_LT(math::Angle(foot.GetPosition() - thigh.GetPosition(), c.target - thigh.GetPosition()), 0.5f);
    }
  }
}

TEST_F(IKTest, FullBodyMovesTheHandsAndBodyAndKeepsPlantedFeet) {
  FullBodyIK* body = Body();
  PlantFeet(*body);
  // Copies of the planted positions, so the feet are compared with where they stood at the start.
  Vector3 leftFoot = body->GetEffector(FullBodyIK::Limb::LeftFoot).position;
  Vector3 rightFoot = body->GetEffector(FullBodyIK::Limb::RightFoot).position;
  Transform& hand = *body->GetLimb(FullBodyIK::Limb::RightHand).end;
  Transform& otherHand = *body->GetLimb(FullBodyIK::Limb::LeftHand).end;
  Vector3 otherHandBefore = otherHand.GetPosition();
  // A reference, so the later changes to position and pull act on the same effector that is solved
  // here.
  IKEffector& effector = body->GetEffector(FullBodyIK::Limb::RightHand);
  effector.position = {0.45f, 1.2f, 0.35f};
  effector.positionWeight = 1;
  // The hips crouch 0.1 m, the right hand reaches, the left hand rides along.
  body->GetBodyEffector().position = Bone("Hips").GetPosition() - Vector3(0, 0.1f, 0);
  body->GetBodyEffector().positionWeight = 1;
  Run();
  EXPECT_LT(glm::length(hand.GetPosition() - effector.position), 1e-3f);
  // The hips stand at 0.95, and 0.95 - 0.1 = 0.85. The left hand has no weight of its own and has
  // to sink by the same 0.1.
  EXPECT_NEAR(Bone("Hips").GetPosition().y, 0.85f, 1e-4f);
  EXPECT_LT(glm::length(otherHand.GetPosition() - (otherHandBefore - Vector3(0, 0.1f, 0))), 1e-4f);
  EXPECT_LT(glm::length(body->GetLimb(FullBodyIK::Limb::LeftFoot).end->GetPosition() - leftFoot), 1e-3f);
  EXPECT_LT(glm::length(body->GetLimb(FullBodyIK::Limb::RightFoot).end->GetPosition() - rightFoot), 1e-3f);
  EXPECT_GT(Bone("Hips/Thigh.L/Shin.L").GetPosition().z, 0.01f) << "the knees bend forward";

  // A hand out of reach pulls the hips toward it; the planted feet hold them back.
  body->GetBodyEffector().positionWeight = 0;
  effector.position = {1.5f, 1.3f, 0};
  Run();
  float hipsX = Bone("Hips").GetPosition().x;
  EXPECT_GT(hipsX, 0.05f);
  // The tolerance is 0.05 here instead of 1e-3, because the pulled hips work against the planted
  // foot.
  EXPECT_LT(glm::length(body->GetLimb(FullBodyIK::Limb::RightFoot).end->GetPosition() - rightFoot), 0.05f);
  // The hand still reaches for the far target at full weight, but without pull it may not move the
  // hips. Their return to x = 0 also shows that the shift of the previous frame is not kept.
  effector.pull = 0;
  Run();
  EXPECT_NEAR(Bone("Hips").GetPosition().x, 0, 1e-4f) << "no pull, no move";
}

TEST_F(IKTest, RecoilKicksAndDecaysBackToThePose) {
  FullBodyIK* body = Body();
  IKEffector& effector = body->GetEffector(FullBodyIK::Limb::RightHand);
  Transform& hand = *body->GetLimb(FullBodyIK::Limb::RightHand).end;
  effector.position = {0.3f, 1.2f, 0.4f};
  effector.positionWeight = 1;
  auto* recoil = Add<Recoil>();
  recoil->SetFullBody(body);
  // The kick moves the full-body solver's hand target, while the head row below turns its bone
  // directly.
  recoil->GetEffectorOffsets() = {{FullBodyIK::Limb::RightHand, {0, 0, -0.1f}}};
  recoil->GetBones() = {{Ref<Transform>(&Bone("Hips/Chest/Head")), {-10, 0, 0}, 1}};
  recoil->SetTimes(0.5f, 0.1f);
  // Lets the hand reach its target first, so the recorded pose already contains the full-body
  // solve and differs from later ones only by the recoil.
  Run(3);
  auto pose = Pose();
  recoil->Fire(1);
  Run(6);  // the blend time: the kick at its height
  // Six frames are 0.1 s, a fifth of the 0.5 s recoil, and 1 - 0.2 = 0.8 of the kick is left: the
  // hand is at 0.4 - 0.08 = 0.32 and the head is turned 0.8 * 10 = 8 degrees.
  EXPECT_NEAR(hand.GetPosition().z, 0.4f - 0.1f * 0.8f, 2e-3f);
  EXPECT_NEAR(math::Angle(Bone("Hips/Chest/Head").GetLocalRotation(), math::Identity()), 8, 0.1f);
  // 36 frames, 0.6 s in total, are past the recoil's 0.5 s, so the pose has to match the recorded
  // one exactly.
  Run(30);
  EXPECT_FALSE(recoil->IsRecoiling());
  EXPECT_EQ(Pose(), pose);
}

TEST_F(IKTest, HitReactionPushesTheStruckChainOnly) {
  auto* recoil = Add<Recoil>();
  // The rows have no rotation of their own, so what moves comes from the hit. Chest and head lie
  // on the path to the struck bone; the left arm hangs from the same chest but on another branch.
  recoil->GetBones() = {{Ref<Transform>(&Bone("Hips/Chest")), {0, 0, 0}, 0.5f},
                        {Ref<Transform>(&Bone("Hips/Chest/Head")), {0, 0, 0}, 1},
                        {Ref<Transform>(&Bone("Hips/Chest/UpperArm.L")), {0, 0, 0}, 1}};
  recoil->SetTimes(0.5f, 0.1f);
  auto pose = Pose();
  Transform& head = Bone("Hips/Chest/Head");
  Vector3 face = head.GetPosition() + Vector3(0, 0.15f, 0.2f);
  // The struck point in the head's own space, so the same spot on the face can be found again
  // after the head has turned.
  Vector3 onFace = head.InverseTransformPoint(face);
  recoil->Hit(&head, face, {0, 0, -1}, 1);
  // A strength that is not a number would spread into the rotations of the whole chain if it were
  // taken in.
  recoil->Hit(&head, face, {0, 0, 1}, std::nanf(""));  // ignored
  Run(6);
  EXPECT_LT(head.TransformPoint(onFace).z, face.z - 0.05f);
  // The point is 0.15 above and 0.2 ahead of the pivot; a push along -Z there turns the head about
  // -X, which lifts +Z toward +Y.
  EXPECT_GT(head.GetForward().y, 0.1f) << "pushed back above its pivot, the face tips up";
  // Compares the local rotation, because the chest's turn still moves the arm through the world.
  EXPECT_EQ(Bone("Hips/Chest/UpperArm.L").GetLocalRotation(), math::Identity()) << "not in the struck chain";
  Run(30);
  EXPECT_EQ(Pose(), pose);
}

// Each solver gets a target or kick that would visibly move the figure, such as hips pulled from
// 0.95 down to 0.5, so an unchanged pose can only come from the weight.
TEST_F(IKTest, WeightZeroLeavesTheAnimatedPoseUntouched) {
  auto pose = Pose();
  AimIK* aim = ArmAim();
  aim->SetTargetPosition({1, 2, 1});
  auto* look = Add<LookAtIK>();
  look->SetBones({&Bone("Hips/Chest")}, &Bone("Hips/Chest/Head"), {});
  look->SetTargetPosition({-1, 2, 1});
  auto* leg = Add<LimbIK>();
  leg->SetBones(&Bone("Hips/Thigh.L"), &Bone("Hips/Thigh.L/Shin.L"), &Bone("Hips/Thigh.L/Shin.L/Foot.L"));
  leg->SetTargetPosition({0, 0.5f, 0.5f});
  FullBodyIK* body = Body();
  body->GetBodyEffector().position = {0, 0.5f, 0};
  body->GetBodyEffector().positionWeight = 1;
  auto* recoil = Add<Recoil>();
  recoil->GetBones() = {{Ref<Transform>(&Bone("Hips/Chest")), {-10, 0, 0}, 1}};
  std::vector<IKSolver*> solvers{aim, look, leg, body, recoil};
  // Set before the first frame, so no solver runs at its default weight even once.
  for (IKSolver* solver : solvers) solver->SetWeight(0);
  recoil->Fire(1);
  Run(3);
  EXPECT_EQ(Pose(), pose);
  // Half a weight moves the pose; back at 0 it is the animated pose again.
  aim->SetWeight(0.5f);
  Run();
  EXPECT_NE(Pose(), pose);
  aim->SetWeight(0);
  Run();
  EXPECT_EQ(Pose(), pose);
}

TEST_F(IKTest, ATargetThatIsNotANumberLeavesTheAnimatedPoseAndSaysWhere) {
  auto pose = Pose();
  AimIK* aim = ArmAim();
  aim->SetTargetPosition({std::nanf(""), 1, 1});
  // Has to exist before the first frame, where the error is logged.
  LogCapture log;
  // Two frames, so that a message repeated each frame would show up in the count below.
  Run(2);
  EXPECT_EQ(Pose(), pose);
  EXPECT_TRUE(log.Contains("AimIK: a target is not finite", LogLevel::Error));
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << "told once";
  EXPECT_TRUE(log.Contains("Target/Body/Skeleton", LogLevel::Error));
}

TEST(IKData, SolversAreSetUpFromData) {
  RegisterEngineTypes();
  World world;
  // The process id keeps test processes that run at the same time out of each other's folder.
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("ik_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "templates");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the template is read.
  std::ofstream(root / "templates" / "arm.json") << R"({
    "components": [
      { "type": "AimIK", "_bones": [{ "transform": "Shoulder" }], "_aimTransform": "Shoulder/Hand",
        "_axis": [0, -1, 0], "_clampWeight": 0, "_targetPosition": [0, 1, 1] },
      { "type": "Recoil", "_weight": 0.5, "_bones": [{ "transform": "Shoulder", "rotation": [5, 0, 0] }],
        "_recoilTime": 0.2, "_blendTime": 0, "_curve": { "_keys": [[0, 0.5], [1, 0.5]] } } ],
    "children": [ { "name": "Shoulder", "position": [0, 1, 0],
                    "children": [ { "name": "Hand", "position": [0, -0.5, 0] } ] } ] })";
  world.Get<DataFolder>().SetRoot(root);
  SceneObject* arm = InstantiateTemplate(world, "templates/arm");
  ASSERT_NE(arm, nullptr);
  world.RunFrame(1.0 / 60);
  auto* aim = arm->GetComponent<AimIK>();
  // The shoulder is at (0, 1, 0) and the target at (0, 1, 1), so an arm that points from one
  // through the hand to the other runs along +Z.
  EXPECT_LT(math::Angle(aim->GetAimDirection(), {0, 0, 1}), 0.5f);
  // Half weight times the curve's flat half: a quarter of the row's 5 degrees.
  Transform& shoulder = *arm->GetTransform().Find("Shoulder");
  Quaternion aimed = shoulder.GetLocalRotation();
  arm->GetComponent<Recoil>()->Fire(1);
  // One frame is enough: with a _blendTime of 0 the kick does not build up first, and the flat
  // curve keeps it at the same height.
  world.RunFrame(1.0 / 60);
  EXPECT_NEAR(math::Angle(shoulder.GetLocalRotation(), aimed), 1.25f, 0.05f);

  // Every limb target is within reach, though the arm's only just: from (0.2, 1.4, 0) to (0.5, 1,
  // 0.3) is about 0.58, and the arm is 0.6 long. The leg needs about 0.67 of its 0.8. The recoil's
  // _fullBody of "." points at the object that carries it, where the FullBodyIK is.
  std::ofstream(root / "templates" / "body.json") << R"({
    "components": [
      { "type": "FullBodyIK", "_body": "Hips",
        "_rightArm": { "upper": "Hips/Arm", "lower": "Hips/Arm/Elbow", "end": "Hips/Arm/Elbow/Hand" },
        "_rightHandEffector": { "position": [0.5, 1, 0.3], "positionWeight": 1 } },
      { "type": "LimbIK", "_upper": "Hips/Leg", "_lower": "Hips/Leg/Knee", "_end": "Hips/Leg/Knee/Foot",
        "_targetPosition": [0, 0.3, 0.3] },
      { "type": "LookAtIK", "_head": "Hips/Head", "_targetPosition": [1, 1.5, 1] },
      { "type": "Recoil", "_fullBody": ".", "_effectorOffsets": [{ "effector": "RightHand", "offset": [0, 0, -1] }] } ],
    "children": [ { "name": "Hips", "position": [0, 1, 0], "children": [
      { "name": "Head", "position": [0, 0.5, 0] },
      { "name": "Arm", "position": [0.2, 0.4, 0],
        "children": [ { "name": "Elbow", "position": [0, -0.3, 0], "children": [ { "name": "Hand", "position": [0, -0.3, 0] } ] } ] },
      { "name": "Leg", "position": [0, -0.1, 0],
        "children": [ { "name": "Knee", "position": [0, -0.4, 0], "children": [ { "name": "Foot", "position": [0, -0.4, 0] } ] } ] } ] } ] })";
  SceneObject* body = InstantiateTemplate(world, "templates/body");
  ASSERT_NE(body, nullptr);
  world.RunFrame(1.0 / 60);
  Transform& hips = *body->GetTransform().Find("Hips");
  EXPECT_LT(glm::length(hips.Find("Arm/Elbow/Hand")->GetPosition() - Vector3(0.5f, 1, 0.3f)), 1e-3f);
  EXPECT_LT(glm::length(hips.Find("Leg/Knee/Foot")->GetPosition() - Vector3(0, 0.3f, 0.3f)), 1e-3f);
  // The head is at (0, 1.5, 0), level with its target (1, 1.5, 1), so the direction has no height.
  EXPECT_LT(math::Angle(hips.Find("Head")->GetForward(), Vector3(1, 0, 1)), 0.5f);
  // Strength 0.1 times the offset of -1 is a kick of 0.1 along -Z. The check asks for at least
  // half of it after six frames.
  body->GetComponent<Recoil>()->Fire(0.1f);
  for (int i = 0; i < 6; ++i) world.RunFrame(1.0 / 60);
  EXPECT_LT(hips.Find("Arm/Elbow/Hand")->GetPosition().z, 0.3f - 0.05f);
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace engine
