#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/events/event_controller.h"
#include "engine/assets/data_folder.h"
#include "engine/assets/loader.h"
#include "engine/assets/scenes.h"
#include "engine/base/data_node.h"
#include "engine/base/type_registry.h"
#include "engine/generation/level_generator.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/camera_fit.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/camera/level_framing.h"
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
  // The game scene's camera, as the scene describes it, in the portrait window that tests see
  // (540x960): each level frames itself on it.
  void MakeCamera() {
    engine::DataNode objects = world.Get<engine::DataFolder>().Read("scenes/game").Member("objects");
    for (size_t i = 0; i < objects.Size(); ++i) {
      if (objects[i].Member("name").AsString() != "Main Camera") continue;
      engine::SceneObject* object = world.CreateSceneObject("Main Camera");
      object->SetTag("MainCamera");
      engine::DataNode angles = objects[i].Member("rotation");
      object->GetTransform().SetEulerAngles(
          {angles[0].AsDouble(), angles[1].AsDouble(), angles[2].AsDouble()});
      engine::Loader loader(world);
      engine::DataNode components = objects[i].Member("components");
      for (size_t c = 0; c < components.Size(); ++c) {
        const engine::TypeInfo* type =
            engine::TypeRegistry::Get().Find(components[c].Member("type").AsString());
        if (type != engine::FindTypeOf<engine::Camera>() && type != engine::FindTypeOf<engine::CameraFit>())
          continue;
        engine::Component* component = object->AddComponent(*type);
        loader.ReadFields(*type, *component, components[c], false, "type");
      }
      camera = object->GetComponent<engine::Camera>();
      ASSERT_NE(camera, nullptr);
      ASSERT_NE(object->GetComponent<engine::CameraFit>(), nullptr);
      return;
    }
    FAIL() << "the game scene has no Main Camera";
  }
  // Inside the picture, `margin` pixels from its edges.
  void ExpectOnScreen(engine::Vector3 point, const std::string& what, float margin = 4) {
    const engine::Vector2 pixels = camera->GetPixelSize();
    const engine::Vector3 at = camera->WorldToScreenPoint(point);
    EXPECT_TRUE(at.x >= margin && at.x <= pixels.x - margin && at.y >= margin && at.y <= pixels.y - margin)
        << what << " at (" << point.x << ", " << point.y << ") is drawn at (" << at.x << ", " << at.y
        << "), off the " << pixels.x << "x" << pixels.y << " picture";
  }
  // Every piece of the level that stands above the island's top, by the corners of its front
  // (the nearest to the camera): the figures, the ball, blocks, props and traps.
  void ExpectFramed(engine::SceneObject& level) {
    std::vector<engine::MeshRenderer*> renderers;
    level.GetComponentsInChildren(renderers);
    for (engine::SceneObject* root : world.AllRoots())
      if (root != &level) root->GetComponentsInChildren(renderers);  // the ball
    for (engine::MeshRenderer* renderer : renderers) {
      if (renderer->GetSceneObject().GetComponentInParent<engine::Camera>()) continue;
      const engine::Transform& at = renderer->GetTransform();
      const engine::Vector3 half = renderer->GetSize() * 0.5f;
      if (at.TransformPoint({0, -half.y, 0}).y < -0.5f) continue;  // the island itself
      for (float x : {-half.x, half.x})
        for (float y : {-half.y, half.y})
          ExpectOnScreen(at.TransformPoint({x, y, -half.z}),
                         level.GetName() + ": " + renderer->GetSceneObject().GetPath());
    }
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

  engine::Camera* camera = nullptr;
};

// In a portrait window, the shape that is hardest to fill, every level shows all its pieces, and
// the island under them takes no more than a quarter of the picture.
TEST_F(ShippedLevels, EveryListedLevelBuildsWithOneBallAndFramesItsPiecesInView) {
  MakeCamera();
  LevelItemInfoList* list = LevelItemInfoList::Get();
  ASSERT_NE(list, nullptr);
  ASSERT_GE(list->LevelsCount(), 8);
  for (int32_t id = 0; id < list->LevelsCount(); ++id) {
    LevelItemInfo* info = list->GetLevel(id);
    ASSERT_NE(info, nullptr) << "entry " << id;
    EXPECT_EQ(info->GetID(), id) << "identifiers follow the list's order";
    engine::SceneObject* level = info->GetLevelTemplate().Instantiate();
    ASSERT_NE(level, nullptr) << info->GetItemName();
    Frames(4);  // a generated level is framed once it has been laid out
    // The ball is spawned beside the level, as a root of the scene.
    std::vector<engine::SceneObject*> targets, balls;
    for (engine::SceneObject* root : world.AllRoots()) Collect(*root, targets, balls);
    EXPECT_EQ(balls.size(), 1u) << info->GetItemName();
    EXPECT_FALSE(targets.empty()) << info->GetItemName();
    ExpectFramed(*level);
    const engine::Vector3 ground = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_LT(ground.y, camera->GetPixelSize().y * 0.25f)
        << info->GetItemName() << ": bare ground under the level";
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
  MakeCamera();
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
    level->GetComponent<LevelFraming>()->Frame();
    ExpectFramed(*level);
    std::vector<engine::SceneObject*> targets, balls;
    Collect(generator.GetSceneObject(), targets, balls);
    EXPECT_FALSE(targets.empty());
    for (engine::SceneObject* target : targets)
      EXPECT_FALSE(UnderOptionalProp(*target)) << target->GetPath() << " could be left out of the level";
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
