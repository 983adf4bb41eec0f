/*
 * Checks when a walking character makes footstep sounds and which clip is chosen. The fixture
 * connects the ability to a feedback player with one feedback and replaces the world's sound
 * output, so that each clip lands in a list. The tests then drive speed or call the step directly
 * and read that list.
 */
#include <gtest/gtest.h>

#include "characters/abilities/footstep_ability.h"
#include "core/tags/tags_component.h"
#include "engine/base/data_node.h"
#include "engine/base/errors.h"
#include "engine/base/serde.h"
#include "engine/feedback/feedback_outputs.h"
#include "movement_fixture.h"

namespace characters::test {
namespace {

// Reads settings that hold no references, assets or events.
struct PlainContext final : engine::LoadContext {
  void ResolveObject(const engine::DataNode& where, std::function<void(engine::SceneObject*)>) override {
    where.Fail("no refs");
  }
  // The overrides that return a pointer have no return statement, so they rely on Fail not coming
  // back.
  engine::Object* LoadAsset(const engine::DataNode& where, const engine::TypeInfo*) override {
    where.Fail("no assets");
  }
  void WireEvent(const engine::DataNode& where, std::vector<const engine::TypeInfo*>,
                 std::function<void(std::vector<engine::WiredCall>)>) override {
    where.Fail("no events");
  }
  engine::Object* ResolveCopiedRef(const engine::DataNode& where) override { where.Fail("no copies"); }
};

// A footstep ability whose feedback player's sounds are collected.
struct FootstepTest : MovementTest {
  FootstepTest() {
    auto* player = character->AddComponent<engine::FeedbackPlayer>();
    player->GetFeedbacks().push_back(engine::Feedback{});
    footstep = character->AddComponent<FootstepAbility>();
    footstep->_footstepFX = player;
    footstep->_audioClips = {"audio/step.wav"};
    // Steps need at least half of the maximum speed, and the gap between them is 0.2 s.
    footstep->_minCharacterSpeedForFootstepTrigger = 0.5f;
    footstep->_timeGapForFootstepTrigger.Time = core::DoubleValue(0.2);
    world.Get<engine::FeedbackOutputs>().playSound =
        engine::Unowned([this](const engine::FeedbackSound& sound) { played.push_back(sound.clip); });
  }
  // The world owns the tag, and each call makes a new one.
  core::Tag* MakeTag() { return world.Adopt(std::make_unique<core::Tag>(), &engine::TypeOf<core::Tag>()); }
  FootstepAbility* footstep;
  std::vector<std::string> played;
};

TEST_F(FootstepTest, StepsComeOncePerGapAtSpeedAndAtOnceAfterStopping) {
  Start();
  host->SetMovementDirection({0, 0, 1});
  Frames(50);  // a second at full speed: a step each 0.2 s
  // One second divided by 0.2 s gives five steps. The bounds leave one either way for the speeding
  // up and for a step at the very start.
  EXPECT_GE(played.size(), 4u);
  EXPECT_LE(played.size(), 6u);
  host->SetMovementDirection(engine::Vector3(0));
  // 1.2 s is enough to come to rest and is much longer than the gap, so no old gap holds back the
  // next step.
  Frames(60);
  const size_t before = played.size();
  host->SetMovementDirection({0, 0, 1});
  // 8 frames are 0.16 s, less than the gap, so there is room for exactly one step.
  Frames(8);
  EXPECT_EQ(played.size(), before + 1) << "starting again steps at once, then waits for the gap";
}

TEST_F(FootstepTest, TheSpeedRatioDecidesAtItsMinimumAndAZeroMaximumNeverSteps) {
  // 3 of 6 is exactly the minimum ratio and counts, while 2.9 of 6 is about 0.48 and does not. A
  // maximum of 0 leaves no ratio to compute and must give no step.
  struct Case {
    float speed, maxSpeed;
    bool steps;
  } cases[] = {{3, 6, true}, {2.9f, 6, false}, {3, 0, false}};
  Start();
  for (const Case& c : cases) {
    host->SetMaxWalkSpeed(c.maxSpeed);
    host->SetMovementMode(MovementMode::None, 0);  // the velocity stays as set
    host->SetVelocity({c.speed, 0, 0});
    played.clear();
    // Switching the ability off and on lets each case begin anew, so that a single frame decides
    // it.
    footstep->SetActive(false);
    footstep->SetActive(true);
    Frames(1);
    EXPECT_EQ(!played.empty(), c.steps) << c.speed << " of " << c.maxSpeed;
  }
}

TEST_F(FootstepTest, TaggedGroundPlaysTheLastMatchingRowsClip) {
  core::Tag* stone = MakeTag();
  core::Tag* wet = MakeTag();
  // The floor stays inactive until its tag component has been read in, so the component does not
  // come alive half filled.
  floor->SetActive(false);
  auto* tags = floor->AddComponent<core::TagsComponent>();
  PlainContext context;
  // The record holds one tag set without tags, so nothing in it has to be resolved through the
  // context.
  auto document = engine::DataNode::Parse(R"({"_tagsSets": [{"_tags": []}]})", "test.json");
  engine::detail::ReadRecord(engine::TypeOf<core::TagsComponent>(), tags, engine::DataNode::Root(document),
                             context);
  floor->SetActive(true);
  tags->SetTags({stone, wet});
  footstep->_audioClipType = FootstepAbility::AudioClipType::Tagged;
  // The first and third rows match the floor's tags, and the grass row uses a tag that the floor
  // lacks. The later match wins, not the first.
  footstep->_taggedAudioClips = {
      {"audio/stone.wav", {stone}}, {"audio/grass.wav", {MakeTag()}}, {"audio/wet.wav", {wet}}};
  // With steps triggered by event, walking time adds none of its own, so the list holds just the
  // one called for below.
  footstep->_useEventForFootstepTrigger = true;
  Start();
  footstep->Footstep(true);
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0], "audio/wet.wav");
}

}  // namespace
}  // namespace characters::test
