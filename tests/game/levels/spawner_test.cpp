/*
 * Runs a spawner over lists of entries and checks how many objects arrive, where they are placed
 * and when. Objects do not appear during a pass but by a later frame, so each test steps frames
 * before it counts. The fixture collects every spawned object through a listener, using references
 * that turn false once the object is gone. The later tests cover a filler that feeds the spawner
 * from the picked shop item and a controller that tops up tagged objects.
 */
#include "game/levels/spawner.h"

#include <gtest/gtest.h>

#include "core/detection/raycaster.h"
#include "core/events/event_controller.h"
#include "core/values/helpers_and_extensions.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/scenes.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "game/game_fixture.h"
#include "game/levels/shop_item_info_spawner_filler.h"
#include "game/levels/spawner_controller.h"
#include "items/definitions/shop_item_helper.h"
#include "support/source_path.h"

namespace game::test {
namespace {

using Types = ObjectToSpawn::PositionTypes;

struct SpawnerTest : GameTest {
  SpawnerTest() {
    // Asset keys such as templates/thing are looked up in the test's own data folder, so this must
    // come before anything is loaded.
    world.Get<engine::DataFolder>().SetRoot(test_support::SourcePath("tests/game/levels/spawner_data"));
    spawner = world.CreateSceneObject("Spawner")->AddComponent<Spawner>();
    spawner->OnObjectSpawned.AddListener(
        engine::Unowned([this](engine::Ref<engine::SceneObject> object) { spawned.push_back(object); }));
  }
  static ObjectToSpawn Entry(Types type = Types::PositionRotation, int32_t count = 1) {
    ObjectToSpawn entry;
    entry.AssetReference = core::FastTemplateReference({engine::AssetKey{"templates/thing"}});
    entry.PositionType = type;
    entry.SpawnCount = core::IntValue(count);
    return entry;
  }
  engine::Transform* Point(engine::Vector3 at) {
    engine::SceneObject* point = world.CreateSceneObject("Point");
    point->GetTransform().SetPosition(at);
    return &point->GetTransform();
  }
  /// A floor tile just below `at`: a cast down from there finds it.
  void Tile(engine::Vector3 at) {
    engine::SceneObject* tile = world.CreateSceneObject("Tile");
    // The box is centred 1 below the point and is 0.5 high, so its top lies 0.75 below, within
    // reach of the cast of length 3. It is 0.5 wide, so it does not reach under points placed 3
    // apart.
    tile->GetTransform().SetPosition(at - engine::Vector3{0, 1, 0});
    tile->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
  }
  /// Refuses a point above a tile.
  static ObjectToSpawn::Restriction NoTileBelow() {
    ObjectToSpawn::Restriction restriction;
    restriction.Raycaster.SetCastType(core::Raycaster::CastTypes::Raycast);
    restriction.Raycaster.GetDirectionVector().SetValue({0, -1, 0});
    restriction.Raycaster.GetMaxDistance().SetValue(3);
    // Sets every layer bit, so a tile is hit whatever layer it is on.
    restriction.Raycaster.SetLayerMask(~0u);
    return restriction;
  }
  /// The spawned things that are roots of the scene.
  std::vector<engine::SceneObject*> Things() {
    std::vector<engine::SceneObject*> things;
    for (engine::SceneObject* root : world.AllRoots())
      if (root->GetName() == "Thing") things.push_back(root);
    return things;
  }
  // Counts only living objects, as references to destroyed ones stay in the vector.
  int Alive() const {
    int count = 0;
    for (const auto& object : spawned)
      if (object) ++count;
    return count;
  }

  Spawner* spawner;
  std::vector<engine::Ref<engine::SceneObject>> spawned;
};

TEST_F(SpawnerTest, APassSpawnsEachEntrysCountByChanceUpToTheLimit) {
  // In the third case two entries of three would give six objects, but the limit stops the pass at
  // two. The limit spans the whole pass and not each entry.
  const struct {
    int32_t count;
    float probability;
    int entries;
    int limit;  // 0: none
    int spawned;
  } cases[] = {{3, 1, 1, 0, 3}, {3, 0, 1, 0, 0}, {3, 1, 2, 2, 2}, {3, 1, 2, 0, 6}};
  for (const auto& c : cases) {
    // Earlier objects stay in the scene, so only the record is emptied to count each case from
    // zero.
    spawned.clear();
    std::vector<ObjectToSpawn> entries(static_cast<size_t>(c.entries),
                                       Entry(Types::PositionRotation, c.count));
    for (ObjectToSpawn& entry : entries) entry.SpawnProbability = c.probability;
    spawner->SetObjectsToSpawn(entries);
    spawner->SetLimitSpawnCount(c.limit > 0);
    spawner->SetMaxSpawnCount(c.limit);
    spawner->Spawn();
    EXPECT_EQ(Alive(), 0) << "instantiations arrive after the pass";
    Frames(1);
    EXPECT_EQ(Alive(), c.spawned) << c.count << " x" << c.entries << " p" << c.probability << " limit "
                                  << c.limit;
  }
}

TEST_F(SpawnerTest, RandomPointsAreTriedOnceEachUntilARestrictionAllows) {
  std::vector<engine::Vector3> at = {{0, 0, 0}, {3, 0, 0}, {6, 0, 0}, {9, 0, 0}};
  ObjectToSpawn entry = Entry(Types::RandomTransforms);
  for (engine::Vector3 point : at) entry.RandomSpawnTransforms.emplace_back(Point(point));
  entry.CheckSpawnPlace = true;
  entry.Restrictions = {NoTileBelow()};
  // Blocks the first three points and leaves only the one at x 9 free.
  for (size_t i = 0; i < 3; ++i) Tile(at[i]);
  // A frame passes before the first cast, so the new colliders are known to the physics world.
  Frames(1);
  spawner->SetObjectsToSpawn({entry});
  // Twenty passes make a lucky result unlikely: if a point could be tried twice, some pass would
  // use up its attempts on blocked points and spawn nothing.
  for (int pass = 0; pass < 20; ++pass) spawner->Spawn();
  Frames(1);
  ASSERT_EQ(Alive(), 20);  // four attempts, each on a point not tried yet, always reach the free one
  for (const auto& object : spawned) EXPECT_EQ(object->GetTransform().GetPosition(), at[3]);

  // With the last point blocked as well, the pass has to give up without placing anything on a
  // refused point.
  Tile(at[3]);
  Frames(1);
  spawner->Spawn();
  Frames(1);
  EXPECT_EQ(Alive(), 20);  // no point left: skipped
}

TEST_F(SpawnerTest, AVolumePlacementAskedToParentIsPlacedWithoutAParent) {
  engine::SceneObject* volume = world.CreateSceneObject("Volume");
  volume->GetTransform().SetPosition({10, 0, 0});
  auto* box = volume->AddComponent<engine::BoxCollider>();
  box->SetSize({2, 2, 2});
  box->SetIsTrigger(true);
  Frames(1);
  ObjectToSpawn entry = Entry(Types::ColliderVolume, 5);
  entry.Volume = box;
  entry.ParentToSpawnPoint = true;
  // The spawn point is at the origin, 10 away from the volume, so a position near x 10 shows that
  // the volume decided the place.
  entry.SpawnTransform = Point({0, 0, 0});
  spawner->SetObjectsToSpawn({entry});
  spawner->Spawn();
  Frames(1);
  ASSERT_EQ(Alive(), 5);
  for (const auto& object : spawned) {
    EXPECT_EQ(object->GetTransform().GetParent(), nullptr);
    engine::Vector3 p = object->GetTransform().GetPosition();
    // The box is 2 wide around x 10, so positions run from 9 to 11. The extra 0.0001 allows for
    // rounding.
    EXPECT_NEAR(p.x, 10, 1.0001);
    EXPECT_NEAR(p.y, 0, 1.0001);
  }
}

TEST_F(SpawnerTest, TheFillerSpawnsThePickedItemAndAnotherPickReplacesItAFrameLater) {
  auto load = [&](const char* path) {
    engine::AssetOperation operation = world.Get<engine::AssetStore>().LoadAsync({path});
    operation.WaitForCompletion();
    return operation.GetResult<items::TemplateItemInfo>();
  };
  items::TemplateItemInfo* red = load("items/red");
  items::TemplateItemInfo* blue = load("items/blue");
  // Saved before the filler exists, because the filler reads the picked item as soon as it is
  // instantiated. Its entry is checked below before any frame has run.
  items::ShopItemHelper::SaveShopItemState(*red, core::ShopItemStates::Picked);
  engine::SceneObject* point = engine::InstantiateTemplate(world, "templates/filler");
  auto& filled = *point->GetComponent<Spawner>();
  ASSERT_EQ(filled.GetObjectsToSpawn().size(), 1u);
  EXPECT_EQ(filled.GetObjectsToSpawn()[0].ObjectName, "Red");
  Frames(1);
  ASSERT_EQ(Things().size(), 1u);
  // Kept to see the first object disappear when the other item is picked.
  engine::Ref<engine::SceneObject> first(Things()[0]);
  EXPECT_EQ(first->GetTransform().GetPosition(), (engine::Vector3{2, 5, 0}));  // the template entry's offset

  // Blue picked: red goes now, blue comes next frame from the same template entry (the second
  // fill has one entry, so the template index would be outside it).
  items::ShopItemHelper::SaveShopItemState(*red, core::ShopItemStates::Purchased);
  items::ShopItemHelper::SaveShopItemState(*blue, core::ShopItemStates::Picked);
  engine::LogCapture log;
  core::EventController::Invoke(core::DefaultEventMessage::OnShopItemPicked,
                                engine::Ref<items::ShopItemInfo>(blue));
  Frames(1);
  EXPECT_FALSE(first);
  Frames(2);  // refilled in the next frame, arrived in the one after
  ASSERT_EQ(Things().size(), 1u);
  // The same offset as before shows that the refill still uses the template entry and not a blank
  // one.
  EXPECT_EQ(Things()[0]->GetTransform().GetPosition(), (engine::Vector3{2, 5, 0}));
  EXPECT_EQ(filled.GetObjectsToSpawn()[0].ObjectName, "Blue");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(SpawnerTest, TheControllerKeepsTheTaggedObjectsAtTheirMaximum) {
  engine::InstantiateTemplate(world, "templates/controller");
  auto count = [&] { return static_cast<int>(Things().size()); };
  // At 50 frames a second this gives time for five checks. The count stays at 2 and does not grow
  // with each check.
  Frames(50 * 5);  // five checks of one second
  EXPECT_EQ(count(), 2);
  // Taking one object away leaves the count below the maximum. It stays at 1 after a single frame,
  // because the controller acts only at its next check, and two more seconds bring it back to 2.
  core::HelpersAndExtensions::Release(Things()[0], false);
  Frames(1);
  EXPECT_EQ(count(), 1);
  Frames(50 * 2);
  EXPECT_EQ(count(), 2);
}

}  // namespace
}  // namespace game::test
