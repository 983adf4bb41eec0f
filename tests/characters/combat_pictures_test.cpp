/*
 * Puts an arena soldier with a weapon in its right hand through its poses and saves a screenshot
 * of each. SetUp builds ground, sun, camera and soldier and keeps raw pointers to the soldier's
 * abilities, which both tests then drive directly. A test equips an item through Hold, starts an
 * action, runs a counted number of frames and calls Shot. The assertion made here is that a
 * picture was saved; how the pose looks is left to the eye.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "characters/abilities/ability_controller.h"
#include "characters/abilities/aim_ability.h"
#include "characters/abilities/inventory_ability.h"
#include "characters/abilities/inventory_throw_ability.h"
#include "characters/abilities/look_at_ability.h"
#include "characters/register.h"
#include "core/register.h"
#include "engine/assets/assets.h"
#include "engine/assets/data_folder.h"
#include "engine/assets/scenes.h"
#include "engine/device/window.h"
#include "engine/physics/collider.h"
#include "engine/register.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "items/register.h"
#include "items/weapons/weapon.h"
#include "picture_fixture.h"

namespace characters::test {
namespace {

using namespace engine;
constexpr auto kHand = items::EquipmentSlots::RightHandEquipment;

// The arena's soldier seen from its right side holding, aiming and throwing, drawn into the
// test's temporary folder (TUMBLESHOT_PICTURES names another folder).
struct CombatPictures : PictureTest {
  void SetUp() override {
    OpenPictureWorld("combat_pictures");
    // A skip or a fatal failure inside OpenPictureWorld returns from that function alone, so SetUp
    // has to check for both before it touches the world.
    if (IsSkipped() || HasFatalFailure()) return;

    SceneObject* ground = world->CreateSceneObject("Ground");
    // The box is 1 m high and centred at y = -0.5, which puts its upper face at y = 0, where the
    // soldier stands.
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    auto* mesh = ground->AddComponent<MeshRenderer>();
    mesh->SetSize({40, 1, 40});
    mesh->SetMaterial(world->Get<Assets>().Load<Material>("samples/arena/floor"));
    SceneObject* sun = world->CreateSceneObject("Sun");
    sun->GetTransform().SetRotation(math::LookRotation(math::Normalized({-0.5f, -0.7f, 0.4f})));
    sun->AddComponent<Light>();
    SceneObject* eye = world->CreateSceneObject("Main Camera");
    eye->GetTransform().SetRotation(math::Euler({5, -90, 0}));  // looking along -X at the soldier's right
    eye->GetTransform().SetPosition({6, 1.4f, 0.6f});
    camera = eye->AddComponent<Camera>();

    SceneObject* soldier = InstantiateTemplate(*world, "samples/arena/soldier");
    SceneObject& body = soldier->GetTransform().Find("Body")->GetSceneObject();
    host = body.GetComponent<AbilityController>();
    host->_isAICharacter = true;
    inventory = body.GetComponent<InventoryAbility>();
    aim = body.GetComponent<AimAbility>();
    thrower = body.GetComponent<InventoryThrowAbility>();
    Frames(10);
  }
  void Frames(int count) {
    // The step is a fixed 0.02 s, so a frame count fixes the simulated moment of a picture however
    // long drawing takes.
    for (int i = 0; i < count; ++i) world->RunFrame(1.0 / 50);
  }
  void Hold(const char* definition) {
    auto data = std::make_shared<items::ItemData>();
    data->SetInfo(world->Get<Assets>().Load<items::InventoryItemInfo>(definition));
    inventory->GetInventorySystem()->AddItem(data, 1, items::InventoryType::Equipment);
    // 80 frames are 1.6 s between adding the item and the caller's first picture or action.
    Frames(80);
  }
  void Shot(const std::string& name) {
    // The same rectangle is fitted before each shot, so all the pictures share one framing and can
    // be laid side by side.
    camera->FitRectangle({0, 1.1f, 0.5f}, {2.6f, 2.6f});
    Renderer::Get().Render();
    // A failed assertion leaves Shot but not the test that called it, so the later pictures are
    // still attempted.
    ASSERT_TRUE(Renderer::Get().SaveScreenshot((folder / (name + ".png")).string()));
  }

  Camera* camera = nullptr;
  AbilityController* host = nullptr;
  InventoryAbility* inventory = nullptr;
  AimAbility* aim = nullptr;
  InventoryThrowAbility* thrower = nullptr;
};

TEST_F(CombatPictures, HoldAimAndFireThePistol) {
  Hold("samples/arena/pistol");
  Shot("pistol_0_hold");
  aim->StartAim(kHand);
  for (const char* name : {"pistol_1_aim_level", "pistol_2_aim_low"}) {
    // The end of the picture's name selects the target: "pistol_2_aim_low" gives a point 0.3 m up
    // and 5 m ahead, the other name one 1.35 m up and 6 m ahead.
    const Vector3 target = std::string(name).ends_with("low") ? Vector3(0, 0.3f, 5) : Vector3(0, 1.35f, 6);
    for (int i = 0; i < 40; ++i) {
      // The target is handed over again before each of the 40 frames, 0.8 s in all, so the pose
      // has time to follow it before the shot.
      aim->SetAimIKPosition(kHand, target, false);
      Frames(1);
    }
    Shot(name);
  }
  inventory->GetEquippableByEquipmentSlot(kHand)->StartUsing();
  // Three frames are 0.06 s; a longer wait would show the arm later in its recoil or after it.
  Frames(3);
  Shot("pistol_3_recoil");
}

TEST_F(CombatPictures, ChargeAndThrowTheGrenade) {
  Hold("samples/arena/grenade");
  Shot("grenade_0_hold");
  LookAtAbility* lookAt = host->GetAbility<LookAtAbility>();
  lookAt->_lookAtTargetType = AimTargetTypes::None;
  thrower->StartThrowAim(kHand);
  lookAt->SetLookAtPosition({0, 1.6f, 6}, true);
  Frames(30);
  Shot("grenade_1_charge");
  thrower->Throw(kHand);
  for (int i = 0; i < 4; ++i) {
    // The first wait is 6 frames and the others 5, so the pictures fall 6, 11, 16 and 21 frames
    // after the throw, from 0.12 s to 0.42 s.
    Frames(i == 0 ? 6 : 5);
    Shot("grenade_2_throw_" + std::to_string(i));
  }
}

}  // namespace
}  // namespace characters::test
