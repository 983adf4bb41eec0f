// A capsule character (AI-driven, so abilities are called directly) on a 40 m floor, stepped
// in 0.02 s frames; abilities are added before the character is switched on.
#pragma once

#include "characters/abilities/ability_controller.h"
#include "characters_fixture.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace characters::test {

struct MovementTest : CharactersTest {
  MovementTest() {
    floor = world.CreateSceneObject("Floor");
    // The box is 1 m high, so a centre at -0.5 puts the walking surface at y 0.
    floor->GetTransform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
    character = world.CreateSceneObject("Character");
    character->SetActive(false);
    capsule = character->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    // Half the height as the centre puts the feet at the object's origin, so a position with y 0
    // means standing on the floor.
    capsule->SetCenter({0, 0.9f, 0});
    character->AddComponent<engine::CharacterMover>();
  }
  // Call this before Start when a test needs its own controller type, which must derive from
  // AbilityController, or has to set the controller up early. Each call adds another controller
  // and points host at the new one.
  template <class Host = AbilityController>
  Host* MakeHost() {
    auto* made = character->AddComponent<Host>();
    made->_isAICharacter = true;
    host = made;
    return made;
  }
  void Start(int settleFrames = 5) {
    // A controller made earlier by the test is kept.
    if (!host) MakeHost();
    character->SetActive(true);
    Frames(settleFrames);
  }
  engine::BoxCollider* Box(const char* name, engine::Vector3 center, engine::Vector3 size) {
    engine::SceneObject* object = world.CreateSceneObject(name);
    object->GetTransform().SetPosition(center);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return box;
  }

  engine::SceneObject* floor;
  engine::SceneObject* character;
  engine::CapsuleCollider* capsule;
  // Null until MakeHost or Start has run.
  AbilityController* host = nullptr;
};

}  // namespace characters::test
