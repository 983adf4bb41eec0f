/*
 * Checks that the character finds a cover by raycast, glides to its cover point, peeks out to a
 * second point and returns, and that leaving gives back what cover had changed. The fixture builds
 * one wall with a Cover and its two points, and the tests call the ability directly and run frames
 * to let each glide finish. Aim clamp, turning and movement modes are read before or during cover
 * and compared after it. The last test takes the wall and then the soldier away.
 */
#include <gtest/gtest.h>

#include "characters/abilities/take_cover_ability.h"
#include "combat_fixture.h"

namespace characters::test {
namespace {

// A low wall 2 m ahead of the soldier, with its cover point just behind it and its peek point
// beside it; the cast looks 3 m ahead from chest height. Glides at 5 m/s and 360 degrees/s.
struct CoverTest : CombatTest {
  CoverTest() {
    // The box is 1.2 m high and centred at 0.6, so it stands on y = 0, and its 0.4 m depth puts
    // the near face at z = 1.8.
    wall = Wall("Wall", {0, 0.6f, 2});
    cover = wall->AddComponent<Cover>();
    engine::Transform& coverPoint = world.CreateSceneObject("CoverPoint")->GetTransform();
    coverPoint.SetPosition({0, 0, 1.5f});
    coverPoint.SetRotation(engine::math::Euler({0, 90, 0}));
    engine::Transform& peekPoint = world.CreateSceneObject("PeekPoint")->GetTransform();
    peekPoint.SetPosition({1.4f, 0, 1.5f});
    // Both points are objects of their own, not children of the wall, so destroying the wall
    // leaves them in the world.
    cover->_coverPoint = &coverPoint;
    cover->_uncoverPoint = &peekPoint;
    cover->_canTurningTowardsAim = false;
    cover->_aimClampWeight = 0.7f;
    take = body->AddAbility<TakeCoverAbility>();
    // At these speeds the 1.5 m to the cover point take 0.3 s and the quarter turn 0.25 s.
    take->_coverMoveTweenSpeed = 5;
    take->_coverRotateTweenSpeed = 360;
    core::Raycaster& cast = take->_coverClassRaycaster;
    // A ray 1 m up passes below the wall's top at 1.2 m and meets its near face after 1.8 m, well
    // within the 3 m.
    cast.GetOriginVector().SetValue({0, 1, 0});
    cast.GetDirectionVector().SetValue({0, 0, 1});
    cast.GetMaxDistance().SetValue(3);
    cast.SetLayerMask(1);
  }
  engine::SceneObject* Wall(const char* name, engine::Vector3 at) {
    engine::SceneObject* object = world.CreateSceneObject(name);
    object->GetTransform().SetPosition(at);
    object->AddComponent<engine::BoxCollider>()->SetSize({2, 1.2f, 0.4f});
    return object;
  }
  // Reads the first equipment aim, the one the tests watch for the cover's clamp weight; at()
  // throws if there is none.
  float ClampWeight() { return aim->GetEquipmentAims().at(0).AimIK->GetClampWeight(); }
  engine::Vector3 Where() { return body->GetTransform().GetPosition(); }

  engine::SceneObject* wall;
  Cover* cover;
  TakeCoverAbility* take;
};

TEST_F(CoverTest, APassingColliderWithoutACoverIsNoCover) {
  // Just the Cover component goes, so the ray still hits the wall's collider. No frame runs before
  // the check, so the component has to be gone at once.
  world.Destroy(cover, true);
  EXPECT_FALSE(take->CanTakeCover());
  EXPECT_EQ(take->GetNearestCover(), nullptr);
  take->StartCover();
  EXPECT_FALSE(take->InCover());
  world.Destroy(wall, true);
  EXPECT_FALSE(take->CanTakeCover()) << "nothing hit at all";
}

TEST_F(CoverTest, CoverGlidesInPeeksOutAndGivesTheAimItsSettingsBack) {
  // These values are taken before cover changes them; the end of the test expects the same ones
  // back.
  const float clampBefore = ClampWeight();
  const bool turnBefore = aim->GetCanTurningTowardsAim();
  const RotationMode rotationBefore = body->GetRotationMode();
  int started = 0, stopped = 0;
  // The counters must end at one each: the two peeks in between raise neither event.
  take->OnStartCover.AddListener(engine::Unowned([&started] { ++started; }));
  take->OnStopCover.AddListener(engine::Unowned([&stopped] { ++stopped; }));

  take->StartCover();
  ASSERT_TRUE(take->InCover());
  EXPECT_EQ(take->GetNearestCover(), cover);
  EXPECT_EQ(body->GetMovementMode(), MovementMode::None);
  EXPECT_FLOAT_EQ(ClampWeight(), 0.7f);
  EXPECT_FALSE(aim->GetCanTurningTowardsAim());
  Frames(25);
  EXPECT_LT(glm::length(Where() - engine::Vector3(0, 0, 1.5f)), 0.02f);
  EXPECT_NEAR(body->GetTransform().GetEulerAngles().y, 90, 1);

  take->StartUncover();
  EXPECT_TRUE(take->IsUncover());
  Frames(25);
  EXPECT_LT(glm::length(Where() - engine::Vector3(1.4f, 0, 1.5f)), 0.02f);
  take->StopUncover();
  Frames(25);
  EXPECT_LT(glm::length(Where() - engine::Vector3(0, 0, 1.5f)), 0.02f);

  take->StartUncover();
  // No frame has run since StartUncover, so the glide towards the peek point is just beginning
  // when cover ends.
  take->StopCover();  // leaving while peeking ends the peek too
  EXPECT_FALSE(take->InCover());
  EXPECT_FALSE(take->IsUncover());
  EXPECT_FLOAT_EQ(ClampWeight(), clampBefore);
  EXPECT_EQ(aim->GetCanTurningTowardsAim(), turnBefore);
  EXPECT_EQ(body->GetRotationMode(), rotationBefore);
  EXPECT_NE(body->GetMovementMode(), MovementMode::None);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(stopped, 1);
  // A glide left running would carry the body on towards the peek point, 1.4 m to the side, far
  // beyond the 0.1 m allowed.
  const engine::Vector3 left = Where();
  Frames(10);
  EXPECT_LT(glm::length(Where() - left), 0.1f) << "the glide was killed";
}

TEST_F(CoverTest, DestroyingTheCoverOrTheCharacterInCoverIsClean) {
  take->StartCover();
  Frames(5);
  world.Destroy(wall);
  Frames(5);
  take->StartUncover();  // its cover is gone: no peeking
  EXPECT_FALSE(take->IsUncover());
  // StopCover has to end the state even though the Cover it was entered with no longer exists.
  take->StopCover();
  EXPECT_FALSE(take->InCover());
  world.Destroy(soldier);
  Frames(5);
}

}  // namespace
}  // namespace characters::test
