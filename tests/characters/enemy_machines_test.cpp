/*
 * Loads an arena scene and steps it frame by frame to check what a patrolling enemy and a posted
 * guard do. The fixture looks up the three bodies and the two state machines once, and the tests
 * then provoke changes by teleporting the player, dealing damage or destroying objects. They step
 * until a state or event shows up, or until a time limit runs out. Tests about a single enemy
 * destroy the other one first, so that its shots and movement can't blur the result. The last test
 * needs no scene and calls a bare state machine directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "characters/abilities/ability_controller.h"
#include "characters/abilities/damage_ability.h"
#include "characters/abilities/inventory_ability.h"
#include "characters/abilities/nav_mesh_agent_ability.h"
#include "characters/ai/go_to_destination_attack_state_machine.h"
#include "characters/ai/patrol_follow_attack_state_machine.h"
#include "characters_fixture.h"
#include "engine/assets/scenes.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace characters::test {
namespace {

using PatrolState = PatrolFollowAttackStateMachine::BehaviourStates;
using GuardState = GoToDestinationAttackStateMachine::BehaviourStates;

// The arena's enemies: a patroller on points A, B, C (waits 1, 2 and 3 s) that sees the player
// within 6 m and attacks from 5 m, and a guard that walks to its post and fires from there.
struct EnemyMachinesTest : CharactersTest {
  EnemyMachinesTest() {
    scene = &engine::Scenes::Load(world, "samples/arena");
    patrolBody = Body("/Enemies/Patroller");
    guardBody = Body("/Enemies/Guard");
    player = Body("/Player/Soldier");
    patrol = patrolBody->GetSceneObject().GetComponent<PatrolFollowAttackStateMachine>();
    guard = guardBody->GetSceneObject().GetComponent<GoToDestinationAttackStateMachine>();
    // Two frames pass here, so a test starts with machines that have already been stepped once or
    // twice, not freshly loaded.
    Frames(2);
  }
  // The path names a character's root, while the controller sits on the child called Body. The
  // enemies carry their state machine on that same child, which is why the constructor can fetch
  // it from the controller's scene object.
  AbilityController* Body(const char* path) {
    engine::SceneObject* root = scene->Find(path);
    return root->GetTransform().Find("Body")->GetSceneObject().GetComponent<AbilityController>();
  }
  engine::Vector3 Point(const char* path) { return scene->Find(path)->GetTransform().GetPosition(); }
  // Distance on the ground plane. Height is dropped, so a body and a marker at different heights
  // still compare: (0, 0, 0) and (3, 5, 4) are 5 apart.
  static float Flat(engine::Vector3 a, engine::Vector3 b) {
    return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
  }
  float Health(AbilityController* body) { return body->GetAbility<DamageAbility>()->GetHealth(); }
  void Kill(AbilityController* body) { body->GetAbility<DamageAbility>()->KillNow(); }
  // Steps one frame at a time and tests the condition before each frame and once more after the
  // last. A condition that already holds costs no frame, and one that turns true in the final
  // frame still counts. At 50 frames a second a limit of 3 s allows about 150 frames.
  template <class F>
  bool RunUntil(F done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  engine::Scene* scene;
  // These pointers own nothing. Once a test destroys an object through the world, the pointers to
  // its body and machine must not be used again.
  AbilityController *patrolBody, *guardBody, *player;
  PatrolFollowAttackStateMachine* patrol;
  GoToDestinationAttackStateMachine* guard;
};

TEST_F(EnemyMachinesTest, APatrolVisitsItsPointsInOrderWaitingAtEach) {
  world.Destroy(scene->Find("/Enemies/Guard"));  // nobody shoots the player meanwhile
  const char* points[] = {"/Enemies/PatrolA", "/Enemies/PatrolB", "/Enemies/PatrolC"};
  const double waits[] = {1, 2, 3};
  // The list starts with the index chosen at load, and each leg adds the one that follows it.
  std::vector<int> visits{patrol->GetCurrentPatrolIndex()};
  EXPECT_EQ(visits[0], 0) << "A is the nearest point";
  int at = 0, arrivals = 0;
  // Only the agent's report of reaching the point it walks to counts: it still reports the point
  // before in the frames after a wait ended.
  patrolBody->GetAbility<NavMeshAgentAbility>()->OnDestinationReached.AddListener(engine::Unowned([&] {
    // The lambda captures the index by reference, so it measures against the point of the current
    // leg, which the loop changes.
    if (Flat(patrolBody->GetPosition(), Point(points[at])) < 0.5f) ++arrivals;
  }));
  for (int leg = 0; leg < 4; ++leg) {
    at = visits.back();
    // Cleared for each leg, since an arrival left over from the leg before would end the next wait
    // at once.
    arrivals = 0;
    ASSERT_TRUE(RunUntil([&] { return arrivals > 0; }, 15)) << "never reached point " << at;
    // Counts the time from the arrival until the index moves on. The cap of 10 s makes a patroller
    // that never leaves fail the check below instead of hanging the test.
    double stood = 0;
    while (patrol->GetCurrentPatrolIndex() == at && stood < 10) Frames(1), stood += kFrame;
    // A frame and a half of tolerance, 0.03 s, because the wait can only end on a frame boundary.
    EXPECT_NEAR(stood, waits[at], 1.5 * kFrame) << "the wait at point " << at << " runs from the arrival";
    visits.push_back(patrol->GetCurrentPatrolIndex());
  }
  EXPECT_EQ(visits, (std::vector<int>{0, 1, 2, 0, 1})) << "in index order, wrapping after the last";
  EXPECT_EQ(patrol->GetState(), PatrolState::PATROL);
}

TEST_F(EnemyMachinesTest, AHitWhilePatrollingTurnsThePatrollerTowardItsSourceForAWhile) {
  world.Destroy(scene->Find("/Enemies/Guard"));
  Frames(120);  // on the way from A to B, facing +Z
  // Kept to show that the interruption does not advance the patrol to another point.
  const int heading = patrol->GetCurrentPatrolIndex();
  auto push = std::make_shared<items::DamageInfo>();
  push->DamageValue = 1;
  push->DamageForce = {0, 0, 30};  // from behind: the shooter stands at -Z
  patrolBody->GetAbility<DamageAbility>()->TakeDamage(push);
  Frames(40);
  // A forward z below -0.8 means facing within about 37 degrees of -Z, the side opposite to the
  // push.
  EXPECT_LT(patrolBody->GetTransform().GetForward().z, -0.8f) << "it turned round toward the hit";
  const engine::Vector3 stood = patrolBody->GetPosition();
  Frames(5);
  EXPECT_LT(Flat(patrolBody->GetPosition(), stood), 0.1f) << "and stands while it looks";
  // Counted from the hit, the patroller still stands at frame 45 (0.9 s) and must have walked off
  // by frame 75 (1.5 s).
  Frames(30);
  EXPECT_EQ(patrol->GetCurrentPatrolIndex(), heading);
  EXPECT_GT(Flat(patrolBody->GetPosition(), stood), 0.3f) << "then walks on to the same point";
}

TEST_F(EnemyMachinesTest, ThePatrollerSeesFollowsAttacksLosesSightAndGoesBack) {
  world.Destroy(scene->Find("/Enemies/Guard"));
  Frames(20);
  int found = 0, lost = 0, attacks = 0;
  patrol->OnTargetFound.AddListener(engine::Unowned([&found](engine::Ref<items::IDamagable>) { ++found; }));
  patrol->OnTargetLost.AddListener(engine::Unowned([&lost] { ++lost; }));
  patrol->OnStartAttack.AddListener(engine::Unowned([&attacks] { ++attacks; }));
  const engine::Vector3 at = patrolBody->GetPosition();
  // 5.5 m lies between the attack range of 5 m and the sight range of 6 m, so the machine has to
  // pass through FOLLOW before it can attack.
  player->SetPosition(at + engine::Vector3(5.5f, 0, 0), true);  // seen, but out of range
  ASSERT_TRUE(RunUntil([&] { return patrol->GetState() == PatrolState::FOLLOW; }, 1));
  EXPECT_EQ(found, 1);
  EXPECT_EQ(patrol->GetCurrentTarget(), player->GetAbility<DamageAbility>());
  ASSERT_TRUE(RunUntil([&] { return patrol->GetState() == PatrolState::ATTACK; }, 3)) << "it closes in";
  EXPECT_EQ(attacks, 1);
  const float before = Health(player);
  Frames(150);
  EXPECT_LT(Health(player), before) << "and fires";

  // 14 m is far beyond sight, so the target is lost in the middle of the attack.
  player->SetPosition(patrolBody->GetPosition() + engine::Vector3(0, 0, 14), true);
  ASSERT_TRUE(RunUntil([&] { return lost == 1; }, 1));
  // The loss event and the state change need not fall in the same frame, so the state gets a short
  // time of its own to leave ATTACK.
  ASSERT_TRUE(RunUntil([&] { return patrol->GetState() != PatrolState::ATTACK; }, 0.2));
  EXPECT_EQ(patrol->GetState(), PatrolState::FOLLOW) << "searching";
  Frames(60);
  EXPECT_EQ(patrol->GetState(), PatrolState::FOLLOW) << "for the search time";
  // Together with the 60 frames before, this brackets the search: still running after 1.2 s, over
  // by 1.6 s.
  Frames(20);
  EXPECT_EQ(patrol->GetState(), PatrolState::PATROL) << "then back to the patrol";
}

TEST_F(EnemyMachinesTest, ALostTargetIsSoughtWhereItWasLastSeenFacingItsWay) {
  world.Destroy(scene->Find("/Enemies/Guard"));
  patrol->_moveToLastTargetPointOnTargetLost = true;
  Frames(20);
  int reached = 0, lost = 0;
  patrol->OnReachLastTargetPoint.AddListener(engine::Unowned([&reached] { ++reached; }));
  patrol->OnTargetLost.AddListener(engine::Unowned([&lost] { ++lost; }));
  // The player's starting place is out of the patroller's sight, so it serves as the hiding place
  // later.
  const engine::Vector3 home = player->GetPosition();
  player->SetPosition(patrolBody->GetPosition() + engine::Vector3(5.5f, 0, 0), true);
  ASSERT_TRUE(RunUntil([&] { return patrol->GetState() == PatrolState::ATTACK; }, 3));

  // Seen last out here, facing across the patroller's way, before slipping off home unseen.
  player->SetPosition(patrolBody->GetPosition() + engine::Vector3(0, 0, 10), true);
  // +X is at right angles to the +Z line from the patroller to the player. A patroller that merely
  // kept its walking direction would therefore fail the facing check.
  player->RotateTowards({1, 0, 0}, true, true);
  const engine::Vector3 seen = player->GetPosition();
  // The loss has to be reported before the player goes home, or the last seen point might no
  // longer be this one.
  ASSERT_TRUE(RunUntil([&] { return lost == 1; }, 1));
  player->SetPosition(home, true);
  ASSERT_TRUE(RunUntil([&] { return reached > 0; }, 5)) << "it walks to where the player was";
  EXPECT_EQ(patrol->GetState(), PatrolState::FOLLOW);
  EXPECT_LT(Flat(patrolBody->GetPosition(), seen), 1.0f);
  Frames(40);
  // A forward x above 0.9 is within about 26 degrees of +X.
  EXPECT_GT(patrolBody->GetTransform().GetForward().x, 0.9f) << "and looks the way the player faced";
  ASSERT_TRUE(RunUntil([&] { return patrol->GetState() == PatrolState::PATROL; }, 1.5));
  // The patroller stood at the point for many frames, yet the event came just once.
  EXPECT_EQ(reached, 1);
}

TEST_F(EnemyMachinesTest, TheGuardWalksToItsPostAndFiresAndBothStopWhenDead) {
  world.Destroy(scene->Find("/Enemies/Patroller"));
  player->SetPosition({2, 0, -6}, true);  // out from behind the wall
  ASSERT_EQ(guard->GetState(), GuardState::GO_TO_DESTINATION);
  EXPECT_EQ(guard->GetCurrentTarget(), player->GetAbility<DamageAbility>()) << "the player, by its tag";
  ASSERT_TRUE(RunUntil([&] { return guard->GetState() == GuardState::ATTACK; }, 15));
  // ATTACK begins on arrival, so the guard must be close to its post at this moment.
  EXPECT_LT(Flat(guardBody->GetPosition(), Point("/Enemies/Post")), 0.6f);
  const float before = Health(player);
  Frames(150);
  EXPECT_LT(Health(player), before);

  Kill(guardBody);
  // These frames let whatever was under way at the death play out before the health is noted,
  // because the comparison below is exact.
  Frames(10);
  const float afterDeath = Health(player);
  Frames(150);
  EXPECT_EQ(Health(player), afterDeath) << "a dead guard fires no more";
}

TEST_F(EnemyMachinesTest, ADeadPatrollerNeitherChasesNorFires) {
  world.Destroy(scene->Find("/Enemies/Guard"));
  Frames(20);
  player->SetPosition(patrolBody->GetPosition() + engine::Vector3(5.5f, 0, 0), true);
  // The kill comes during the chase, when both walking on and opening fire would be the next
  // things to happen.
  ASSERT_TRUE(RunUntil([&] { return patrol->GetState() == PatrolState::FOLLOW; }, 1));
  Kill(patrolBody);
  Frames(10);
  const engine::Vector3 fell = patrolBody->GetPosition();
  const float health = Health(player);
  Frames(150);
  // The small allowance covers the body settling after the fall, not a walk.
  EXPECT_LT(Flat(patrolBody->GetPosition(), fell), 0.3f);
  EXPECT_FALSE(patrolBody->GetAbility<NavMeshAgentAbility>()->IsPathFollowing()) << "no walk is asked for";
  EXPECT_EQ(Health(player), health);
}

TEST_F(EnemyMachinesTest, DestroyingTheGunOrTheTargetMidAttackIsClean) {
  player->SetPosition({2, 0, -6}, true);
  ASSERT_TRUE(RunUntil([&] { return guard->GetState() == GuardState::ATTACK; }, 15));
  Frames(60);
  auto* inventory = guardBody->GetAbility<InventoryAbility>();
  // The gun vanishes while its owner is in ATTACK, and the frames that follow run the attack
  // without it.
  world.Destroy(&inventory->HeldInSlot(items::EquipmentSlots::RightHandEquipment)->GetSceneObject());
  Frames(60);
  // 4 m is inside both sight and attack range, so this patroller starts shooting soon.
  player->SetPosition(patrolBody->GetPosition() + engine::Vector3(4, 0, 0), true);
  ASSERT_TRUE(RunUntil([&] { return patrol->GetState() == PatrolState::ATTACK; }, 3));
  // From here on the fixture's player pointer is stale, so the checks below read the machines
  // only.
  world.Destroy(scene->Find("/Player/Soldier"));
  Frames(60);
  EXPECT_EQ(patrol->GetCurrentTarget(), nullptr);
  EXPECT_NE(patrol->GetState(), PatrolState::ATTACK);
  EXPECT_EQ(guard->GetState(), GuardState::ATTACK) << "its target is gone: it idles";
}

// The rule is one wait for each patrol point, restored by calling the change handler after each
// resize of the point list.
TEST(PatrolPointsTest, TheWaitListFollowsThePointList) {
  PatrolFollowAttackStateMachine machine;
  machine._patrolPoints.resize(3);
  machine.OnPatrolPointsChange();
  EXPECT_EQ(machine._patrolTimes.size(), 3u) << "new default waits";
  // The 7 marks the last of three waits. Growing to five points must then copy it into entries 3
  // and 4.
  machine._patrolTimes[2].Time = core::DoubleValue(7);
  machine._patrolPoints.resize(5);
  machine.OnPatrolPointsChange();
  ASSERT_EQ(machine._patrolTimes.size(), 5u);
  EXPECT_EQ(machine._patrolTimes[4].Time.GetValue(), 7) << "copies of the last wait";
  // The 2 marks entry 1, which must survive the cut from five to two, so entries 2 to 4 are the
  // ones dropped.
  machine._patrolTimes[1].Time = core::DoubleValue(2);
  machine._patrolPoints.resize(2);
  machine.OnPatrolPointsChange();
  ASSERT_EQ(machine._patrolTimes.size(), 2u);
  EXPECT_EQ(machine._patrolTimes[1].Time.GetValue(), 2) << "dropped from the end";
  machine._patrolPoints.clear();
  machine.OnPatrolPointsChange();
  EXPECT_TRUE(machine._patrolTimes.empty());
}

}  // namespace
}  // namespace characters::test
