/*
 * Checks a component that tweens the weights of look-at solvers and one that raises an event after
 * a solver's update. Both are set up on an inactive object and switched on only when their fields
 * are filled, so that their start sees the final settings.
 */
#include "characters/ik_helpers.h"

#include "characters_fixture.h"
#include "engine/animation/look_at_ik.h"
#include "engine/scene/scene_object.h"

namespace characters::test {
namespace {

struct IKHelpersTest : CharactersTest {
  engine::LookAtIK* Solver() { return world.CreateSceneObject("Head")->AddComponent<engine::LookAtIK>(); }
};

TEST_F(IKHelpersTest, WeightSetterTweensEverySolverAndANewTargetReplacesTheRunningTween) {
  engine::LookAtIK* a = Solver();
  engine::LookAtIK* b = Solver();
  b->SetWeight(0.5f);
  engine::SceneObject* object = world.CreateSceneObject("Weights");
  object->SetActive(false);
  auto* setter = object->AddComponent<IKWeightSetter>();
  setter->_ikSolvers = {a, b};
  setter->_setWeightOnStart = true;
  setter->_weightOnStart = 0;
  setter->_weightChangeTime = 0.4f;
  object->SetActive(true);
  // Half of the 0.4 s tween toward 0 has passed: a falls from 1 to about 0.5 and b from 0.5 to
  // about 0.25.
  Frames(11);  // start, then 0.2 s of tween
  EXPECT_NEAR(a->GetWeight(), 0.5f, 0.06f);
  EXPECT_NEAR(b->GetWeight(), 0.25f, 0.06f);
  setter->SetWeight(1);
  // 25 frames are 0.5 s, longer than the whole tween.
  Frames(25);
  // The first tween was killed: both end at the new target, not at 0.
  EXPECT_FLOAT_EQ(a->GetWeight(), 1);
  EXPECT_FLOAT_EQ(b->GetWeight(), 1);
}

TEST_F(IKHelpersTest, PostUpdateRaisesAfterEachSolverUpdateWhileEnabled) {
  engine::LookAtIK* solver = Solver();
  // Even at weight 0 the solver's updates still raise the event, one for each frame.
  solver->SetWeight(0);
  engine::SceneObject* object = world.CreateSceneObject("After IK");
  object->SetActive(false);
  auto* post = object->AddComponent<PostIKUpdate>();
  post->_ik = solver;
  int raised = 0;
  post->OnIKPostUpdate.AddListener(engine::Unowned([&raised] { ++raised; }));
  object->SetActive(true);
  Frames(3);
  EXPECT_EQ(raised, 3);
  post->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(raised, 3);
}

}  // namespace
}  // namespace characters::test
