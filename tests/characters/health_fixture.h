// A movement character with 100 health in an Attributes component and a DamageAbility, for
// the combat abilities; Hit deals a damage record at a point with a push.
#pragma once

#include <memory>

#include "characters/abilities/damage_ability.h"
#include "core/attributes/attributes.h"
#include "core/variables/variable.h"
#include "movement_fixture.h"

namespace characters::test {

struct HealthTest : MovementTest {
  HealthTest() {
    auto* name =
        world.Adopt(std::make_unique<core::VariableString>(), &engine::TypeOf<core::VariableString>());
    name->SetValue("Health");
    auto* attributes = character->AddComponent<core::Attributes>();
    core::Attribute health;
    // The attribute and the damage settings below share this one name variable, which links the
    // ability's health to this entry.
    health._name = name;
    health._maxValue = 100;
    health.SetValue(100);
    // The list takes a copy, so the values must be complete before this line; later changes to the
    // local variable would not reach it.
    attributes->_attributes.push_back(health);
    damage = character->AddComponent<DamageAbility>();
    damage->_damagableInfo.SetAttributes(attributes);
    damage->_damagableInfo._healthName = name;
    damage->_stopMovementOnDeath = false;
  }
  // Returns the same record that was dealt, so a test can look at it after the hit. By default the
  // hit lands 1 m up and pushes nowhere.
  items::DamageInfoPtr Hit(float value, engine::Vector3 at = {0, 1, 0}, engine::Vector3 force = {0, 0, 0}) {
    auto record = std::make_shared<items::DamageInfo>();
    record->DamageValue = value;
    record->DamagePosition = at;
    record->DamageForce = force;
    damage->TakeDamage(record);
    return record;
  }
  engine::Transform& Point(const char* name, engine::Vector3 at, engine::Transform* parent = nullptr) {
    engine::SceneObject* point = world.CreateSceneObject(name);
    // Parented first, so the position is relative to the parent. Without a parent it is a world
    // position.
    if (parent) point->GetTransform().SetParent(parent, false);
    point->GetTransform().SetLocalPosition(at);
    return point->GetTransform();
  }

  DamageAbility* damage;
};

}  // namespace characters::test
