// The small one-property components, built from data through the scene loader as levels place
// them, on a data folder that holds the shipped data beside the test's own templates.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/data_folder.h"
#include "engine/assets/scenes.h"
#include "engine/base/log.h"
#include "engine/canvas/text.h"
#include "engine/feedback/feedback_outputs.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/application.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/behaviours/body_setters.h"
#include "game/behaviours/time_and_feedback.h"
#include "game/flow/startup_components.h"
#include "game/game_fixture.h"
#include "general/application_info.h"

namespace game::test {
namespace {

using engine::Vector3;

struct ComponentsFromDataTest : GameTest {
  ComponentsFromDataTest() {
    namespace fs = std::filesystem;
    const fs::path shipped = world.Get<engine::DataFolder>().GetRoot();
    root = fs::temp_directory_path() / ("small_components_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "fixtures");
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped))
      fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    world.Get<engine::DataFolder>().SetRoot(root);
  }
  ~ComponentsFromDataTest() override { std::filesystem::remove_all(root); }

  /// Writes a template and places it.
  engine::SceneObject* Place(const std::string& name, const std::string& text) {
    std::ofstream(root / "fixtures" / (name + ".json")) << text;
    return engine::InstantiateTemplate(world, "fixtures/" + name);
  }
  engine::SceneObject* Find(const std::string& path) { return world.ActiveScene().Find(path); }

  std::filesystem::path root;
};

TEST_F(ComponentsFromDataTest, ABodyWithCollisionDetectionSwitchedOffFallsThroughTheFloor) {
  for (bool detect : {false, true}) {
    const std::string name = detect ? "solid" : "ghost";
    Place(name, R"({"name": ")" + name + R"(", "children": [
      {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "_size": [10, 1, 10]}]},
      {"name": "Ball", "position": [0, 1, 0], "components": [
        {"type": "SphereCollider", "_radius": 0.25},
        {"type": "Rigidbody"},
        {"type": "RigidbodyCollisionDetectionSwitcher", "_switchOnStart": true, "_detectCollisions": )" +
                    (detect ? "true" : "false") + R"(}]}]})");
    Frames(40);
    engine::SceneObject* ball = Find(name + "/Ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->GetComponent<engine::Rigidbody>()->GetDetectCollisions(), detect);
    if (detect)
      EXPECT_NEAR(ball->GetTransform().GetPosition().y, 0.25f, 0.05f);
    else
      EXPECT_LT(ball->GetTransform().GetPosition().y, -1.5f);
    world.Destroy(Find(name), true);
    Frames(1);
  }
}

TEST_F(ComponentsFromDataTest, TheCentreOfMassResetterAndTheSleepSetterChangeOnlyTheirOwnValue) {
  engine::SceneObject* body = Place("body", R"({"name": "Body", "components": [
    {"type": "SphereCollider", "_center": [0, -0.5, 0.25]},
    {"type": "Rigidbody", "_useGravity": false, "_sleepAngular": 0.3},
    {"type": "RigidbodyCOMIntertiaTensorResetter"},
    {"type": "RigidbodySleepThresholdSetter", "_rigidbody": ".", "_sleepThreshold": 0.7}]})");
  engine::SceneObject* plain = Place("plain", R"({"name": "Plain", "components": [
    {"type": "SphereCollider", "_center": [0, -0.5, 0.25]}, {"type": "Rigidbody", "_useGravity": false}]})");
  auto* rigidbody = body->GetComponent<engine::Rigidbody>();
  EXPECT_FLOAT_EQ(rigidbody->GetSleepThresholds().x, 0.7f);
  EXPECT_FLOAT_EQ(rigidbody->GetSleepThresholds().y, 0.3f);
  Frames(1);
  EXPECT_LT(
      glm::distance(plain->GetComponent<engine::Rigidbody>()->GetCenterOfMass(), Vector3(0, -0.5f, 0.25f)),
      1e-5f)
      << "the collider alone moves the centre";
  EXPECT_EQ(rigidbody->GetCenterOfMass(), Vector3(0));
  EXPECT_LT(glm::distance(rigidbody->GetWorldCenterOfMass(), body->GetTransform().GetPosition()), 1e-5f);
}

TEST_F(ComponentsFromDataTest, TheLayerSwitcherSetsItsListAndOptionallyEveryChildIncludingInactiveOnes) {
  for (bool children : {false, true}) {
    const std::string name = children ? "all" : "listed";
    Place(name, R"({"name": ")" + name + R"(", "layer": 1, "components": [
      {"type": "LayerSwitcher", "_switchOnStart": true, "_switchToLayer": 9,
       "_sceneObjectsToSwitch": ["Listed"], "_switchAllChildrenSceneObjects": )" +
                    (children ? "true" : "false") + R"(}],
      "children": [
        {"name": "Listed", "layer": 1},
        {"name": "Other", "layer": 1, "children": [{"name": "Sleeping", "layer": 1, "active": false}]}]})");
    Frames(1);
    engine::SceneObject* top = Find(name);
    ASSERT_NE(top, nullptr);
    const int others = children ? 9 : 1;
    EXPECT_EQ(Find(name + "/Listed")->GetLayer(), 9) << name;
    EXPECT_EQ(top->GetLayer(), others) << name;
    EXPECT_EQ(Find(name + "/Other")->GetLayer(), others) << name;
    engine::SceneObject* sleeping = Find(name + "/Other/Sleeping");
    ASSERT_NE(sleeping, nullptr);
    EXPECT_EQ(sleeping->GetLayer(), others) << name;

    top->GetComponent<LayerSwitcher>()->SwitchLayer(4);
    EXPECT_EQ(Find(name + "/Listed")->GetLayer(), 4) << name;
    EXPECT_EQ(top->GetLayer(), children ? 4 : 1) << name;
  }
}

TEST_F(ComponentsFromDataTest, TheFrameRateSetterWritesTheApplicationsRateOnlyWhenAsked) {
  auto& settings = world.Get<engine::ApplicationSettings>();
  const int before = settings.targetFrameRate;
  engine::SceneObject* quiet = Place(
      "quiet", R"({"name": "Quiet", "components": [{"type": "TargetFPSSetter", "_startTargetFPS": 30}]})");
  Frames(1);
  EXPECT_EQ(settings.targetFrameRate, before);
  Place("eager", R"({"name": "Eager", "components": [
    {"type": "TargetFPSSetter", "_setOnStart": true, "_startTargetFPS": 30}]})");
  Frames(1);
  EXPECT_EQ(settings.targetFrameRate, 30);
  quiet->GetComponent<TargetFPSSetter>()->SetTargetFPS(0);
  EXPECT_EQ(settings.targetFrameRate, 0);
}

TEST_F(ComponentsFromDataTest, TheVersionSetterWritesTheVersionIntoItsTextAndADebuggerLogsItsText) {
  general::ApplicationInfo::Get().version = "3.1.4";
  Place("version", R"({"name": "Version", "children": [
    {"name": "Label", "components": [
      {"type": "Text", "_text": "old"}, {"type": "CanvasTextField"},
      {"type": "VersionSetter", "_text": "."}, {"type": "Debugger"}]}]})");
  engine::SceneObject* text = Find("Version/Label");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetComponent<engine::Text>()->GetText(), "3.1.4");

  engine::LogCapture capture;
  text->GetComponent<Debugger>()->ShowText("tapped the label");
  EXPECT_TRUE(capture.Contains("tapped the label", engine::LogLevel::Info));
}

TEST_F(ComponentsFromDataTest, TheGamesTimeManagerTakesTheStepThatTheStepSetterBesideItGives) {
  Place("time", R"({"name": "Time", "components": [
    {"type": "CustomTimeManager"}, {"type": "FixedTimeStepSetter", "_fixedTimeStep": 0.01}]})");
  CustomTimeManager* manager = CustomTimeManager::CustomInstance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(&manager->GetSceneObject(), Find("Time"));
  EXPECT_FLOAT_EQ(manager->GetInitialFixedDeltaTime(), 0.01f);
  EXPECT_DOUBLE_EQ(world.Time().fixedDeltaTime, 0.01f);
}

TEST_F(ComponentsFromDataTest, TheGamesFeedbackPlayerPlaysAtAGivenPointAtFullIntensity) {
  std::vector<engine::FeedbackBurst> bursts;
  world.Get<engine::FeedbackOutputs>().burst =
      engine::Unowned([&](const engine::FeedbackBurst& burst) { bursts.push_back(burst); });
  Place("burst", R"({"name": "Burst", "position": [5, 5, 5], "components": [
    {"type": "CustomFeedbackPlayer", "_feedbacks": [{"_kind": "Particles", "_count": 8}]}]})");
  auto* player = Find("Burst")->GetComponent<CustomFeedbackPlayer>();
  ASSERT_NE(player, nullptr);
  player->PlayFeedbacks(Vector3(1, 2, 0));
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(bursts[0].position, Vector3(1, 2, 0));
  EXPECT_EQ(bursts[0].count, 8);
}

}  // namespace
}  // namespace game::test
