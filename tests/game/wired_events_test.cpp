// Events and operations that only data wires: a scene that connects each of them loads, and the
// calls arrive when the events are raised.
#include <string>

#include "characters/abilities/damage_ability.h"
#include "characters/abilities/puppet_ability.h"
#include "core/attributes/attributes.h"
#include "engine/assets/scenes.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game_fixture.h"
#include "items/damage/damagable_by_collision.h"
#include "support/data_overlay.h"

namespace game::test {

// Counts the wired calls it gets, and raises a name with a flag or a number for the operations
// that take two.
struct Wires final : engine::Component {
  static void Describe(engine::TypeBuilder<Wires>& type) {
    type.Base<engine::Component>()
        .Field("OnFlag", &Wires::OnFlag)
        .Field("OnRate", &Wires::OnRate)
        .Operation("Hit", &Wires::Hit);
  }
  void Hit() { ++hits; }
  engine::Event<std::string, bool> OnFlag;
  engine::Event<std::string, float> OnRate;
  int hits = 0;
};

namespace {

using WiredEventsTest = GameTest;

TEST_F(WiredEventsTest, EveryEventAndOperationThatDataWiresIsReachable) {
  engine::Register<Wires>();
  test_support::DataOverlay data(world, "wired_events");
  // Beside the shipped folders, which the overlay links in.
  data.Write("fixtures/wired", R"({"objects": [
    {"name": "Wires", "components": [{"type": "Wires",
      "OnFlag": [{"target": "/Stats", "type": "Attributes", "call": "SetAutoChange"}],
      "OnRate": [{"target": "/Stats", "type": "Attributes", "call": "SetAutoChangeValue"}]}]},
    {"name": "Stats", "components": [{"type": "Attributes",
      "_attributes": [{"_name": "variables/runner_stamina", "_value": 3, "_maxValue": 3}]}]},
    {"name": "Puppet", "active": false, "components": [{"type": "PuppetAbility", "OnContactUnpin": [
      {"target": "/Stats", "type": "Attributes", "call": "SwitchAutoChange", "argument": "Stamina"},
      {"target": "/Wires", "type": "Wires", "call": "Hit"}]}]},
    {"name": "Fighter", "active": false, "components": [{"type": "DamageAbility",
      "OnCollision": [{"target": "/Wires", "type": "Wires", "call": "Hit"}]}]},
    {"name": "Crate", "active": false, "components": [{"type": "DamagableByCollision",
      "OnCollision": [{"target": "/Wires", "type": "Wires", "call": "Hit"}]}]}]})");
  engine::Scene& scene = engine::Scenes::Load(world, "fixtures/wired");
  auto* wires = scene.Find("/Wires")->GetComponent<Wires>();
  core::Attribute* stamina = scene.Find("/Stats")->GetComponent<core::Attributes>()->GetAttribute("Stamina");
  ASSERT_NE(stamina, nullptr);

  const engine::Collision contact;
  scene.Find("/Puppet")->GetComponent<characters::PuppetAbility>()->OnContactUnpin.Invoke(contact);
  EXPECT_TRUE(stamina->AutoChange);
  scene.Find("/Fighter")->GetComponent<characters::DamageAbility>()->OnCollision.Invoke(contact);
  scene.Find("/Crate")->GetComponent<items::DamagableByCollision>()->OnCollision.Invoke(contact);
  EXPECT_EQ(wires->hits, 3);

  wires->OnFlag.Invoke("Stamina", false);
  EXPECT_FALSE(stamina->AutoChange);
  wires->OnRate.Invoke("Stamina", -0.5f);
  EXPECT_EQ(stamina->ChangePerSecondValue, -0.5f);
}

}  // namespace
}  // namespace game::test
