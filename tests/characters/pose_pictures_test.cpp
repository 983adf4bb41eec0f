/*
 * Draws characters in combat and driving poses to image files for a person to look at, with checks
 * on the state behind the pictures. SetUp opens a headless window and a world, then Stage adds
 * ground, light and camera. Each test creates a character from a template, finds its controller
 * with BodyOf, steps the world until a pose has settled and calls Shot. The checks cover states
 * such as reacting or being in cover and the distance of a hand from its goal; how a pose looks is
 * not checked.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "characters/abilities/ability_controller.h"
#include "characters/abilities/aim_ability.h"
#include "characters/abilities/damage_ability.h"
#include "characters/abilities/drivable_ability.h"
#include "characters/abilities/full_body_ik_damage_reaction.h"
#include "characters/abilities/take_cover_ability.h"
#include "characters/register.h"
#include "core/register.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/full_body_ik.h"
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
#include "engine/scene/world.h"
#include "items/register.h"
#include "picture_fixture.h"
#include "test_vehicle.h"

namespace characters::test {
namespace {

using namespace engine;

// The combat poses drawn into the test's temporary folder (TUMBLESHOT_PICTURES names another):
// an enemy reaching for a hit, the soldier in cover and peeking, a figure driving the test car.
struct PosePictures : PictureTest {
  void SetUp() override {
    OpenPictureWorld("pose_pictures");
    // A skip or fatal failure inside OpenPictureWorld returns from that function only. Without
    // this line Stage would run on a world that may still be null.
    if (IsSkipped() || HasFatalFailure()) return;
    Stage();
  }

  Material* Paint(Color color) {
    // The world owns the material, so the bare pointer holds only until TearDown resets the world.
    auto* material = world->Adopt(std::make_unique<Material>(), &TypeOf<Material>());
    material->SetColor(color);
    return material;
  }
  SceneObject* Block(const char* name, Vector3 at, Vector3 size, Color color) {
    SceneObject* block = world->CreateSceneObject(name);
    block->GetTransform().SetPosition(at);
    // Collider and mesh get the same size, so what the picture shows is what rays and bodies meet.
    block->AddComponent<BoxCollider>()->SetSize(size);
    auto* mesh = block->AddComponent<MeshRenderer>();
    mesh->SetSize(size);
    mesh->SetMaterial(Paint(color));
    return block;
  }
  void Stage() {
    Block("Ground", {0, -0.5f, 0}, {60, 1, 60}, {0.74f, 0.79f, 0.83f, 1});
    SceneObject* sun = world->CreateSceneObject("Sun");
    sun->GetTransform().SetRotation(math::LookRotation(math::Normalized({0.5f, -0.7f, 0.5f})));
    sun->AddComponent<Light>();
    SceneObject* eye = world->CreateSceneObject("Main Camera");
    eye->GetTransform().SetRotation(math::Euler({20, 25, 0}));
    camera = eye->AddComponent<Camera>();
  }
  void Shot(const std::string& name, Vector3 center, float size = 2.6f) {
    camera->FitRectangle(center, {size, size});
    // The fixture turns off drawing in every frame, so stepping the world draws nothing and the
    // picture has to be rendered here, after the camera is placed and before it is saved.
    Renderer::Get().Render();
    ASSERT_TRUE(Renderer::Get().SaveScreenshot((folder / (name + ".png")).string()));
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->RunFrame(0.02);
  }
  static AbilityController* BodyOf(SceneObject* root) {
    // The templates used here keep the controller on a child named Body. Nothing is checked on the
    // way, so a template without that child cannot be used with this helper.
    return root->GetTransform().Find("Body")->GetSceneObject().GetComponent<AbilityController>();
  }

  Camera* camera = nullptr;
};

TEST_F(PosePictures, AnEnemyReachesForWhereItWasHit) {
  SceneObject* enemy = InstantiateTemplate(*world, "samples/arena/enemy");
  enemy->GetTransform().SetRotation(math::Euler({0, 200, 0}));
  AbilityController* body = BodyOf(enemy);
  Frames(30);
  Shot("reaction_0_idle", body->GetPosition() + Vector3(0, 1, 0));
  auto hit = std::make_shared<items::DamageInfo>();
  hit->DamageValue = 1;
  Transform& chest = *body->GetTransform().Find("Skeleton/Hips/Chest");
  // The point is given in the chest's own space and turned into world space after the idle frames,
  // so it fits the enemy's turn of 200 degrees and its settled pose.
  hit->DamagePosition = chest.TransformPoint({0.15f, 0.1f, 0.2f});  // the right of the chest, in front
  body->GetAbility<DamageAbility>()->TakeDamage(hit);
  auto* reaction = body->GetSceneObject().GetComponent<FullBodyIKDamageReaction>();
  EXPECT_TRUE(reaction->IsReacting());
  // After 0.4 s the reach is still held, so hand and goal can be compared; 60 frames later the
  // reaction must have ended by itself.
  Frames(20);
  Shot("reaction_1_reaching", body->GetPosition() + Vector3(0, 1, 0));
  auto& solver = *body->GetSceneObject().GetComponent<FullBodyIK>();
  // The limb's end is where the solver brought the hand, the effector's target where it was asked
  // to go. Their distance measures the solver, not the choice of the goal.
  const Vector3 hand = solver.GetLimb(FullBodyIK::Limb::LeftHand).end->GetPosition();
  const Vector3 goal = solver.GetEffector(FullBodyIK::Limb::LeftHand).target->GetPosition();
  EXPECT_LT(glm::length(hand - goal), 0.1f) << "the left hand is on its goal";
  Frames(60);
  EXPECT_FALSE(reaction->IsReacting());
  Shot("reaction_2_after", body->GetPosition() + Vector3(0, 1, 0));
}

TEST_F(PosePictures, TheSoldierInCoverAndPeekingOut) {
  SceneObject* wall = Block("Wall", {0, 0.6f, 1.2f}, {2.2f, 1.2f, 0.4f}, {0.55f, 0.45f, 0.4f, 1});
  auto* cover = wall->AddComponent<Cover>();
  Transform& coverPoint = world->CreateSceneObject("CoverPoint")->GetTransform();
  // The wall's near face is at z 1, so the soldier hides 0.4 m from it. The peek point at x 1.45
  // is 0.35 m past the wall's edge at 1.1, enough to see round it.
  coverPoint.SetPosition({0, 0, 0.6f});
  Transform& peekPoint = world->CreateSceneObject("PeekPoint")->GetTransform();
  peekPoint.SetPosition({1.45f, 0, 0.6f});
  cover->_coverPoint = &coverPoint;
  cover->_uncoverPoint = &peekPoint;
  cover->_aimClampWeight = 0.5f;
  auto clip = [&](const char* path) {
    core::AnimationInfo info;
    // The cast gives null when the loaded asset is not an animation clip.
    info.ClipTransition.Clip =
        Ref<AnimationClip>(dynamic_cast<AnimationClip*>(world->Get<Assets>().Load(path)));
    info.ClipTransition.FadeDuration = 0.2f;
    // The pose is held when the clip ends; fading out would lose it before the picture is taken.
    info.FadeOutOnAnimationEnd = false;
    return info;
  };
  cover->_coverAnimationInfo = clip("animations/mover_crouch_idle");
  cover->_uncoverAnimationInfo = clip("animations/target_idle");
  SceneObject* soldier = InstantiateTemplate(*world, "samples/arena/soldier");
  AbilityController* body = BodyOf(soldier);
  body->_isAICharacter = true;
  auto* take = body->AddAbility<TakeCoverAbility>();
  take->_coverMoveTweenSpeed = 4;
  take->_coverRotateTweenSpeed = 360;
  core::Raycaster& cast = take->_coverClassRaycaster;
  cast.GetOriginVector().SetValue({0, 0.8f, -0.5f});
  cast.GetDirectionVector().SetValue({0, 0, 1});
  cast.GetMaxDistance().SetValue(3);
  cast.SetLayerMask(1);
  soldier->GetTransform().SetPosition({0, 0, -0.5f});
  // An ability added to a running controller joins some frames late, so the soldier gets time
  // before cover is asked for.
  Frames(20);
  take->StartCover();
  ASSERT_TRUE(take->InCover());
  // From z -0.5 to the cover point at 0.6 are 1.1 m, about 0.3 s at a speed of 4. The 0.8 s also
  // leave time for the turn and the fade into the crouch.
  Frames(40);
  // The camera now looks back towards -z from beyond the wall, so the wall hides the crouching
  // soldier and shows him when he peeks. Centring both pictures at x 0.5 keeps both points in
  // view.
  camera->GetTransform().SetRotation(math::Euler({25, 200, 0}));
  Shot("cover_0_hidden", {0.5f, 0.8f, 0.8f}, 3.4f);
  take->StartUncover();
  Frames(40);
  Shot("cover_1_peeking", {0.5f, 0.8f, 0.8f}, 3.4f);
}

TEST_F(PosePictures, AFigureDrivesTheTestCar) {
  TestCar* car = TestCar::Make(*world, {0, 0, 4});
  auto* paint = car->GetSceneObject().AddComponent<MeshRenderer>();
  // The mesh is there to make the car visible in the pictures.
  paint->SetSize({2, 1, 4});
  paint->SetMaterial(Paint({0.3f, 0.5f, 0.85f, 1}));
  SceneObject* figure = InstantiateTemplate(*world, "templates/target");
  AbilityController* body = BodyOf(figure);
  auto* drive = body->AddAbility<DrivableAbility>();
  core::Raycaster& cast = drive->_checkNearbyVehicleRaycaster;
  cast.GetOriginVector().SetValue({0, 0.8f, 0});
  cast.GetDirectionVector().SetValue({0, 0, 1});
  cast.GetMaxDistance().SetValue(4);
  cast.SetLayerMask(1);
  Frames(20);
  // The lookup comes first and stops the condition when no vehicle is found, so entering is tried
  // only after one was.
  ASSERT_TRUE(drive->IsAccessibleVehicleNearby(0) && drive->EnterVehicle(0));
  // Motor and steering are set once, after entering, and have to hold through the next 60 frames.
  drive->SetMotor(0.6f);
  drive->SetSteering(0.3f);
  Frames(60);
  Shot("driving", car->GetTransform().GetPosition() + Vector3(0, 0.8f, 0), 5);
  drive->ExitVehicle();
  // The figure gets 0.4 s to leave the car, and the wider view of 6 m makes room for it beside the
  // car.
  Frames(20);
  Shot("driving_left", car->GetTransform().GetPosition() + Vector3(0, 0.8f, 0), 6);
}

}  // namespace
}  // namespace characters::test
