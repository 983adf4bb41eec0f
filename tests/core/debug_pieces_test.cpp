/*
 * Exercises four small pieces: the frame-rate counter, the currency presets written by the debug
 * manager, the cached body velocity and the animation duration. The cases share only the fixture's
 * world and data folder. Order matters in the currency case: the listener has to be in place
 * before a template is instantiated, because the presets are written during that call and not in a
 * later frame.
 */
#include "core/animation/animation_info.h"
#include "core/data_fixture.h"
#include "core/debug/debug_manager.h"
#include "core/debug/fps_counter.h"
#include "core/events/event_controller.h"
#include "core/physics/rigidbody_cached_velocities.h"
#include "core/saves/currency_helper.h"
#include "engine/assets/scenes.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"

namespace core::test {
namespace {

using DebugPiecesTest = CoreDataTest;

TEST_F(DebugPiecesTest, AlternatingFrameTimesAverageTowardTheirMean) {
  FPSCounter* counter = FPSCounter::Instance();
  // The expected 45 is the mean of the two rates, 30 and 60. Averaging the frame times instead
  // would give 1 / 0.025 = 40, outside the 0.5 allowed.
  for (int i = 0; i < 200; ++i) world.RunFrame(i % 2 ? 1.0 / 60 : 1.0 / 30);
  EXPECT_TRUE(counter->GetIsFPSCounterStarted());
  EXPECT_NEAR(counter->GetAverageFPS(), 45, 0.5);
}

TEST_F(DebugPiecesTest, DebugManagerWritesPresetsOnlyInDebugMode) {
  std::vector<std::pair<CurrencyTypes, int32_t>> shown;
  engine::SceneObject* listener = world.CreateSceneObject("Listener");
  engine::Delegate<CurrencyTypes, int32_t, bool> record =
      engine::Bind(listener, [&](CurrencyTypes type, int32_t value, bool animate) {
        EXPECT_FALSE(animate);
        shown.emplace_back(type, value);
      });
  EventController::AddListener(DefaultEventMessage::SetCurrencyUI, record);
  const char* presets = R"("_currencyValues": [{"_currencyType": "Soft", "_value": 500},
                                                {"_currencyType": "Hard", "_value": 20}])";
  Write("templates/off",
        std::string(R"({"components": [{"type": "DebugManager", "_debugMode": false, )") + presets + "}]}");
  engine::InstantiateTemplate(world, "templates/off");
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(CurrencyHelper::GetCurrency(CurrencyTypes::Soft), 0);

  // _debugMode is left out here, so this template also relies on the mode being on by default. The
  // same presets now reach both the stored currency and the UI event, in list order and without
  // animation.
  Write("templates/on", std::string(R"({"components": [{"type": "DebugManager", )") + presets + "}]}");
  engine::InstantiateTemplate(world, "templates/on");
  EXPECT_EQ(CurrencyHelper::GetCurrency(CurrencyTypes::Soft), 500);
  EXPECT_EQ(CurrencyHelper::GetCurrency(CurrencyTypes::Hard), 20);
  using P = std::pair<CurrencyTypes, int32_t>;
  EXPECT_EQ(shown, (std::vector<P>{{CurrencyTypes::Soft, 500}, {CurrencyTypes::Hard, 20}}));
}

// The cache is taken in the step hooks, so it holds the velocity from before the simulation.
TEST_F(DebugPiecesTest, CachedVelocityIsTheOneFromBeforeTheStep) {
  engine::SceneObject* ball = world.CreateSceneObject("Ball");
  auto* body = ball->AddComponent<engine::Rigidbody>();
  auto* cache = ball->AddComponent<RigidbodyCachedVelocities>();
  EXPECT_EQ(cache->GetRigidbody(), body);
  EXPECT_EQ(cache->GetCachedVelocity(), engine::Vector3(0));
  body->SetVelocity(engine::Vector3(3, 0, 0));
  Frames(1);
  EXPECT_EQ(cache->GetCachedVelocity(), engine::Vector3(3, 0, 0));
  EXPECT_LT(body->GetVelocity().y, 0);  // gravity acted after the cache was taken
}

TEST_F(DebugPiecesTest, RealDurationDividesBySpeed) {
  AnimationInfo info;
  EXPECT_FALSE(info.IsExist());
  auto clip = std::make_unique<engine::AnimationClip>();
  clip->Set(2, false, {});
  info.ClipTransition.Clip = world.Adopt(std::move(clip), &engine::TypeOf<engine::AnimationClip>());
  // Speed 0.5 stretches the 2 s clip to 2 / 0.5 = 4 s. Speed 0 yields infinity, so callers must be
  // ready for a duration that never ends.
  info.ClipTransition.Speed = 0.5f;
  EXPECT_TRUE(info.IsExist());
  EXPECT_FLOAT_EQ(info.RealDuration(), 4);
  info.ClipTransition.Speed = 0;
  EXPECT_TRUE(std::isinf(info.RealDuration()));
}

}  // namespace
}  // namespace core::test
