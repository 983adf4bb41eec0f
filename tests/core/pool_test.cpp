/*
 * Tests a pool that creates its objects over several frames and then hands them out. Templates
 * written by the fixture describe the pool and its ball, and FilledPool waits until the three
 * objects exist. The tests then follow Get through free objects, reuse of spawned ones and
 * destroyed entries, and check the spawn events and the clean-up. Objects are identified by their
 * index in the pool's list, which stays stable because destroyed entries keep their place.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/data_fixture.h"
#include "core/pools/pool_object_manager.h"
#include "engine/assets/scenes.h"
#include "engine/scene/scene_object.h"

namespace core::test {
namespace {

using SceneRef = engine::Ref<engine::SceneObject>;

struct PoolTest : CoreDataTest {
  PoolTest() {
    Write("templates/ball", R"({"name": "Ball"})");
    Write("templates/pool", R"({"name": "Pool", "components": [{"type": "PoolObjectManager",
        "_createPoolOnStart": true, "PoolTemplate": {"_assetReference": "templates/ball"},
        "PoolSize": {"_normalValue": 3, "_maxValue": 100}, "PoolParent": "Slots"}],
        "children": [{"name": "Slots"}]})");
  }
  // Creation is spread over frames, so this polls with a limit of 20 frames. A pool that never
  // fills fails the check instead of hanging.
  PoolObjectManager& FilledPool() {
    engine::SceneObject* object = engine::InstantiateTemplate(world, "templates/pool");
    auto* pool = object->GetComponent<PoolObjectManager>();
    for (int i = 0; i < 20 && pool->GetPoolObjects().size() < 3; ++i) Frames(1);
    EXPECT_EQ(pool->GetPoolObjects().size(), 3u);
    return *pool;
  }
  // Gives -1 for an object that is not in the pool, and also for null when no entry matches. The
  // null check skips entries whose object was destroyed.
  static int IndexOf(const PoolObjectManager& pool, engine::SceneObject* object) {
    const auto& all = pool.GetPoolObjects();
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i] && &all[i]->GetSceneObject() == object) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(PoolTest, FillsUnderItsParentDespawnedAndHandsOutRoundRobin) {
  PoolObjectManager& pool = FilledPool();
  for (const auto& entry : pool.GetPoolObjects()) {
    EXPECT_FALSE(entry->IsSpawned());
    EXPECT_FALSE(entry->GetSceneObject().IsActiveInHierarchy());
    EXPECT_EQ(entry->GetSceneObject().GetTransform().GetParent()->GetSceneObject().GetName(), "Slots");
  }
  std::vector<int> order;
  // The first three calls take free objects. The next four reuse spawned ones by turn as 0, 1, 2,
  // 0, which leaves the turn at 1.
  for (int i = 0; i < 7; ++i) order.push_back(IndexOf(pool, pool.Get()));
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));

  pool.GetPoolObjects()[1]->Despawn();
  EXPECT_EQ(IndexOf(pool, pool.Get()), 1);  // a free one first, the turn unmoved
  EXPECT_EQ(IndexOf(pool, pool.Get()), 1);  // the turn goes on after object 0
}

TEST_F(PoolTest, SpawnEventFiresNextFrameAndDespawnEventAtOnce) {
  PoolObjectManager& pool = FilledPool();
  PoolObject& first = *pool.GetPoolObjects()[0];
  int spawned = 0, despawned = 0;
  first.OnObjectSpawned.AddListener(engine::Unowned([&] { ++spawned; }));
  first.OnObjectDespawned.AddListener(engine::Unowned([&] { ++despawned; }));
  pool.Get();
  EXPECT_TRUE(first.IsSpawned() && first.GetSceneObject().IsActiveInHierarchy());
  // The object is active at once, but its event waits for the next frame, so a caller can place it
  // before listeners run.
  EXPECT_EQ(spawned, 0);
  Frames(1);
  EXPECT_EQ(spawned, 1);
  first.Despawn();
  EXPECT_EQ(despawned, 1);
  EXPECT_FALSE(first.GetSceneObject().IsActiveInHierarchy());
}

TEST_F(PoolTest, TurnWrapsAtTheObjectsThereAndSkipsDestroyedOnes) {
  PoolObjectManager& pool = FilledPool();
  bool done = false;
  pool.CreatePool(engine::Unowned([&] { done = true; }));  // a second set is appended
  for (int i = 0; i < 20 && !done; ++i) Frames(1);
  ASSERT_TRUE(done);
  ASSERT_EQ(pool.GetPoolObjects().size(), 6u);

  std::vector<int> order;
  // Six calls use up the free objects and five more take the turn through 0 to 4. The turn now
  // stands at 5, the last entry.
  for (int i = 0; i < 11; ++i) order.push_back(IndexOf(pool, pool.Get()));
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4}));

  world.Destroy(&pool.GetPoolObjects()[5]->GetSceneObject(), true);
  // With 5 and 0 gone, the search from 5 has to wrap past the end and skip 0 before it finds 1.
  world.Destroy(&pool.GetPoolObjects()[0]->GetSceneObject(), true);
  EXPECT_EQ(IndexOf(pool, pool.Get()), 1);

  pool.DestroyPoolObjects();
  Frames(1);
  EXPECT_EQ(pool.Get(), nullptr);
  EXPECT_EQ(pool.GetPoolObjects().size(), 6u);  // the list is kept
}

TEST_F(PoolTest, DestroyingTheManagerReleasesItsObjectsWhenAsked) {
  PoolObjectManager& pool = FilledPool();
  // This switch is what the test is about; it makes the manager destroy its pooled objects when it
  // goes itself.
  pool.DestroyObjectsOnDestroy = true;
  std::vector<SceneRef> objects;
  for (const auto& entry : pool.GetPoolObjects()) objects.push_back(&entry->GetSceneObject());
  // Reparent one so that only the release, not the manager's own hierarchy, can take it.
  objects[0]->GetTransform().SetParent(nullptr);
  world.Destroy(&pool.GetSceneObject());
  Frames(1);
  // The reference reads as empty once its object is destroyed.
  EXPECT_FALSE(objects[0]);
}

TEST_F(PoolTest, AGetBeforeAnyObjectExistsGivesNone) {
  engine::SceneObject* object = world.CreateSceneObject("Empty");
  EXPECT_EQ(object->AddComponent<PoolObjectManager>()->Get(), nullptr);
}

}  // namespace
}  // namespace core::test
