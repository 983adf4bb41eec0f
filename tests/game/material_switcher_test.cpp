/*
 * Checks that a MaterialSwitcher repaints just the renderers drawing in one material and can put
 * them back. One test builds a figure by hand and calls the switcher directly; the other kills the
 * target template and looks at the result. Both judge by Count, which turns a hierarchy into a
 * tally per material. The tally compares material pointers, so it depends on Load giving the same
 * object that the renderers hold.
 */
#include "core/components/material_switcher.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/assets/scenes.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "game/game_fixture.h"
#include "items/damage/damagable.h"

namespace game::test {
namespace {

struct MaterialSwitcherTest : GameTest {
  engine::Material* Load(const std::string& path) {
    return world.Get<engine::Assets>().Load<engine::Material>(path);
  }
  /// How many renderers under `root` draw in each material, by material path.
  std::map<std::string, int> Count(engine::SceneObject& root) {
    std::vector<engine::MeshRenderer*> renderers;
    // The true takes in renderers on inactive objects; without it the hidden part would drop out
    // and the expected 4 would be 3.
    root.GetComponentsInChildren<engine::MeshRenderer>(renderers, true);
    // A label that no renderer uses gets no entry at all, so the tests can compare whole maps or
    // ask for count() == 0.
    std::map<std::string, int> counts;
    for (engine::MeshRenderer* renderer : renderers)
      ++counts[renderer->GetMaterial() == body ? "body" : renderer->GetMaterial() == dead ? "dead" : "other"];
    return counts;
  }
  engine::MeshRenderer* AddRenderer(engine::SceneObject* parent, engine::Material* material) {
    engine::SceneObject* child = world.CreateSceneObject("Part", &parent->GetTransform());
    auto* renderer = child->AddComponent<engine::MeshRenderer>();
    renderer->SetMaterial(material);
    return renderer;
  }

  // These initialisers use world, which is ready by then because the GameTest base is constructed
  // before the members.
  engine::Material* body = Load("materials/target_body");
  engine::Material* dead = Load("materials/target_dead");
  engine::Material* eye = Load("materials/target_eye");
};

TEST_F(MaterialSwitcherTest, RepaintsOnlyTheRenderersInItsMaterialAndRestoresThem) {
  engine::SceneObject* root = world.CreateSceneObject("Figure");
  AddRenderer(root, body);
  AddRenderer(root, eye);
  engine::MeshRenderer* arm = AddRenderer(root, body);
  // This part hangs below the arm rather than the root, so the switcher has to search deeper than
  // direct children.
  AddRenderer(&arm->GetSceneObject(), body);
  engine::MeshRenderer* hidden = AddRenderer(root, body);
  hidden->GetSceneObject().SetActive(false);
  auto* switcher = root->AddComponent<core::MaterialSwitcher>();
  switcher->_fromMaterial = body;
  switcher->_toMaterial = dead;

  switcher->Switch();
  EXPECT_EQ(Count(*root), (std::map<std::string, int>{{"dead", 4}, {"other", 1}}))
      << "inactive parts are repainted too, the eye is not";
  // The second call finds no part left in body; if it replaced the remembered parts with that
  // empty result, Restore would bring nothing back.
  switcher->Switch();
  switcher->Restore();
  EXPECT_EQ(Count(*root), (std::map<std::string, int>{{"body", 4}, {"other", 1}}))
      << "switching twice still restores every part";
}

TEST_F(MaterialSwitcherTest, AShippedTargetTurnsGreyWhenItDiesAndKeepsItsEyes) {
  engine::SceneObject* ground = world.CreateSceneObject("Ground");
  ground->GetTransform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>()->SetSize({20, 1, 20});
  engine::SceneObject* target = engine::InstantiateTemplate(world, "templates/target");
  engine::SceneObject& bodyObject = target->GetTransform().Find("Body")->GetSceneObject();
  Frames(3);
  // Counts before and after are compared with each other, so the template may gain or lose parts
  // without breaking the test.
  std::map<std::string, int> alive = Count(*target);
  ASSERT_GT(alive["body"], 0);
  EXPECT_EQ(alive.count("dead"), 0u);

  bodyObject.GetComponent<items::IDamagable>()->Kill(std::make_shared<items::DamageInfo>());
  Frames(3);
  std::map<std::string, int> done = Count(*target);
  EXPECT_EQ(done.count("body"), 0u);
  EXPECT_EQ(done["dead"], alive["body"]);
  EXPECT_EQ(done["other"], alive["other"]) << "eyes, pupils and the gold head keep their colours";
}

}  // namespace
}  // namespace game::test
