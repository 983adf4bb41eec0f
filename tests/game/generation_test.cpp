/*
 * Generates levels from a sample flow and checks the result as geometry, as a graph of joined
 * doorways and as status changes. One fixture puts a generator on a scene object; a second adds a
 * helper component that picks the seed, retries failed seeds over later frames and announces a
 * finished level. The generator works inside the call, so its status and tiles are read right
 * after it, while retries, messages and removals are checked by stepping frames one at a time. A
 * last test builds a mesh from parts, checks its triangles and rolls a ball down it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "core/events/event_controller.h"
#include "core/timers/timers_controller.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/assets.h"
#include "engine/base/log.h"
#include "engine/generation/level_generator.h"
#include "engine/generation/model_builder.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/game_fixture.h"
#include "game/levels/level_item_helper.h"
#include "game/levels/runtime_dungeon_helper.h"

namespace game::test {
namespace {

using engine::LevelGenerator;
using engine::Vector3;

// The generator holds the same flow pointer as the fixture, so a test that edits a field such as
// _pathTiles changes what the next Generate call uses.
struct GenerationTest : GameTest {
  GenerationTest() {
    flow = world.Get<engine::Assets>().Load<engine::LevelFlow>("samples/generation/flow");
    generator = world.CreateSceneObject("Level")->AddComponent<LevelGenerator>();
    generator->_flow = flow;
  }

  // Plain values rather than tile pointers, because the next Generate call replaces the tiles and
  // a saved layout must still be comparable afterwards.
  struct Footprint {
    std::string name;
    Vector3 position;
    float yaw;
  };
  std::vector<Footprint> Layout() const {
    std::vector<Footprint> layout;
    for (const auto& tile : generator->GetTiles())
      layout.push_back({tile->GetSceneObject().GetName(), tile->GetTransform().GetPosition(),
                        tile->GetTransform().GetEulerAngles().y});
    return layout;
  }

  engine::LevelFlow* flow;
  LevelGenerator* generator;
};

// Whether two placed tiles' boxes overlap by more than a touch (yaw-only boxes, so a 2D test
// over the four edge axes plus the height).
bool Overlap(const engine::Tile& a, const engine::Tile& b) {
  // Takes the four floor corners of a tile's bounds into world space, so yaw is included. Each
  // half extent is cut by 0.02 first: a tile 4 wide reaches 1.98 from its centre, which leaves a
  // gap of 0.04 between two neighbours that share a wall, and joined tiles do not count as
  // overlapping.
  auto corners = [](const engine::Tile& t) {
    std::vector<Vector3> points;
    const Vector3 h = t.GetBoundsSize() * 0.5f - Vector3(0.02f);
    for (float x : {-h.x, h.x})
      for (float z : {-h.z, h.z})
        points.push_back(t.GetTransform().TransformPoint(t.GetBoundsCenter() + Vector3(x, 0, z)));
    return points;
  };
  const std::vector<Vector3> pa = corners(a), pb = corners(b);
  for (const auto* t : {&a, &b})
    for (Vector3 axis : {t->GetTransform().GetRight(), t->GetTransform().GetForward()}) {
      // The limits start inverted, so the first corner projected on the axis replaces both the
      // minimum and the maximum.
      float minA = 1e9f, maxA = -1e9f, minB = 1e9f, maxB = -1e9f;
      for (Vector3 p : pa) minA = std::min(minA, glm::dot(p, axis)), maxA = std::max(maxA, glm::dot(p, axis));
      for (Vector3 p : pb) minB = std::min(minB, glm::dot(p, axis)), maxB = std::max(maxB, glm::dot(p, axis));
      // One axis with a gap proves the boxes apart. Spans of 0.02 to 3.98 and 4.02 to 7.98 give
      // maxA <= minB, and equal ends count as apart too.
      if (maxA <= minB || maxB <= minA) return false;
    }
  // Two rectangles that no edge axis of either one separates must intersect, so testing the right
  // and forward axes of both tiles is enough.
  return true;
}

TEST_F(GenerationTest, TheSameSeedGivesTheSameLayoutAndAnotherSeedAnother) {
  generator->SetSeed(7);
  generator->Generate();
  ASSERT_EQ(generator->GetStatus(), LevelGenerator::Status::Complete);
  const auto first = Layout();
  // No seed is set in between: seed 7 must still be in force, and the second run must not carry on
  // from where the first left its random sequence.
  generator->Generate();
  const auto again = Layout();
  // Stops the test on different sizes, because the loop below indexes both layouts with one
  // counter.
  ASSERT_EQ(first.size(), again.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].name, again[i].name);
    EXPECT_LT(glm::distance(first[i].position, again[i].position), 1e-4f);
    EXPECT_NEAR(first[i].yaw, again[i].yaw, 1e-3f);
  }
  // Only this level's tiles are left under the generator after a second generation.
  EXPECT_EQ(generator->GetTransform().GetChildCount(), static_cast<int>(first.size()));
  generator->SetSeed(8);
  generator->Generate();
  const auto other = Layout();
  // A different tile count already settles the question. The loop runs only while differs is
  // false, so other is indexed only when both layouts have the same length.
  bool differs = other.size() != first.size();
  for (size_t i = 0; !differs && i < first.size(); ++i)
    differs = first[i].name != other[i].name || glm::distance(first[i].position, other[i].position) > 1e-3f;
  EXPECT_TRUE(differs);
}

TEST_F(GenerationTest, TwoHundredSeedsGiveConnectedLayoutsWithoutOverlap) {
  for (int seed = 0; seed < 200; ++seed) {
    // Adds the seed to every failure message inside the loop, which is what makes a failing layout
    // reproducible.
    SCOPED_TRACE(seed);
    generator->SetSeed(seed);
    generator->Generate();
    ASSERT_EQ(generator->GetStatus(), LevelGenerator::Status::Complete);
    const auto& tiles = generator->GetTiles();
    // Counts the tiles on the main path, which this flow keeps between 5 and 8. The count also
    // locates the end tile below.
    int mainPath = 0;
    for (const auto& tile : tiles) mainPath += tile->IsOnMainPath() ? 1 : 0;
    EXPECT_GE(mainPath, 5);
    EXPECT_LE(mainPath, 8);
    EXPECT_EQ(tiles.front()->GetSceneObject().GetName(), "Start Tile");
    // Main path tiles come first in the list, in path order, and branch tiles follow. With a main
    // path of 6 the end tile is therefore at index 5, even when the list is longer.
    EXPECT_EQ(tiles[static_cast<size_t>(mainPath - 1)]->GetSceneObject().GetName(), "End Tile");
    // Compares each pair once by starting j after i. The assertion ends the test at the first
    // overlap, so one bad layout does not print every pair.
    for (size_t i = 0; i < tiles.size(); ++i)
      for (size_t j = i + 1; j < tiles.size(); ++j)
        ASSERT_FALSE(Overlap(*tiles[i], *tiles[j])) << i << " and " << j;
    // Every tile is reached from the start through joined doorways that meet face to face.
    std::set<const engine::Tile*> reached{tiles.front().Get()};
    // The stack of a flood fill: tiles already reached whose doorways have not been followed yet.
    std::vector<const engine::Tile*> open{tiles.front().Get()};
    while (!open.empty()) {
      const engine::Tile* tile = open.back();
      open.pop_back();
      for (const engine::Doorway* door : tile->GetDoorways()) {
        const engine::Doorway* other = door->GetConnectedDoorway();
        // A doorway that was left open has no partner and leads nowhere.
        if (!other) continue;
        // The link must hold from both sides; a one-way link would let the fill pass in one
        // direction only.
        EXPECT_EQ(other->GetConnectedDoorway(), door);
        EXPECT_LT(glm::distance(door->GetTransform().GetPosition(), other->GetTransform().GetPosition()),
                  1e-3f);
        // Joined doorways look in opposite directions, so the dot product of their unit forward
        // vectors is -1. Together with the equal positions this means the two openings coincide.
        EXPECT_NEAR(glm::dot(door->GetTransform().GetForward(), other->GetTransform().GetForward()), -1.0f,
                    1e-3f);
        // The doorway belongs to an object within its tile, so the tile is found by climbing the
        // parents.
        const auto* next = other->GetSceneObject().GetComponentInParent<engine::Tile>();
        // insert reports true only for a tile not seen before. Each tile is pushed once at most,
        // and the fill ends even where doorways lead back to a reached tile.
        if (reached.insert(next).second) open.push_back(next);
      }
    }
    // A smaller set would mean that some tile was placed but cannot be walked to from the start.
    EXPECT_EQ(reached.size(), tiles.size());
  }
}

TEST_F(GenerationTest, ADoorwayLeftOpenShowsItsBlockerAndAJoinedOneHidesIt) {
  // Both counters must end above zero. Without them the check could pass on layouts that contain
  // only one of the two kinds of doorway.
  int joined = 0, open = 0;
  for (int seed = 0; seed < 10; ++seed) {
    generator->SetSeed(seed);
    generator->Generate();
    for (const auto& tile : generator->GetTiles())
      for (const engine::Doorway* door : tile->GetDoorways()) {
        // Asserted rather than expected, because the next statement dereferences the blocker.
        ASSERT_TRUE(door->_blocker);
        EXPECT_EQ(door->_blocker->IsActiveInHierarchy(), !door->IsConnected());
        (door->IsConnected() ? joined : open)++;
      }
  }
  EXPECT_GT(joined, 0);
  EXPECT_GT(open, 0);
}

TEST_F(GenerationTest, APathThatCannotGoOnFailsAndLeavesNothingBehind) {
  engine::LogCapture log;
  flow->_pathTiles = {{"templates/tiles/nook", 1}};  // a dead end: one doorway, already used
  flow->_endTiles.clear();
  // Records each status as it is raised, so the order and number of changes can be checked and not
  // just the final value.
  std::vector<LevelGenerator::Status> statuses;
  generator->OnStatusChanged.AddListener(
      engine::Unowned([&](LevelGenerator&, LevelGenerator::Status status) { statuses.push_back(status); }));
  generator->Generate();
  // Exactly two changes: the generator reports the failure once and does not start another attempt
  // by itself. Retrying is left to the helper tested further down.
  EXPECT_EQ(statuses, (std::vector{LevelGenerator::Status::Generating, LevelGenerator::Status::Failed}));
  EXPECT_TRUE(generator->GetTiles().empty());
  // Read without stepping a frame, so tiles placed before the failure must have left the generator
  // by the time Generate returns.
  EXPECT_EQ(generator->GetTransform().GetChildCount(), 0);
}

// A bad key in the flow ends in the Failed status, and the logged error carries the key so that
// the wrong entry can be found.
TEST_F(GenerationTest, AMissingTileTemplateIsAnErrorThatNamesIt) {
  engine::LogCapture log;
  flow->_pathTiles = {{"templates/tiles/no_such_tile", 1}};
  generator->Generate();
  EXPECT_EQ(generator->GetStatus(), LevelGenerator::Status::Failed);
  EXPECT_TRUE(log.Contains("templates/tiles/no_such_tile", engine::LogLevel::Error));
}

// The driver is created inactive and switched on only after the helper's fields are set, so the
// helper never wakes without its generator.
struct DungeonHelperTest : GenerationTest {
  DungeonHelperTest() {
    engine::SceneObject* driver = world.CreateSceneObject("Driver", nullptr, false);
    helper = driver->AddComponent<RuntimeDungeonHelper>();
    helper->_runtimeDungeon = generator;
    helper->_setSeedBasedOnCurrentLevelID = true;
    driver->SetActive(true);
    core::EventController::AddListener(core::DefaultEventMessage::OnLevelGenerated,
                                       engine::Delegate<>(engine::Unowned([this] { ++generatedMessages; })));
  }
  RuntimeDungeonHelper* helper;
  int generatedMessages = 0;
};

TEST_F(DungeonHelperTest, SeedsWithTheLevelNumberAndRetriesWithTheNextSeedAtTheEndOfTheFrame) {
  // The saved level number becomes the seed, so level 7 is generated with seed 7.
  LevelItemHelper::SaveCurrentLevelID(7);
  helper->Generate();
  EXPECT_EQ(generator->GetChosenSeed(), 7);
  ASSERT_EQ(generator->GetStatus(), LevelGenerator::Status::Complete);

  engine::LogCapture log;
  // With only dead ends to place, every seed fails from here on, and each frame shows exactly one
  // retry.
  flow->_pathTiles = {{"templates/tiles/nook", 1}};
  flow->_endTiles.clear();
  helper->Generate();
  EXPECT_TRUE(log.Contains("Failed to generate with seed = 7 | _failSeedIndex = 0"));
  // The failed call does not retry at once. The first frame tries 7 + 1 = 8 and the second tries
  // 9.
  Frames(1);
  EXPECT_EQ(generator->GetChosenSeed(), 8);
  Frames(1);
  EXPECT_EQ(generator->GetChosenSeed(), 9);
  // The index counts failures: seed 7 fails at index 0, seed 8 at 1 and seed 9 at 2, which leaves
  // it at 3 for the next try.
  EXPECT_EQ(helper->GetFailSeedIndex(), 3) << "seed 9 failed too";
}

TEST_F(DungeonHelperTest, OnLevelGeneratedComesTwoFramesAfterCompletionAndUnusedAssetsGoWithIt) {
  engine::AssetStore& store = world.Get<engine::AssetStore>();
  engine::AssetOperation load = store.LoadAsync({"tags/course_wood"});  // nothing here names it
  load.WaitForCompletion();
  // This reference only observes the asset. It does not keep it loaded, which is why it can turn
  // false later in the test.
  engine::Ref<engine::DataAsset> unused = load.GetResult<engine::DataAsset>();
  ASSERT_TRUE(unused);
  // Gives up the load handle, so nothing holds the asset any more. It still stays in memory until
  // the cleanup that follows a generated level.
  store.Release(load);
  // Generation completes inside this call, yet the message waits: none after one frame, one after
  // two. The unused asset is gone after the third frame, and three more frames bring no second
  // message.
  helper->Generate();
  EXPECT_EQ(generatedMessages, 0);
  Frames(1);
  EXPECT_EQ(generatedMessages, 0);
  EXPECT_TRUE(unused);
  Frames(1);
  EXPECT_EQ(generatedMessages, 1);
  Frames(1);
  EXPECT_FALSE(unused);
  Frames(3);
  EXPECT_EQ(generatedMessages, 1);
}

TEST_F(DungeonHelperTest, GroupPropsKeepTheDrawnCountAndPropSetsKeepOneSetThatRepeatsWithTheLevel) {
  flow->_pathTiles = {{"templates/tiles/junction", 1}};  // always a doorway free for the branch
  flow->_branchTiles = {{"templates/tiles/store", 1}};
  // Both ranges have equal ends, so there is one branch of one tile and thus a single Store Tile
  // to inspect.
  flow->_branchCount = {1, 1};
  flow->_branchLength = {1, 1};
  helper->_selectCustomGlobalProps = true;
  helper->_selectTaggedPropSets = true;
  auto& assets = world.Get<engine::Assets>();
  helper->_propSetsWeights = {{assets.Load<core::Tag>("tags/props_light"), 1.0f},
                              {assets.Load<core::Tag>("tags/props_heavy"), 1.0f}};
  // Lists what is left in the store tile. Crates that were not drawn stay as inactive children, so
  // their active state is read, while an unchosen prop set is removed, so finding it at all means
  // it was kept.
  auto storeState = [&] {
    std::vector<std::string> state;
    for (const auto& tile : generator->GetTiles()) {
      if (tile->GetSceneObject().GetName() != "Store Tile") continue;
      for (const char* crate : {"Crate 0", "Crate 1", "Crate 2", "Crate 3", "Crate 4"})
        if (tile->GetTransform().Find(crate)->GetSceneObject().IsActiveInHierarchy()) state.push_back(crate);
      for (const char* set : {"Prop Sets/Light", "Prop Sets/Heavy"})
        if (tile->GetTransform().Find(set)) state.push_back(set);
    }
    return state;
  };
  LevelItemHelper::SaveCurrentLevelID(4);
  helper->Generate();
  Frames(1);  // unchosen prop sets leave at the end of the frame
  const std::vector<std::string> first = storeState();
  // Asserted because the next line reads index 2. Crates are added before sets, so the set comes
  // third.
  ASSERT_EQ(first.size(), 3u) << "two crates and one prop set: " << ::testing::PrintToString(first);
  EXPECT_TRUE(first[2] == "Prop Sets/Light" || first[2] == "Prop Sets/Heavy");
  // The same saved level must draw the same crates and the same set again.
  helper->Generate();
  Frames(1);
  EXPECT_EQ(storeState(), first);

  // A group that the flow does not list loses every prop.
  flow->_globalProps.clear();
  helper->Generate();
  Frames(1);
  // The two crates are gone and the chosen prop set remains, since sets are picked by tag weight
  // and not through the cleared list.
  EXPECT_EQ(storeState().size(), 1u);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST_F(GameTest, TheModelBuilderMakesClosedOutwardFacingPartsAndARampThatHoldsABall) {
  engine::SceneObject* model = world.CreateSceneObject("Ramp", nullptr, false);
  auto* builder = model->AddComponent<engine::ModelBuilder>();
  // The floor box is 0.5 high and centred at -0.25, so its top lies at 0. The ramp is 1 high and
  // centred at 0.5, so it stands on that floor. The last box has no height and must be refused by
  // its index, 2.
  builder->_parts = {{engine::ModelBuilder::PartShape::Box, {0, -0.25f, 0}, {0, 0, 0}, {6, 0.5f, 6}},
                     {engine::ModelBuilder::PartShape::Ramp, {0, 0.5f, 0}, {0, 0, 0}, {2, 1, 4}},
                     {engine::ModelBuilder::PartShape::Box, {5, 0, 0}, {0, 0, 0}, {1, 0, 1}}};
  engine::LogCapture log;
  // The mesh is built on activation, so the parts must be set before this and the log capture must
  // already exist.
  model->SetActive(true);
  EXPECT_TRUE(log.Contains("part 2", engine::LogLevel::Error));
  const engine::Mesh* mesh = builder->GetMesh();
  ASSERT_NE(mesh, nullptr);
  // 12 triangles for the box, 6 + 2 for the ramp and none for the refused part make 20 triangles,
  // or 60 indices.
  EXPECT_EQ(mesh->GetTriangles().size(), (6 * 2 + 3 * 2 + 2 * 1) * 3u)
      << "a box has six quads, a ramp three and two ends";
  // Every face points away from the middle of its part.
  const auto& v = mesh->GetVertices();
  const auto& t = mesh->GetTriangles();
  for (size_t i = 0; i < t.size(); i += 3) {
    const engine::Vector3 a = v[static_cast<size_t>(t[i])], b = v[static_cast<size_t>(t[i + 1])],
                          c = v[static_cast<size_t>(t[i + 2])];
    // The first 36 indices are the box's 12 triangles and the rest belong to the ramp. The ramp's
    // point lies toward its high end: at z 0.5 the slope is 2.5 / 4 = 0.625 high, so a point at
    // 0.25 is inside the solid.
    const engine::Vector3 middle = i < 36 ? engine::Vector3(0, -0.25f, 0) : engine::Vector3(0, 0.25f, 0.5f);
    // The cross product gives the normal implied by the winding. A positive dot product with the
    // direction from the inner point to the face's centre means that the normal points outward.
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - middle), 0) << "triangle " << i / 3;
  }
  // A ball dropped on the high end of the ramp rolls down its slope toward -Z and stays above it.
  engine::SceneObject* ball = world.CreateSceneObject("Ball");
  // The slope is 3.5 / 4 = 0.875 high at z 1.5. A ball of radius 0.2 centred at 1.6 has its lowest
  // point at 1.4 and starts clear of it.
  ball->GetTransform().SetPosition({0, 1.6f, 1.5f});
  ball->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
  auto* body = ball->AddComponent<engine::Rigidbody>();
  Frames(100);
  // A ball resting on the floor has its centre at 0.2, so 0.15 leaves a little room for contact
  // depth but fails if the ball sinks through.
  EXPECT_GT(body->GetPosition().y, 0.15f);
  EXPECT_LT(body->GetPosition().z, 0.5f);
}

}  // namespace
}  // namespace game::test
