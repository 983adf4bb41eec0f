#include "core/tweens/tweener.h"

#include "core/core_fixture.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tweening/tweens.h"

namespace core::test {
namespace {

using engine::Vector3;

struct TweenerTest : CoreTest {
  engine::SceneObject* box = world.CreateSceneObject("Box");
  engine::SceneObject* crate = world.CreateSceneObject("Crate");

  TweenInfo MoveInfo(float time, Vector3 to, std::vector<engine::SceneObject*> targets = {}) {
    TweenInfo info;
    info._time = time;
    info._targetVector = to;
    if (targets.empty()) targets = {box};
    for (engine::SceneObject* target : targets) info._transformObjects.emplace_back(&target->GetTransform());
    info._owner = box;
    info._easeType = engine::Ease::Linear;
    return info;
  }
  Vector3 BoxAt() const { return box->GetTransform().GetPosition(); }
};

TEST_F(TweenerTest, StopTweenByIdFindsTheTweenByItsText) {
  auto* tweener = box->AddComponent<Tweener>();
  TweenInfo info = MoveInfo(1, Vector3(10, 0, 0));
  info._tweenId = "door";
  tweener->AddTweenInfo(info);
  tweener->StartTween(0);
  Frames(5);
  tweener->StopTweenById("door");
  float stoppedAt = BoxAt().x;
  Frames(5);
  EXPECT_GT(stoppedAt, 0);
  EXPECT_FLOAT_EQ(BoxAt().x, stoppedAt);
  EXPECT_TRUE(tweener->GetActiveTweens().empty());

  tweener->StartTween(0);
  Frames(2);
  tweener->StopTweenByIdWithComplete("door");
  EXPECT_FLOAT_EQ(BoxAt().x, 10);
}

// The first, short tween completes while its replacement still runs; the replacement goes on.
TEST_F(TweenerTest, AnOlderTweenCompletingLeavesItsReplacementRunning) {
  for (bool throughTweener : {false, true}) {
    box->GetTransform().SetPosition(Vector3(0));
    TweenInfo info = MoveInfo(0.1f, Vector3(10, 0, 0));
    info._killWithSameId = false;
    auto* tweener = box->AddComponent<Tweener>();
    tweener->AddTweenInfo(info);
    TweenInfo& held = tweener->GetTweenInfos()[0];
    int completions = 0;
    held._onComplete.AddListener(engine::Unowned([&](float) { ++completions; }));
    auto start = [&] { throughTweener ? tweener->StartTween(0) : void(held.CreateTween()); };
    start();
    Frames(2);
    held.SetTime(1);
    start();
    engine::Tween replacement = held.GetTween();
    Frames(5);
    EXPECT_EQ(completions, 1) << throughTweener;
    EXPECT_TRUE(replacement.IsPlaying()) << throughTweener;
    Frames(60);
    EXPECT_EQ(completions, 2) << throughTweener;
    EXPECT_FLOAT_EQ(BoxAt().x, 10);
    engine::World::Current().Destroy(tweener, true);
  }
}

TEST_F(TweenerTest, SeveralTargetsShareOptionsAndStopTogether) {
  TweenInfo info = MoveInfo(0.2f, Vector3(0, 5, 0), {box, crate});
  info._startDelay = 0.1f;
  info._tweenId = "lift";
  int updates = 0, completions = 0;
  info._onUpdate.AddListener(engine::Unowned([&](float) { ++updates; }));
  info._onComplete.AddListener(engine::Unowned([&](float) { ++completions; }));
  engine::Tween last = info.CreateTween();
  ASSERT_EQ(info.GetTweens().size(), 2u);
  EXPECT_EQ(last, info.GetTweens().back());
  Frames(4);  // inside the delay: neither has moved
  EXPECT_FLOAT_EQ(BoxAt().y, 0);
  EXPECT_FLOAT_EQ(crate->GetTransform().GetPosition().y, 0);
  Frames(3);
  EXPECT_GT(BoxAt().y, 0);
  EXPECT_EQ(engine::Tweens::KillById("lift"), 2);
  Frames(20);
  EXPECT_EQ(completions, 0);
  EXPECT_LT(BoxAt().y, 5);
  EXPECT_GT(updates, 0);
}

TEST_F(TweenerTest, MakingAgainKillsTheTweenWithTheSameId) {
  for (bool complete : {false, true}) {
    box->GetTransform().SetPosition(Vector3(0));
    TweenInfo info = MoveInfo(1, Vector3(10, 0, 0));
    info._objectAndTweenTypeBasedId = true;
    info._killWithComplete = complete;
    int completions = 0;
    info._onComplete.AddListener(engine::Unowned([&](float) { ++completions; }));
    engine::Tween first = info.CreateTween();
    Frames(3);
    info._targetVector = Vector3(-10, 0, 0);
    info.CreateTween();
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(completions, complete ? 1 : 0);
    if (complete) EXPECT_FLOAT_EQ(BoxAt().x, 10);
    Frames(60);
    EXPECT_FLOAT_EQ(BoxAt().x, -10);
    engine::Tweens::KillAll();
  }
}

TEST_F(TweenerTest, DifferentKindsOnOneObjectDoNotKillEachOther) {
  TweenInfo move = MoveInfo(1, Vector3(1, 0, 0));
  TweenInfo scale = MoveInfo(1, Vector3(2));
  move._objectAndTweenTypeBasedId = scale._objectAndTweenTypeBasedId = true;
  scale._tweenType = TweenInfo::TweenerTypes::Scale;
  engine::Tween a = move.CreateTween(), b = scale.CreateTween();
  EXPECT_NE(move.DeriveId(), scale.DeriveId());
  EXPECT_TRUE(a.IsActive() && b.IsActive());
}

TEST_F(TweenerTest, EventsCarryTheDurationAndEndlessLoopsNeverComplete) {
  auto* tweener = box->AddComponent<Tweener>();
  TweenInfo endless = MoveInfo(0.5f, Vector3(1, 0, 0));
  endless._loops = -1;
  std::vector<float> args;
  endless._onStart.AddListener(engine::Unowned([&](float t) { args.push_back(t); }));
  endless._onUpdate.AddListener(engine::Unowned([&](float t) { args.push_back(t); }));
  tweener->AddTweenInfo(endless);
  bool all = false;
  tweener->StartTweens({0}, engine::Unowned([&] { all = true; }));
  Frames(100);
  EXPECT_FALSE(all);
  EXPECT_EQ(tweener->GetActiveTweens().size(), 1u);
  ASSERT_GT(args.size(), 2u);
  for (float t : args) EXPECT_FLOAT_EQ(t, 0.5f);

  bool empty = false;
  tweener->StartTweens({}, engine::Unowned([&] { empty = true; }));
  EXPECT_FALSE(empty);
  Frames(1);
  EXPECT_TRUE(empty);
}

TEST_F(TweenerTest, AMissingMoveEntryLeavesTheDescriptionUninitialized) {
  TweenInfo info = MoveInfo(1, Vector3(1, 0, 0));
  info._transformObjects.emplace_back(nullptr);
  info._tweenFromInitial = true;
  info.CreateTween();
  EXPECT_FALSE(info.GetIsInitialized());
  EXPECT_EQ(info.GetTweens().size(), 1u);
}

TEST_F(TweenerTest, StopTweensCompletesEveryTrackedTween) {
  auto* tweener = box->AddComponent<Tweener>();
  int completions = 0;
  for (auto* target : {box, crate}) {
    TweenInfo info = MoveInfo(1, Vector3(3, 0, 0), {target});
    info._onComplete.AddListener(engine::Unowned([&](float) { ++completions; }));
    tweener->AddTweenInfo(info);
  }
  tweener->StartTweensWithTimeSet(2);
  for (TweenInfo& info : tweener->GetTweenInfos()) EXPECT_FLOAT_EQ(info.GetTime(), 2);
  Frames(2);
  tweener->StopTweens(true);
  EXPECT_TRUE(tweener->GetActiveTweens().empty());
  EXPECT_EQ(completions, 2);
  EXPECT_FLOAT_EQ(crate->GetTransform().GetPosition().x, 3);
}

TEST_F(TweenerTest, PastTheEndIndexes) {
  auto* tweener = box->AddComponent<Tweener>();
  engine::LogCapture log;
  tweener->StartTween(3);
  tweener->StartTween(3, engine::Unowned([] {}));
  EXPECT_TRUE(log.Contains("[Tweener]: No tween with such index [3]"));
  engine::Task<> wait = tweener->StartTweenAsync(3);
  Frames(1);
  EXPECT_TRUE(wait.IsDone());
}

}  // namespace
}  // namespace core::test
