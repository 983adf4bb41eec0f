// The course's runner once its camera is gone: a dash and auto-run still go by the input, taken
// in the world's axes, not in the runner's own frame.
#include "characters/abilities/ability_controller.h"
#include "characters/abilities/auto_abilities.h"
#include "characters/abilities/dash_ability.h"
#include "engine/assets/scenes.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game_fixture.h"

namespace game::test {
namespace {

using engine::KeyCode;

struct RunnerWithoutCameraTest : GameTest {
  RunnerWithoutCameraTest() {
    engine::Scenes::Load(world, "samples/course");
    Frames(25);
    world.Destroy(world.ActiveScene().Find("/Main Camera"));
    body = world.ActiveScene().Find("/Runner/Body");
    host = body->GetComponent<characters::AbilityController>();
    host->SetRotation(engine::math::Euler({0, 90, 0}));  // facing the world's +X
    Frames(2);
  }
  void Press(KeyCode key) {
    world.Get<engine::Input>().FeedKey(key, true);
    Frames(1);
    world.Get<engine::Input>().FeedKey(key, false);
  }
  static void ExpectAlong(engine::Vector3 actual, engine::Vector3 wanted) {
    EXPECT_NEAR(glm::distance(engine::math::Normalized(actual), wanted), 0, 1e-3f)
        << actual.x << " " << actual.y << " " << actual.z;
  }

  engine::SceneObject* body;
  characters::AbilityController* host;
};

TEST_F(RunnerWithoutCameraTest, DashAndAutoRunTakeTheirDirectionsInTheWorldsAxes) {
  world.Get<engine::Input>().FeedKey(KeyCode::W, true);
  Frames(2);
  Press(KeyCode::E);
  auto* dash = body->GetComponent<characters::DashAbility>();
  ASSERT_TRUE(dash->IsDashing());
  ExpectAlong(dash->GetDashDirection(), {0, 0, 1});
  world.Get<engine::Input>().FeedKey(KeyCode::W, false);
  Frames(60);

  host->SetRotation(engine::math::Euler({0, 90, 0}));
  Press(KeyCode::R);
  auto* autoRun = body->GetComponent<characters::AutoRunAbility>();
  ASSERT_TRUE(autoRun->IsAutoRunEnabled());
  Frames(1);
  ExpectAlong(host->GetMovementDirection(), {1, 0, 0});  // the runner's own frame would say -Z
}

}  // namespace
}  // namespace game::test
