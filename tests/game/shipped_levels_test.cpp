#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/event_controller.h"
#include "engine/assets/data_folder.h"
#include "engine/assets/scenes.h"
#include "engine/base/data_node.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/game_fixture.h"
#include "game/levels/level_item_info.h"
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

}  // namespace
}  // namespace game::test
