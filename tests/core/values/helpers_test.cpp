/*
 * Checks vector and selection helpers, searches for the nearest object, ways of destroying
 * objects, and a component that selects events or objects at random. The mathematical tests
 * compare results with values worked out by hand. The search and destruction tests depend on
 * references that turn null once their object is gone, at once or at the end of the frame. The
 * last test loads a scene from data, where events reach a registered tally by operation name, so
 * its sum shows which events were raised.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/core_fixture.h"
#include "core/data_fixture.h"
#include "core/values/helpers_and_extensions.h"
#include "core/values/math_helpers.h"
#include "core/values/random_selector.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/scenes.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace core::test::helpers {

// Adds up the amounts that data-wired events send it.
struct Tally final : engine::Component {
  // Data can call Add only because it is registered here under that name.
  static void Describe(engine::TypeBuilder<Tally>& type) { type.Operation("Add", &Tally::Add); }
  void Add(int amount) {
    total += amount;
    ++calls;
  }
  int total = 0;
  int calls = 0;
};

namespace {

using engine::Vector3;

// Compares component by component, so a failure names the axis; the tolerance absorbs rounding
// from rotations and roots.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

using HelpersTest = CoreTest;

TEST_F(HelpersTest, AxisRoundPicksTheDominantAxisWithTiesToXThenY) {
  struct Case {
    Vector3 in, out;
  };
  // In the first case x and y are equally large and x wins; in the second y and z tie and y wins.
  // A zero vector ties everywhere, so x is picked, and as 0 does not count as positive the result
  // is -1.
  const Case cases[] = {{{1, -1, 0.5f}, {1, 0, 0}},
                        {{0.2f, -0.9f, 0.9f}, {0, -1, 0}},
                        {{0, 0, 0}, {-1, 0, 0}},
                        {{0, 0, -3}, {0, 0, -1}}};
  for (const Case& c : cases) EXPECT_EQ(MathHelpers::AxisRound(c.in), c.out);

  engine::SceneObject* turned = world.CreateSceneObject("Turned");
  turned->GetTransform().SetRotation(engine::math::Euler({0, 90, 0}));
  // Along the turned frame's forward (+X in the world) the local z axis dominates.
  ExpectNear(MathHelpers::AxisRound({2, 0.5f, 0}, &turned->GetTransform()), {1, 0, 0});
}

TEST_F(HelpersTest, VectorHelpersFollowTheirFormulas) {
  Vector3 v(1, 2, 3);
  MathHelpers::ToZero(v);
  EXPECT_EQ(v, Vector3(0));
  // The factor is clamped to 1: without that, 1.5 would give 15 instead of 10.
  MathHelpers::LerpNonAlloc({0, 0, 0}, {10, 0, 0}, v, 1.5f);
  EXPECT_EQ(v, Vector3(10, 0, 0));
  // The limit itself counts as near. These numbers are exact in binary, so the difference is
  // exactly 0.25.
  EXPECT_TRUE(MathHelpers::FastApproximately(1.0f, 1.25f, 0.25f));
  EXPECT_FALSE(MathHelpers::FastApproximately(1.0f, 1.3f, 0.25f));
  EXPECT_TRUE(MathHelpers::IsZero({1e-6f, 0, 0}));
  EXPECT_FALSE(MathHelpers::IsZero({1e-4f, 0, 0}));
  // The normal need not have length 1: the part removed is (0, 2, 0) * 4 / 4, which leaves (1, 0,
  // 3).
  EXPECT_EQ(MathHelpers::ProjectedOnPlane({1, 2, 3}, {0, 2, 0}), Vector3(1, 0, 3));
  // A zero normal defines no plane, and the vector comes back unchanged instead of being divided
  // by zero.
  EXPECT_EQ(MathHelpers::ProjectedOnPlane({1, 2, 3}, {0, 0, 0}), Vector3(1, 2, 3));
  // The result is the first vector plus the cross product of the other two: (0, 1, 0) x (0, 0, 1)
  // = (1, 0, 0), which makes (2, 0, 0).
  EXPECT_EQ(MathHelpers::GetPreCollisionPointVelocity({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), Vector3(2, 0, 0));
}

TEST_F(HelpersTest, NearestPointOnASegmentIsClampedToItsEnds) {
  ExpectNear(MathHelpers::FindNearestPointOnFiniteLine({0, 0, 0}, {4, 0, 0}, {2, 5, 0}), {2, 0, 0});
  // Along the line the point lies at 9 / 4 = 2.25 of the segment, which is clamped to 1, the far
  // end; the next case is clamped to 0.
  ExpectNear(MathHelpers::FindNearestPointOnFiniteLine({0, 0, 0}, {4, 0, 0}, {9, 1, 0}), {4, 0, 0});
  ExpectNear(MathHelpers::FindNearestPointOnFiniteLine({0, 0, 0}, {4, 0, 0}, {-3, 1, 0}), {0, 0, 0});
  // The ends are closer together than the tolerance, so either would pass; what must not come out
  // is a huge or undefined value from dividing by almost no length.
  ExpectNear(MathHelpers::FindNearestPointOnFiniteLine({1, 1, 1}, {1, 1, 1.000001f}, {5, 5, 5}), {1, 1, 1});
}

TEST_F(HelpersTest, PointsOnSphereRunBottomToTopOnTheUnitSphere) {
  EXPECT_TRUE(MathHelpers::PointsOnSphere(0).empty());
  // A single point has no bottom and top to run between, so its place is a case of its own.
  ExpectNear(MathHelpers::PointsOnSphere(1).at(0), {1, 0, 0});
  std::vector<Vector3> points = MathHelpers::PointsOnSphere(50);
  ASSERT_EQ(points.size(), 50u);
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(glm::length(points[i]), 1.0f, 1e-5f);
    if (i > 0) EXPECT_GT(points[i].y, points[i - 1].y);
  }
}

TEST_F(HelpersTest, RelativeToTurnsIntoTheForwardFrameAndFallsBackToUpWhenFacingDown) {
  engine::SceneObject* object = world.CreateSceneObject("Viewer");
  engine::Transform& transform = object->GetTransform();
  transform.SetRotation(engine::math::Euler({0, 90, 0}));
  ExpectNear(MathHelpers::RelativeTo({0, 0, 1}, transform, false), {1, 0, 0});
  transform.SetRotation(engine::math::Euler({30, 90, 0}));
  // The flag drops the pitch: with the frame flattened the result stays level, while the full
  // rotation would give it a downward part of 0.5.
  ExpectNear(MathHelpers::RelativeTo({0, 0, 1}, transform, true), {1, 0, 0});
  // Looking straight down, the transform's up points along +X after the yaw.
  transform.SetRotation(engine::math::Euler({90, 90, 0}));
  ExpectNear(MathHelpers::RelativeTo({0, 0, 1}, transform, true), {1, 0, 0});
  // With +X as up, a forward along +Z stays the frame's forward.
  transform.SetRotation(engine::math::Identity());
  ExpectNear(MathHelpers::RelativeTo({0, 0, 1}, transform, {1, 0, 0}, true), {0, 0, 1});
}

TEST_F(HelpersTest, WeightedChoiceWalksRunningSumsAndRepeatsPerSeed) {
  const std::vector<int> weights = {1, 0, 3};
  auto weight = [](int w) { return w; };
  // The weights add up to 4 with running sums 1, 1, 4. A draw of 1 still belongs to the first
  // element, since the sum only has to reach it; a draw of 2 goes on to the third.
  EXPECT_EQ(MathHelpers::ElementAtDraw(weights, weight, 4 * 0.25f), 1);
  EXPECT_EQ(MathHelpers::ElementAtDraw(weights, weight, 4 * 0.5f), 3);
  // An empty list has no element to return, so a default value, 0 for int, comes back.
  EXPECT_EQ(MathHelpers::RandomElementByWeight(std::vector<int>{}, weight, 5), 0);

  engine::Random& shared = world.GetRandom();
  // A copy of the generator's state, to be compared at the end with the shared one after the
  // seeded choices.
  engine::Random before = shared;
  const std::vector<int> many = {1, 2, 3, 4, 5, 6, 7, 8};
  bool differs = false;
  for (int seed = 0; seed < 20; ++seed) {
    int pick = MathHelpers::RandomElementByWeight(many, weight, seed);
    EXPECT_EQ(pick, MathHelpers::RandomElementByWeight(many, weight, seed));
    // One seed differing from seed 0 is enough; this rules out a choice that ignores its seed.
    differs |= pick != MathHelpers::RandomElementByWeight(many, weight, 0);
    float draw = MathHelpers::SeededDraw(seed);
    EXPECT_TRUE(draw >= 0 && draw < 1);
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(shared.NextUInt(), before.NextUInt());  // the shared generator is untouched
}

TEST_F(HelpersTest, NearestSearchesSkipDestroyedAndKeepTheFirstOfEquals) {
  auto at = [&](const char* name, Vector3 p) {
    engine::SceneObject* o = world.CreateSceneObject(name);
    o->GetTransform().SetPosition(p);
    return engine::Ref<engine::SceneObject>(o);
  };
  std::vector<engine::Ref<engine::SceneObject>> objects = {at("Two", {2, 0, 0}), at("OneA", {0, 1, 0}),
                                                           at("OneB", {-1, 0, 0}), at("Gone", {0.1f, 0, 0})};
  // This object is the closest at 0.1, so a search that did not skip destroyed ones would return
  // it.
  world.Destroy(objects[3].Get(), true);
  engine::Ref<engine::SceneObject> nearest;
  HelpersAndExtensions::GetNearestSceneObject(objects, {0, 0, 0}, nearest);
  // OneA and OneB are both at distance 1, and the earlier in the list is kept.
  EXPECT_EQ(nearest->GetName(), "OneA");
  std::vector<engine::Ref<engine::Transform>> transforms = {&objects[0]->GetTransform(), nullptr};
  engine::Ref<engine::Transform> nearestTransform;
  HelpersAndExtensions::GetNearestTransform(transforms, {5, 0, 0}, nearestTransform);
  EXPECT_EQ(nearestTransform.Get(), &objects[0]->GetTransform());
  // A reference to a destroyed object counts as null, just like the plain null in the other list.
  EXPECT_TRUE(HelpersAndExtensions::HasNullInArray(objects));
  EXPECT_TRUE(HelpersAndExtensions::HasNullInArray(transforms));
  objects.pop_back();
  EXPECT_FALSE(HelpersAndExtensions::HasNullInArray(objects));

  std::vector<engine::Ref<engine::SceneObject>> allGone = {objects[0]};
  world.Destroy(objects[0].Get(), true);
  HelpersAndExtensions::GetNearestSceneObject(allGone, {0, 0, 0}, nearest);
  EXPECT_TRUE(nearest == allGone[0]);  // element 0 when none qualifies
}

TEST_F(HelpersTest, PointOnRectEdgeAlongADirection) {
  const engine::Rect rect{{0, 0}, {4, 2}};
  EXPECT_EQ(HelpersAndExtensions::GetPointOnRectEdge(rect, {1, 0}), Vector3(4, 1, 0));
  // The direction is divided by its larger component and then scaled by half the size on each
  // axis. From the centre (2, 1), (-1, -1) reaches the corner (0, 0), and (0.5, 0.25) becomes (1,
  // 0.5) and reaches (4, 1.5).
  EXPECT_EQ(HelpersAndExtensions::GetPointOnRectEdge(rect, {-1, -1}), Vector3(0, 0, 0));
  EXPECT_EQ(HelpersAndExtensions::GetPointOnRectEdge(rect, {0.5f, 0.25f}), Vector3(4, 1.5f, 0));
  EXPECT_EQ(HelpersAndExtensions::GetPointOnRectEdge(rect, {0, 0}), Vector3(2, 1, 0));
  // A rectangle without size gives the zero vector, not its own position (3, 3).
  EXPECT_EQ(HelpersAndExtensions::GetPointOnRectEdge(engine::Rect{{3, 3}, {0, 0}}, {1, 0}), Vector3(0));
}

struct HelpersDataTest : CoreDataTest {
  // The scene data names Tally as a component type, so it must be registered before a scene is
  // loaded.
  HelpersDataTest() { engine::Register<Tally>(); }
};

TEST_F(HelpersDataTest, ReleaseGivesStoreInstancesBackAndDestroysTheRest) {
  Write("templates/crate", R"({"name": "Crate"})");
  engine::AssetStore& store = world.Get<engine::AssetStore>();
  engine::AssetOperation placing = store.InstantiateAsync({"templates/crate"});
  // The placing is asynchronous; waiting makes the result available on the next line.
  placing.WaitForCompletion();
  engine::Ref<engine::SceneObject> placed = placing.GetResult<engine::SceneObject>();
  engine::Ref<engine::SceneObject> plain = world.CreateSceneObject("Plain");
  engine::Ref<engine::SceneObject> now = world.CreateSceneObject("Now");
  // One list mixes an object placed by the store, a null and an ordinary object: the null is
  // skipped, and the others are handled by where they came from.
  HelpersAndExtensions::DestroyAll({placed, nullptr, plain}, false);
  EXPECT_TRUE(placed && plain);                       // at the end of the frame
  EXPECT_FALSE(store.ReleaseInstance(placed.Get()));  // the store let it go already
  HelpersAndExtensions::Release(&now->GetTransform(), true);
  EXPECT_FALSE(now);
  Frames(1);
  EXPECT_FALSE(placed || plain);

  engine::SceneObject* holder = world.CreateSceneObject("Holder");
  std::vector<engine::Ref<Tally>> tallies = {holder->AddComponent<Tally>(), nullptr};
  // The list holds components, but the objects they sit on are destroyed, and the components go
  // with them.
  HelpersAndExtensions::DestroyAllSceneObjects(tallies, true);
  EXPECT_FALSE(tallies[0]);
}

TEST_F(HelpersDataTest, RandomSelectorRaisesDistinctEventsAndActivatesOnlyTheDrawnObjects) {
  Write("scenes/select", R"({"objects": [
    {"name": "T", "components": [{"type": "Tally"}]},
    {"name": "Events", "components": [{"type": "RandomSelector", "_selectorTypes": "Event", "_selectCount": 5,
      "_selectionEvents": [[{"target": "/T", "type": "Tally", "call": "Add", "argument": 1}],
                           [{"target": "/T", "type": "Tally", "call": "Add", "argument": 2}],
                           [{"target": "/T", "type": "Tally", "call": "Add", "argument": 4}]]}]},
    {"name": "Objects", "components": [{"type": "RandomSelector", "_selectOnStart": true, "_selectCount": 2,
      "_selectionSceneObjects": ["/A", "/B", "/C", "/D"]}]},
    {"name": "A"}, {"name": "B", "active": false}, {"name": "C"}, {"name": "D"}]})");
  engine::Scene& scene = engine::Scenes::Load(world, "select");
  // The selection on start needs a frame to run before the active objects are counted.
  Frames(1);
  int active = 0;
  // B starts inactive, so a count of 2 also requires the selector to switch it on when it is
  // drawn.
  for (const char* name : {"/A", "/B", "/C", "/D"}) active += scene.Find(name)->IsActiveInHierarchy();
  EXPECT_EQ(active, 2);
  EXPECT_EQ(scene.Find("/Objects")->GetComponent<RandomSelector>()->GetSelectCount(), 2);

  auto* events = scene.Find("/Events")->GetComponent<RandomSelector>();
  events->StartSelection();
  auto* tally = scene.Find("/T")->GetComponent<Tally>();
  EXPECT_EQ(tally->calls, 3);
  // Five were asked for but only three events exist, so the count is cut to 3. With amounts 1, 2
  // and 4, three calls can add up to 7 only if each event was raised once.
  EXPECT_EQ(tally->total, 7);
  EXPECT_EQ(events->GetSelectCount(), 3);
}

}  // namespace
}  // namespace core::test::helpers
