/*
 * Tests spikes, a laser and a switcher that flips several traps, first through their states and
 * timers and then through what they do to a ball. Time passes only through Frames, so each check
 * turns seconds into a number of frames of kFrame each. TrapsTest builds spikes in code with
 * short, known durations, while the laser and kill tests instantiate templates. TrapKillsTest adds
 * a floor and counts the OnPlayerLose events that a killed ball brings about.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/event_controller.h"
#include "core/events/names.h"
#include "core/timers/timers_controller.h"
#include "engine/assets/scenes.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "game/behaviours/activatable.h"
#include "game/behaviours/laser_behaviour.h"
#include "game/behaviours/spikes_behaviour.h"
#include "game/game_fixture.h"

namespace game::test {
namespace {

using Spikes = SpikesBehaviour::SpikesStates;

core::TimerInfo Seconds(double seconds) {
  core::TimerInfo info;
  info.Time = core::DoubleValue(seconds);
  info.Scheduler = core::TimersController::Scheduler::TimeScale;
  return info;
}

struct TrapsTest : GameTest {
  // Builds spikes with a cycle of 1 + 0.4 + 0.6 + 0.2 = 2.2 s. The object is inactive while its
  // fields are filled, so the start state, durations and references are all set by the time it is
  // activated.
  SpikesBehaviour* MakeSpikes(bool cycling, Spikes start = Spikes::IDLE) {
    engine::SceneObject* object = world.CreateSceneObject("Spikes");
    object->SetActive(false);
    object->AddComponent<engine::BoxCollider>()->SetSize({1, 0.2f, 1});
    // A kinematic body is not moved by gravity or contacts, so the spikes stay where they are.
    object->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* stickable = object->AddComponent<Stickable>();
    // Off at the start, so a stickable flag seen later was set by the spikes' state.
    stickable->_stickableOnStart = false;
    auto* container = object->AddComponent<core::ColliderTriggerObjectsContainer>();
    auto* spikes = object->AddComponent<SpikesBehaviour>();
    spikes->_stickable = stickable;
    spikes->_colliderTriggerObjectsContainer = container;
    spikes->_changeStatesOnTimer = cycling;
    spikes->_startState = start;
    spikes->_idleTime = Seconds(1);
    spikes->_prewarmTime = Seconds(0.4);
    spikes->_activeTime = Seconds(0.6);
    spikes->_fadingTime = Seconds(0.2);
    object->SetActive(true);
    return spikes;
  }
  static Spikes State(const SpikesBehaviour& spikes) { return spikes.GetCurrentStateEnumValue<Spikes>(); }
};

TEST_F(TrapsTest, CyclingSpikesGoThroughEveryStateAndAreArmedFromActiveUntilIdle) {
  SpikesBehaviour* spikes = MakeSpikes(true);
  Frames(1);
  // Sampled in the middle of each state: idle 1 s, prewarm 0.4 s, active 0.6 s, fading 0.2 s.
  struct Sample {
    double at;
    Spikes state;
  };
  // The states end at 1.0, 1.4, 2.0 and 2.2 s, and the second round at 3.2 and 3.6 s. Each sample
  // lies at least 0.1 s from a change, so a frame of delay in the timers does no harm.
  const Sample samples[] = {{0.5, Spikes::IDLE},   {1.2, Spikes::PREWARM}, {1.7, Spikes::ACTIVE},
                            {2.1, Spikes::FADING}, {2.7, Spikes::IDLE},    {3.4, Spikes::PREWARM},
                            {3.9, Spikes::ACTIVE}};
  double now = 0;
  for (const Sample& sample : samples) {
    // Adding 0.5 rounds to the nearest frame. From 0.5 to 1.2 s at 0.02 s a frame is 35 frames,
    // even if the division comes out slightly below 35 and a plain cast would give 34.
    Frames(static_cast<int>((sample.at - now) / kFrame + 0.5));
    now = sample.at;
    EXPECT_EQ(State(*spikes), sample.state) << "at " << sample.at << " s";
    // Prewarm and fading leave the arming as the state before them set it.
    const bool armed = sample.state == Spikes::ACTIVE || sample.state == Spikes::FADING;
    EXPECT_EQ(spikes->_stickable->GetIsStickable(), armed) << "at " << sample.at << " s";
    EXPECT_EQ(spikes->_colliderTriggerObjectsContainer->GetIsChecking(), armed) << "at " << sample.at << " s";
  }
}

TEST_F(TrapsTest, ActivatingIdleSpikesSkipsPrewarmAndRunsTheActiveTimerOnce) {
  SpikesBehaviour* spikes = MakeSpikes(true);
  Frames(5);
  spikes->Activate(true);
  EXPECT_EQ(State(*spikes), Spikes::ACTIVE);
  EXPECT_TRUE(spikes->_stickable->GetIsStickable());
  // Five frames of the 1 s idle time have passed, so an idle timer still kept under this ID would
  // show about 0.9 s, not 0.6 s.
  EXPECT_NEAR(core::TimersController::Instance()->GetTimeLeftByTag(spikes->GetTimerID()), 0.6, kFrame + 1e-6);
  Frames(20);
  EXPECT_EQ(State(*spikes), Spikes::ACTIVE) << "the idle timer was replaced, not kept beside";
  // In all 35 frames, or 0.7 s, since the activation: past the 0.6 s of active time and still
  // within the 0.2 s of fading.
  Frames(15);
  EXPECT_EQ(State(*spikes), Spikes::FADING);
}

TEST_F(TrapsTest, SwitchingTwiceGivesEveryTrapItsFirstFlagBackAndSetTrapsSetsThemAll) {
  // Neither trap cycles, so from here on their states change through Activate and the switcher,
  // not through timers.
  SpikesBehaviour* idle = MakeSpikes(false);
  SpikesBehaviour* active = MakeSpikes(false, Spikes::ACTIVE);
  // Gives the two traps opposite flags before the first switch, so that a switcher which set them
  // all alike would be noticed.
  active->Activate(true);
  Frames(1);
  auto* switcher = world.CreateSceneObject("Switcher")->AddComponent<ActivatablesSwitcher>();
  switcher->_activatables = {engine::Ref<IActivatable>(idle), engine::Ref<IActivatable>(active)};
  switcher->SwitchTraps();
  EXPECT_EQ(State(*idle), Spikes::ACTIVE);
  EXPECT_EQ(State(*active), Spikes::IDLE);
  switcher->SwitchTraps();
  EXPECT_FALSE(idle->GetIsActivated());
  EXPECT_TRUE(active->GetIsActivated());
  EXPECT_EQ(State(*active), Spikes::ACTIVE);
  switcher->SetTraps(false);
  EXPECT_EQ(State(*idle), Spikes::IDLE);
  EXPECT_EQ(State(*active), Spikes::IDLE);
  EXPECT_FALSE(active->_stickable->GetIsStickable());
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

using LaserStates = LaserBehaviour::LaserStates;

TEST_F(TrapsTest, ACyclingLaserIsOffForItsIdleTimeAndOnForItsActiveTime) {
  engine::SceneObject* object = engine::InstantiateTemplate(world, "templates/laser");
  auto* laser = object->GetComponent<LaserBehaviour>();
  // The template's durations are replaced before the first frame runs, giving a cycle of 3 s.
  laser->_idleTime = Seconds(2);
  laser->_activeTime = Seconds(1);
  Frames(1);
  std::vector<bool> beam;  // every 0.5 s
  for (int i = 0; i < 12; ++i) {
    Frames(25);
    beam.push_back(laser->_laser->IsLaserEnabled());
    EXPECT_EQ(laser->_colliderRaycastObjectsContainer->GetIsChecking(), beam.back());
  }
  // Samples that fall on a change belong to the new state: on at 2.0 and 5.0 s, off at 3.0 and 6.0
  // s.
  EXPECT_EQ(beam, (std::vector<bool>{false, false, false, true, true, false, false, false, false, true, true,
                                     false}));
}

// The shipped traps on a floor with the shipped ball: each kills it while armed, and only then.
struct TrapKillsTest : TrapsTest {
  TrapKillsTest() {
    engine::SceneObject* floor = world.CreateSceneObject("Floor");
    // The floor is 1 high and centred at -0.5, so its top is at height 0.
    floor->GetTransform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 10});
    core::EventController::AddListener(core::DefaultEventMessage::OnPlayerLose,
                                       engine::Delegate<>(engine::Unowned([this] { ++losses; })));
  }
  engine::SceneObject* Ball(engine::Vector3 at) {
    engine::SceneObject* ball = engine::InstantiateTemplate(world, "templates/ball");
    ball->GetTransform().SetPosition(at);
    return ball;
  }
  int losses = 0;
};

TEST_F(TrapKillsTest, TheLaserBeamKillsTheBallBelowItOnlyOnceItSwitchesOn) {
  engine::SceneObject* laser = engine::InstantiateTemplate(world, "templates/laser");
  laser->GetTransform().SetPosition({0, 4, 0});
  auto* behaviour = laser->GetComponent<LaserBehaviour>();
  Ball({0, 0.28f, 0});
  // The idle time is read from the template, so the test follows a change to it. This stops 10
  // frames before the laser is due to switch on, and the next 30 frames end 20 after it.
  Frames(static_cast<int>(behaviour->_idleTime.Time.GetValue() / kFrame) - 10);
  EXPECT_EQ(losses, 0) << "an idle laser is harmless";
  Frames(30);
  // Exactly 1: the beam stays on the ball for several frames, but the loss must be raised once.
  EXPECT_EQ(losses, 1);
  EXPECT_TRUE(behaviour->_laser->IsRaycastImpacted()) << "the beam stops on the ball";
}

TEST_F(TrapKillsTest, SpikesKillABallThatLandsOnThemWhileActiveAndSpareItWhileIdle) {
  engine::SceneObject* spikes = engine::InstantiateTemplate(world, "templates/spikes");
  auto* behaviour = spikes->GetComponent<SpikesBehaviour>();
  // Switched off before the first frame, so the spikes stay idle during the 62 frames until
  // Activate.
  behaviour->_changeStatesOnTimer = false;
  Frames(2);
  Ball({0, 1.2f, 0});
  Frames(60);
  EXPECT_EQ(losses, 0) << "idle spikes are only a block";
  // The ball is not dropped again. It has had 60 frames to fall onto the block, so arming the
  // spikes under it must be enough to kill it.
  behaviour->Activate(true);
  Frames(30);
  EXPECT_EQ(losses, 1);
}

}  // namespace
}  // namespace game::test
