/*
 * Runs a distance checker over scenes written as JSON and compares the events it raises, frame by
 * frame, with expected strings. Load builds the scene with threshold 2 and tolerance 0.1 and hooks
 * recorders onto the pair; Walk then moves B and returns what each frame raised. The cases cover
 * sides and tolerance, targets that appear late or vanish, local spaces, and starting and
 * stopping. The last one drives the float comparison, which has its own scene and recorders.
 */
#include "core/detection/distance_checker.h"

#include <gtest/gtest.h>

#include <string>

#include "core/data_fixture.h"
#include "core/detection/float_checker.h"
#include "engine/assets/assets.h"
#include "engine/assets/scenes.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

namespace core::test {
namespace {

using engine::SceneObject;
using engine::Vector3;

// "A" and "B" on the X axis and a checker whose one pair is configured by the test; the pair's
// events are recorded per frame as G, E and S.
struct DistanceCheckerTest : CoreDataTest {
  // pair is a JSON fragment spliced in after _tolerance, so it must start with a comma and must
  // not close the object. Loading does not run the start check yet, so the listeners added below
  // still catch the first frame's events.
  DistanceChecker* Load(const std::string& pair, bool startOnStart = true) {
    Write("tags/enemy", R"({"type": "Tag"})");
    Write("variables/held", R"({"type": "VariableSceneObject"})");
    Write("scenes/d", R"({"objects": [
      {"name": "A"}, {"name": "B", "position": [5, 0, 0]},
      {"name": "Checker", "components": [{"type": "DistanceChecker", "_startCheckingOnStart": )" +
                          std::string(startOnStart ? "true" : "false") + R"(,
        "_distanceCheckerPairs": [{"_distanceToInvoke": {"_normalValue": 2}, "_tolerance": {"_normalValue": 0.1})" +
                          pair + "}]}]}]}");
    scene = &engine::Scenes::Load(world, "d");
    checker = scene->Find("/Checker")->GetComponent<DistanceChecker>();
    DistanceCheckerPair& p = Pair();
    p.OnDistanceGreater.AddListener(engine::Unowned([this] { events += 'G'; }));
    p.OnDistanceEqual.AddListener(engine::Unowned([this] { events += 'E'; }));
    p.OnDistanceSmaller.AddListener(engine::Unowned([this] { events += 'S'; }));
    return checker;
  }
  DistanceCheckerPair& Pair() { return checker->GetDistanceCheckerPairs().at(0); }
  SceneObject* Find(const char* path) { return scene->Find(path); }
  // Moves B to each x in turn, one frame each; the events of each frame, '|' between frames.
  std::string Walk(std::initializer_list<float> xs) {
    std::string frames;
    for (float x : xs) {
      Find("/B")->GetTransform().SetPosition({x, 0, 0});
      events.clear();
      Frames(1);
      frames += events + "|";
    }
    return frames;
  }

  engine::Scene* scene = nullptr;
  DistanceChecker* checker = nullptr;
  std::string events;
};

TEST_F(DistanceCheckerTest, EventsComeOnChangesOfSide) {
  // Entering the tolerance raises the side again along with equal: 4 to 2.05 gives EG, although
  // greater was already raised at 5. Moving within it, 2.05 to 2.02, raises nothing.
  Load(R"(, "_transformTargetA": "/A", "_transformTargetB": "/B")");
  // 2.05 is within the tolerance and above the threshold: equal and greater both; 1.95 is equal
  // and smaller.
  EXPECT_EQ(Walk({5, 4, 2.05f, 2.02f, 1, 1.95f, 3}), "G||EG||S|ES|G|");
  EXPECT_TRUE(Pair().IsInitialized());
}

TEST_F(DistanceCheckerTest, AboveTheThresholdAtTheFirstStepRaisesGreaterAtOnce) {
  Load(R"(, "_transformTargetA": "/A", "_transformTargetB": "/B")", false);
  checker->StartCheckingDefaultPairs();  // the first step runs inside the call
  EXPECT_EQ(events, "G");
  events.clear();
  checker->StartChecking(Pair());  // replaces the routine: its remembered sides start again
  EXPECT_EQ(events, "G");
}

TEST_F(DistanceCheckerTest, EveryFrameRaisesOnEachStep) {
  Load(R"(, "_transformTargetA": "/A", "_transformTargetB": "/B", "_invokeEveryFrame": true)");
  // At exactly 2 the pair is equal and smaller, so greater is strict and the threshold itself
  // belongs to the smaller side.
  EXPECT_EQ(Walk({5, 1, 2}), "G|S|ES|");
}

TEST_F(DistanceCheckerTest, AnUnresolvedPairMeasuresZeroUntilItsTargetComes) {
  Load(R"(, "_targetAType": "SOTag", "_soTagTargetA": "tags/enemy", "_transformTargetB": "/B")");
  Frames(1);
  EXPECT_FALSE(Pair().IsInitialized());
  EXPECT_EQ(Pair().GetDistance(), 0);
  // Walk clears what the frame above raised, so the empty frames show that waiting raises nothing
  // new, not that the zero distance never raised smaller.
  EXPECT_EQ(Walk({5, 5}), "||");
  Write("templates/enemy", R"({"name": "Enemy", "position": [1, 0, 0],
    "components": [{"type": "TagsComponent", "_tagsSets": [{"_tags": ["tags/enemy"]}]}]})");
  engine::InstantiateTemplate(world, "templates/enemy");
  // The enemy at x = 1 is 4 from B, above the threshold of 2, hence one G and then silence.
  EXPECT_EQ(Walk({5, 5}), "G||");  // resolved at the next frame's check
  EXPECT_TRUE(Pair().IsInitialized());
  EXPECT_EQ(Pair().GetPositionA(), Vector3(1, 0, 0));
}

TEST_F(DistanceCheckerTest, AGoneTargetIsLookedForAgain) {
  Load(R"(, "_targetAType": "VariableSceneObject", "_variableSceneObjectTargetA": "variables/held",
           "_transformTargetB": "/B")");
  Frames(1);
  auto& held = *world.Get<engine::Assets>().Load<VariableSceneObject>("variables/held");
  EXPECT_FALSE(Pair().IsInitialized());
  SceneObject* first = world.CreateSceneObject("First");
  first->GetTransform().SetPosition({4, 0, 0});
  held.SetValue(first);
  Frames(1);
  EXPECT_TRUE(Pair().IsInitialized());
  EXPECT_NEAR(Pair().GetDistance(), 1, 1e-5f);
  world.Destroy(first, true);
  // No frame runs between the destruction and these reads, so the pair must not wait for its next
  // step to drop the old position.
  EXPECT_EQ(Pair().GetPositionA(), Vector3(0));  // gone: zero, and resolving again
  EXPECT_FALSE(Pair().IsInitialized());
  EXPECT_EQ(Pair()._positionA, Vector3(0));
  Frames(2);
  EXPECT_FALSE(Pair().IsInitialized());
  SceneObject* second = world.CreateSceneObject("Second");
  // The second object is left at the origin, so B at x = 5 gives a distance of 5.
  held.SetValue(second);
  Frames(1);
  EXPECT_TRUE(Pair().IsInitialized());
  EXPECT_NEAR(Pair().GetDistance(), 5, 1e-5f);
}

TEST_F(DistanceCheckerTest, PositionsAndLocalSpaces) {
  Load(R"(, "_targetAType": "Position", "_vectorTargetA": {"_normalValue": [0, 3, 0]},
           "_transformTargetB": "/B", "_useLocalSpaceForTargetB": true, "_localSpaceTargetB": "/A",
           "_showDistance": true)");
  Frames(1);
  Find("/A")->GetTransform().SetPosition({5, 0, 0});  // B sits at A's origin in A's space
  engine::LogCapture log;
  // The capture starts after the frame, so the logged line comes from this call. Only B is
  // converted to A's space: (5, 0, 0) becomes (0, 0, 0), which lies 3 from (0, 3, 0). In world
  // space the distance would be about 5.8.
  EXPECT_NEAR(Pair().GetDistance(), 3, 1e-5f);
  EXPECT_TRUE(log.Contains(
      "[DistanceChecker]: PositionA = (0.00, 3.00, 0.00) | PositionB = (0.00, 0.00, 0.00) | Distance = 3"));
}

TEST_F(DistanceCheckerTest, ATagTargetWithoutATagIsLoggedAndStaysUnresolved) {
  engine::LogCapture log;
  Load(R"(, "_targetAType": "SOTag", "_transformTargetB": "/B")");
  Frames(1);
  EXPECT_TRUE(log.Contains("Trying to find with none tag.", engine::LogLevel::Error));
  Frames(2);
  EXPECT_FALSE(Pair().IsInitialized());
  EXPECT_EQ(Pair().GetDistance(), 0);
}

TEST_F(DistanceCheckerTest, DisablingEndsTheChecksAndEnablingDoesNotRestartThem) {
  // Raising on every frame makes a running check visible, so an empty frame means that the check
  // has stopped.
  Load(R"(, "_transformTargetA": "/A", "_transformTargetB": "/B", "_invokeEveryFrame": true)");
  EXPECT_EQ(Walk({5}), "G|");
  checker->SetEnabled(false);
  EXPECT_EQ(Walk({5}), "|");
  checker->SetEnabled(true);
  EXPECT_EQ(Walk({5, 5}), "||");
  checker->StartChecking(Pair());
  events.clear();
  EXPECT_EQ(Walk({5}), "G|");
  checker->StopCheckingDefaultPairs();
  EXPECT_EQ(Walk({5}), "|");
}

TEST_F(DistanceCheckerTest, DestroyingTheCheckerEndsAPendingResolution) {
  Load(R"(, "_targetAType": "SOTag", "_soTagTargetA": "tags/enemy", "_transformTargetB": "/B")");
  // No object carries the tag, so the search is still waiting when the checker goes.
  Frames(1);
  world.Destroy(&checker->GetSceneObject());
  Frames(3);  // under the sanitizers, a resolution that outlived its pair would read freed memory
  SUCCEED();
}

TEST_F(DistanceCheckerTest, AFloatCheckerComparesItsValueOrAGivenOne) {
  Write("scenes/f",
        R"({"objects": [{"name": "F", "components": [{"type": "FloatChecker", "_checkOnStart": true,
    "_valueToCompare": {"_normalValue": 3}, "_floatCompareEvents": {"_valueA": 5, "_tolerance": 0.5}}]}]})");
  auto* checker = engine::Scenes::Load(world, "f").Find("/F")->GetComponent<FloatChecker>();
  std::string seen;
  checker->_floatCompareEvents._onValueABigger.AddListener(engine::Unowned([&] { seen += 'B'; }));
  checker->_floatCompareEvents._onValuesEqual.AddListener(engine::Unowned([&] { seen += 'E'; }));
  checker->_floatCompareEvents._onValueASmaller.AddListener(engine::Unowned([&] { seen += 'S'; }));
  Frames(1);  // the start check
  // _valueA stays 5 and only the value it is compared with changes: 5 is bigger than 3, equal to
  // 5.4 within 0.5, and smaller than 7. Unlike a distance pair, a value within the tolerance
  // raises equal alone.
  checker->Check(5.4f);
  checker->Check(7);
  EXPECT_EQ(seen, "BES");
}

}  // namespace
}  // namespace core::test
