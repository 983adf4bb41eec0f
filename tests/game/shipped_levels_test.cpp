#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/events/event_controller.h"
#include "engine/assets/data_folder.h"
#include "engine/assets/scenes.h"
#include "engine/base/data_node.h"
#include "engine/generation/level_generator.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/game_fixture.h"
#include "game/levels/level_item_helper.h"
#include "game/levels/level_item_info.h"
#include "game/levels/runtime_dungeon_helper.h"
#include "items/damage/damagable.h"
#include "ui/register.h"

namespace game::test {
namespace {

struct ShippedLevels : GameTest {
  ShippedLevels() { ui::RegisterUiTypes(); }  // the levels place interface objects too
  // The rectangle that the game scene's camera keeps in view, read from the scene itself.
  void ReadView() {
    engine::DataNode scene = world.Get<engine::DataFolder>().Read("scenes/game");
    engine::DataNode objects = scene.Member("objects");
    for (size_t i = 0; i < objects.Size(); ++i)
      for (size_t c = 0; c < objects[i].Member("components").Size(); ++c)
        if (engine::DataNode component = objects[i].Member("components")[c];
            component.Member("type").AsString() == "CameraFit") {
          engine::DataNode center = component.Member("_center"), size = component.Member("_size");
          viewMin = {center[0].AsDouble() - size[0].AsDouble() / 2,
                     center[1].AsDouble() - size[1].AsDouble() / 2};
          viewMax = {center[0].AsDouble() + size[0].AsDouble() / 2,
                     center[1].AsDouble() + size[1].AsDouble() / 2};
          return;
        }
    FAIL() << "the game scene has no CameraFit";
  }
  void ExpectInView(engine::SceneObject& object, const std::string& level) {
    engine::Vector3 at = object.GetTransform().GetPosition();
    EXPECT_TRUE(at.x >= viewMin.x && at.x <= viewMax.x && at.y >= viewMin.y && at.y <= viewMax.y)
        << level << ": " << object.GetPath() << " at (" << at.x << ", " << at.y << ") is out of view";
  }
  static void Collect(engine::SceneObject& object, std::vector<engine::SceneObject*>& targets,
                      std::vector<engine::SceneObject*>& balls) {
    if (object.GetName() == "Body" && object.GetTag() == "Target") targets.push_back(&object);
    for (engine::Component* component : object.Components())
      if (component->GetTypeInfo() && component->GetTypeInfo()->name == "BallController")
        balls.push_back(&object);
    for (engine::Transform* child : object.GetTransform().GetChildren())
      Collect(child->GetSceneObject(), targets, balls);
  }

  engine::Vector2 viewMin{0, 0}, viewMax{0, 0};
};

TEST_F(ShippedLevels, EveryListedLevelBuildsWithOneBallAndItsTargetsInTheFixedView) {
  ReadView();
  LevelItemInfoList* list = LevelItemInfoList::Get();
  ASSERT_NE(list, nullptr);
  ASSERT_GE(list->LevelsCount(), 8);
  for (int32_t id = 0; id < list->LevelsCount(); ++id) {
    LevelItemInfo* info = list->GetLevel(id);
    ASSERT_NE(info, nullptr) << "entry " << id;
    EXPECT_EQ(info->GetID(), id) << "identifiers follow the list's order";
    engine::SceneObject* level = info->GetLevelTemplate().Instantiate();
    ASSERT_NE(level, nullptr) << info->GetItemName();
    Frames(1);
    // The ball is spawned beside the level, as a root of the scene.
    std::vector<engine::SceneObject*> targets, balls;
    for (engine::SceneObject* root : world.AllRoots()) Collect(*root, targets, balls);
    EXPECT_EQ(balls.size(), 1u) << info->GetItemName();
    EXPECT_FALSE(targets.empty()) << info->GetItemName();
    for (engine::SceneObject* object : targets) ExpectInView(*object, info->GetItemName());
    for (engine::SceneObject* object : balls) ExpectInView(*object, info->GetItemName());
    world.Destroy(level, true);
    Frames(1);
  }
}

// What falls off a level must land in its kill zone, which finishes a target: so no figure can
// end up alive where the ball never reaches it. The zone lies under all the level's solid parts
// and reaches well past them on every side.
TEST_F(ShippedLevels, EveryLevelHasAKillZoneUnderAllItsPartsAndWellPastThem) {
  constexpr float kMargin = 5;  // metres past the level's solid parts
  LevelItemInfoList* list = LevelItemInfoList::Get();
  ASSERT_NE(list, nullptr);
  for (int32_t id = 0; id < list->LevelsCount(); ++id) {
    engine::SceneObject* level = list->GetLevel(id)->GetLevelTemplate().Instantiate();
    ASSERT_NE(level, nullptr);
    Frames(1);  // generated layouts are made at start
    const std::string name = level->GetName();
    engine::Transform* catcher = level->GetTransform().Find("Kill Zone/Target Catcher");
    ASSERT_NE(catcher, nullptr) << name << " has no kill zone";
    auto* zone = catcher->GetSceneObject().GetComponent<engine::Collider>();
    ASSERT_TRUE(zone && zone->IsTrigger()) << name;
    const engine::Bounds reach = zone->GetBounds();
    std::vector<engine::Collider*> colliders;
    level->GetComponentsInChildren(colliders, false);
    for (engine::Collider* collider : colliders) {
      if (collider->IsTrigger()) continue;
      const engine::Bounds part = collider->GetBounds();
      SCOPED_TRACE(name + ": " + collider->GetSceneObject().GetPath());
      EXPECT_LT(reach.Max().y, part.Min().y);
      EXPECT_LE(reach.Min().x, part.Min().x - kMargin);
      EXPECT_GE(reach.Max().x, part.Max().x + kMargin);
      EXPECT_LE(reach.Min().z, part.Min().z - kMargin);
      EXPECT_GE(reach.Max().z, part.Max().z + kMargin);
    }
    world.Destroy(level, true);
    Frames(1);
  }
}

TEST_F(ShippedLevels, AKilledTargetReportsItsTaggedBodyAsCompleted) {
  engine::SceneObject* ground = world.CreateSceneObject("Ground");
  ground->GetTransform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>()->SetSize({20, 1, 20});
  engine::SceneObject* target = engine::InstantiateTemplate(world, "templates/target");
  engine::SceneObject& body = target->GetTransform().Find("Body")->GetSceneObject();
  std::vector<engine::SceneObject*> completed;
  core::EventController::AddListener(
      core::DefaultEventMessage::OnGameObjectTargetCompleted,
      engine::Delegate<engine::Ref<engine::SceneObject>>(engine::Unowned(
          [&](engine::Ref<engine::SceneObject> object) { completed.push_back(object.Get()); })));
  Frames(3);
  EXPECT_TRUE(completed.empty()) << "standing targets are not completed";
  body.GetComponent<items::IDamagable>()->Kill(std::make_shared<items::DamageInfo>());
  Frames(3);
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_EQ(completed[0], &body);
}

// The generated levels: the level's own generator, tried over many seeds.
struct GeneratedLevels : ShippedLevels {
  engine::LevelGenerator& Place(int32_t id) {
    level = LevelItemInfoList::Get()->GetLevel(id)->GetLevelTemplate().Instantiate();
    Frames(1);
    return *level->GetTransform().Find("Generator")->GetSceneObject().GetComponent<engine::LevelGenerator>();
  }
  static bool UnderOptionalProp(const engine::SceneObject& object) {
    for (const engine::Transform* at = &object.GetTransform(); at; at = at->GetParent())
      if (at->GetSceneObject().GetComponent<TaggedPropSets>() ||
          at->GetSceneObject().GetComponent<CustomGlobalProp>())
        return true;
    return false;
  }
  std::vector<std::string> Layout(const engine::LevelGenerator& generator) const {
    std::vector<std::string> layout;
    for (const auto& tile : generator.GetTiles()) {
      engine::Vector3 at = tile->GetTransform().GetPosition();
      layout.push_back(fmt::format("{} {:.3f} {:.3f}", tile->GetSceneObject().GetName(), at.x, at.y));
    }
    return layout;
  }

  engine::SceneObject* level = nullptr;
};

// Each flow over 200 seeds, in blocks of 50 so that they run side by side.
struct GeneratedLevelFlow : GeneratedLevels, ::testing::WithParamInterface<std::tuple<int32_t, int>> {};

TEST_P(GeneratedLevelFlow, GivesARowOfJoinedTilesFacingTheCameraWithItsFiguresInView) {
  ReadView();
  const auto [id, firstSeed] = GetParam();
  engine::LevelGenerator& generator = Place(id);
  const std::string name = level->GetName();
  for (int seed = firstSeed; seed < firstSeed + 50; ++seed) {
    SCOPED_TRACE(name + " seed " + std::to_string(seed));
    generator.SetSeed(seed);
    generator.Generate();
    ASSERT_EQ(generator.GetStatus(), engine::LevelGenerator::Status::Complete);
    const auto& tiles = generator.GetTiles();
    ASSERT_GE(tiles.size(), 3u);
    EXPECT_EQ(tiles.front()->GetSceneObject().GetName(), "Start Tile");
    EXPECT_EQ(tiles.back()->GetSceneObject().GetName(), "End Tile");
    for (size_t i = 0; i < tiles.size(); ++i) {
      const engine::Transform& placed = tiles[i]->GetTransform();
      // Turned round, a tile would show its figures' backs.
      EXPECT_NEAR(glm::length(placed.GetForward() - engine::Vector3(0, 0, 1)), 0, 1e-4f) << i;
      if (i + 1 < tiles.size()) {
        const engine::Doorway* out = tiles[i]->GetDoorways().back();
        ASSERT_TRUE(out->IsConnected()) << i;
        EXPECT_EQ(out->GetConnectedDoorway()->GetSceneObject().GetComponentInParent<engine::Tile>(),
                  tiles[i + 1].Get());
      }
    }
    // Every tile faces the camera, so their boxes are aligned with the world's axes.
    auto box = [](const engine::Tile& t, int axis, float side) {
      const engine::Vector3 centre = t.GetTransform().TransformPoint(t.GetBoundsCenter());
      return centre[axis] + side * (t.GetBoundsSize()[axis] * 0.5f - 0.02f);
    };
    for (size_t i = 0; i < tiles.size(); ++i)
      for (size_t j = i + 1; j < tiles.size(); ++j) {
        bool apart = false;
        for (int axis : {0, 2})
          apart = apart || box(*tiles[i], axis, 1) <= box(*tiles[j], axis, -1) ||
                  box(*tiles[j], axis, 1) <= box(*tiles[i], axis, -1);
        EXPECT_TRUE(apart) << "tiles " << i << " and " << j << " overlap";
      }
    const engine::Tile& end = *tiles.back();
    EXPECT_LE(end.GetTransform().GetPosition().x + end.GetBoundsSize().x, viewMax.x + 0.5f)
        << "the row ends past the view";
    std::vector<engine::SceneObject*> targets, balls;
    Collect(generator.GetSceneObject(), targets, balls);
    EXPECT_FALSE(targets.empty());
    for (engine::SceneObject* target : targets) {
      ExpectInView(*target, name);
      EXPECT_FALSE(UnderOptionalProp(*target)) << target->GetPath() << " could be left out of the level";
    }
  }
  world.Destroy(level, true);
  Frames(1);
}

INSTANTIATE_TEST_SUITE_P(ShippedFlows, GeneratedLevelFlow,
                         ::testing::Combine(::testing::Values(19, 21, 22),
                                            ::testing::Values(0, 50, 100, 150)));

TEST_F(GeneratedLevels, ALevelNumberGivesTheSameLayoutEachTimeItLoads) {
  for (int32_t id : {19, 21, 22}) {
    LevelItemHelper::SaveCurrentLevelID(id);
    engine::LevelGenerator& first = Place(id);
    EXPECT_EQ(first.GetChosenSeed(), id);
    const std::vector<std::string> layout = Layout(first);
    world.Destroy(level, true);
    Frames(1);
    EXPECT_EQ(Layout(Place(id)), layout) << level->GetName();
    world.Destroy(level, true);
    Frames(1);
  }
}

}  // namespace
}  // namespace game::test
