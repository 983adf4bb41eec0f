// The small one-property components, built from data through the scene loader as levels place
// them, on a data folder that holds the shipped data beside the test's own templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/popups/popup_helpers.h"
#include "engine/assets/data_folder.h"
#include "engine/assets/scenes.h"
#include "engine/base/log.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/feedback/feedback_outputs.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particles.h"
#include "engine/scene/application.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/behaviours/custom_feedback_player.h"
#include "game/behaviours/custom_time_manager.h"
#include "game/behaviours/layer_switcher.h"
#include "game/behaviours/rigidbody_setters.h"
#include "game/flow/debugger.h"
#include "game/flow/fixed_time_step_setter.h"
#include "game/flow/target_fps_setter.h"
#include "game/flow/version_setter.h"
#include "game/game_fixture.h"
#include "game/levels/level_loader.h"
#include "general/application_info.h"
#include "support/data_overlay.h"

namespace game::test {
namespace {

using engine::Vector3;

// Each test writes its JSON into the data folder, places it, lets frames run if the behaviour
// needs them, then looks objects up by path. The file name given to `Place` only has to be unique
// within a test; the names used in paths come from the JSON itself, so the file "canvas" places an
// object found as "UI".
struct ComponentsFromDataTest : GameTest {
  /// Writes a template and places it.
  engine::SceneObject* Place(const std::string& name, const std::string& text) {
    // The write has to come first, because the next line loads the template by this same path.
    data.Write("fixtures/" + name, text);
    return engine::InstantiateTemplate(world, "fixtures/" + name);
  }
  // The path begins at a root object's name. Tests whose lookup could fail assert that the result
  // is not null before they use it.
  engine::SceneObject* Find(const std::string& path) { return world.ActiveScene().Find(path); }

  // The `GameTest` base is built before this member, so `world` is ready when the overlay takes
  // it, and the overlay is destroyed before the base is.
  test_support::DataOverlay data{world, "small_components"};
};

// The two passes differ only in the `_detectCollisions` flag. The solid pass is the control: it
// shows that the floor does hold a ball, so the ghost's fall can only come from the switch.
TEST_F(ComponentsFromDataTest, ABodyWithCollisionDetectionSwitchedOffFallsThroughTheFloor) {
  for (bool detect : {false, true}) {
    const std::string name = detect ? "solid" : "ghost";
    // Nothing is substituted inside a raw string, so the literal is closed and reopened around the
    // name and the flag. The name's quotes belong to the literals, while the flag goes in bare and
    // reads as a JSON boolean.
    Place(name, R"({"name": ")" + name + R"(", "children": [
      {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "_size": [10, 1, 10]}]},
      {"name": "Ball", "position": [0, 1, 0], "components": [
        {"type": "SphereCollider", "_radius": 0.25},
        {"type": "Rigidbody"},
        {"type": "RigidbodyCollisionDetectionSwitcher", "_switchOnStart": true, "_detectCollisions": )" +
                    (detect ? "true" : "false") + R"(}]}]})");
    // The floor is 1 high and centred at -0.5, so its top is at 0 and its underside at -1. A ball
    // of radius 0.25 rests at 0.25; one below -1.5 has passed right through, as even its top is
    // then under -1.25.
    Frames(40);
    engine::SceneObject* ball = Find(name + "/Ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->GetComponent<engine::Rigidbody>()->GetDetectCollisions(), detect);
    if (detect)
      EXPECT_NEAR(ball->GetTransform().GetPosition().y, 0.25f, 0.05f);
    else
      EXPECT_LT(ball->GetTransform().GetPosition().y, -1.5f);
    // Both passes build in the same place. If the ghost's floor stayed, it could hold up the
    // second ball, and the solid pass would say nothing about its own floor.
    world.Destroy(Find(name), true);
    Frames(1);
  }
}

// Two bodies share the same off-centre collider and only the first has the resetter, so the plain
// one shows what the centre of mass would be without it.
TEST_F(ComponentsFromDataTest, TheCentreOfMassResetterAndTheSleepSetterChangeOnlyTheirOwnValue) {
  // `_sleepAngular` is given here so that the test can tell whether the threshold setter leaves it
  // alone: x must become the setter's 0.7 while y keeps this 0.3.
  engine::SceneObject* body = Place("body", R"({"name": "Body", "components": [
    {"type": "SphereCollider", "_center": [0, -0.5, 0.25]},
    {"type": "Rigidbody", "_useGravity": false, "_sleepAngular": 0.3},
    {"type": "RigidbodyCOMIntertiaTensorResetter"},
    {"type": "RigidbodySleepThresholdSetter", "_rigidbody": ".", "_sleepThreshold": 0.7}]})");
  engine::SceneObject* plain = Place("plain", R"({"name": "Plain", "components": [
    {"type": "SphereCollider", "_center": [0, -0.5, 0.25]}, {"type": "Rigidbody", "_useGravity": false}]})");
  auto* rigidbody = body->GetComponent<engine::Rigidbody>();
  // Read before any frame is run, so the setter must have done its work by the time the template
  // is placed.
  EXPECT_FLOAT_EQ(rigidbody->GetSleepThresholds().x, 0.7f);
  EXPECT_FLOAT_EQ(rigidbody->GetSleepThresholds().y, 0.3f);
  Frames(1);
  EXPECT_LT(
      glm::distance(plain->GetComponent<engine::Rigidbody>()->GetCenterOfMass(), Vector3(0, -0.5f, 0.25f)),
      1e-5f)
      << "the collider alone moves the centre";
  // Compared exactly, since the reset gives a plain zero. The world centre on the next line goes
  // through the transform, so it gets a tolerance; with a zero local centre it must fall on the
  // object's own position.
  EXPECT_EQ(rigidbody->GetCenterOfMass(), Vector3(0));
  EXPECT_LT(glm::distance(rigidbody->GetWorldCenterOfMass(), body->GetTransform().GetPosition()), 1e-5f);
}

// Every object starts on layer 1, so whatever is still on 1 was not touched. With the flag off
// only the listed object changes; with it on, the component's own object and all its descendants
// change too.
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
    // The layer expected of everything outside the list: 9 when children are included, otherwise
    // the original 1.
    const int others = children ? 9 : 1;
    EXPECT_EQ(Find(name + "/Listed")->GetLayer(), 9) << name;
    EXPECT_EQ(top->GetLayer(), others) << name;
    EXPECT_EQ(Find(name + "/Other")->GetLayer(), others) << name;
    // The inactive object is the likeliest to be missed by a walk over children, so it gets its
    // own check.
    engine::SceneObject* sleeping = Find(name + "/Other/Sleeping");
    ASSERT_NE(sleeping, nullptr);
    EXPECT_EQ(sleeping->GetLayer(), others) << name;

    // A direct call takes its layer from the argument, not from `_switchToLayer`, but keeps to the
    // same list and flag: the top object goes to 4 in the second pass and stays on 1 in the first.
    top->GetComponent<LayerSwitcher>()->SwitchLayer(4);
    EXPECT_EQ(Find(name + "/Listed")->GetLayer(), 4) << name;
    EXPECT_EQ(top->GetLayer(), children ? 4 : 1) << name;
  }
}

TEST_F(ComponentsFromDataTest, TheFrameRateSetterWritesTheApplicationsRateOnlyWhenAsked) {
  auto& settings = world.Get<engine::ApplicationSettings>();
  // Taken before anything is placed, so the check does not depend on what the default rate is.
  const int before = settings.targetFrameRate;
  engine::SceneObject* quiet = Place(
      "quiet", R"({"name": "Quiet", "components": [{"type": "TargetFPSSetter", "_startTargetFPS": 30}]})");
  Frames(1);
  EXPECT_EQ(settings.targetFrameRate, before);
  Place("eager", R"({"name": "Eager", "components": [
    {"type": "TargetFPSSetter", "_setOnStart": true, "_startTargetFPS": 30}]})");
  Frames(1);
  EXPECT_EQ(settings.targetFrameRate, 30);
  // The component that wrote nothing at start still obeys a direct call, and zero is passed on as
  // it is.
  quiet->GetComponent<TargetFPSSetter>()->SetTargetFPS(0);
  EXPECT_EQ(settings.targetFrameRate, 0);
}

TEST_F(ComponentsFromDataTest, TheVersionSetterWritesTheVersionIntoItsTextAndADebuggerLogsItsText) {
  // Set before the template is placed, because the label is read straight afterwards with no frame
  // in between.
  general::ApplicationInfo::Get().version = "3.1.4";
  Place("version", R"({"name": "Version", "children": [
    {"name": "Label", "components": [
      {"type": "Text", "_text": "old"}, {"type": "CanvasTextField"},
      {"type": "VersionSetter", "_text": "."}, {"type": "Debugger"}]}]})");
  engine::SceneObject* text = Find("Version/Label");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetComponent<engine::Text>()->GetText(), "3.1.4");

  // The capture has to exist before the call whose message it is to catch.
  engine::LogCapture capture;
  text->GetComponent<Debugger>()->ShowText("tapped the label");
  EXPECT_TRUE(capture.Contains("tapped the label", engine::LogLevel::Info));
}

TEST_F(ComponentsFromDataTest, TheGamesTimeManagerTakesTheStepThatTheStepSetterBesideItGives) {
  // The manager is listed before the setter, yet it must already hold the setter's step when it is
  // read below, with no frame run.
  Place("time", R"({"name": "Time", "components": [
    {"type": "CustomTimeManager"}, {"type": "FixedTimeStepSetter", "_fixedTimeStep": 0.01}]})");
  CustomTimeManager* manager = CustomTimeManager::CustomInstance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(&manager->GetSceneObject(), Find("Time"));
  EXPECT_FLOAT_EQ(manager->GetInitialFixedDeltaTime(), 0.01f);
  // The expected value is the float 0.01f widened to double, about 0.0099999998. Comparing with
  // the double 0.01 would fail.
  EXPECT_DOUBLE_EQ(world.Time().fixedDeltaTime, 0.01f);
}

TEST_F(ComponentsFromDataTest, TheGamesFeedbackPlayerPlaysAtTheWiredPositionAtFullIntensity) {
  std::vector<engine::FeedbackSound> sounds;
  std::vector<engine::FeedbackBurst> bursts;
  auto& outputs = world.Get<engine::FeedbackOutputs>();
  // Both outputs are replaced by recorders that hold references to the local vectors, so nothing
  // may play a feedback after this test's body ends.
  outputs.playSound = engine::Unowned([&](const engine::FeedbackSound& sound) { sounds.push_back(sound); });
  outputs.burst = engine::Unowned([&](const engine::FeedbackBurst& burst) { bursts.push_back(burst); });
  // The object stands at (1, 2, 3) and the button passes (5, 0, 0), so the positions checked below
  // show which of the two was used.
  Place("hit", R"({"name": "Hit", "position": [1, 2, 3], "components": [
    {"type": "CustomFeedbackPlayer", "_feedbacks": [
      {"_kind": "Sound", "_clip": "sounds/pop", "_volume": 0.8}, {"_kind": "Particles", "_count": 6}]},
    {"type": "Button", "OnClick": [
      {"target": ".", "type": "CustomFeedbackPlayer", "call": "PlayFeedbacks", "argument": [5, 0, 0]}]}]})");
  // The feedbacks play within the press itself; no frame is run before the results are read.
  Find("Hit")->GetComponent<engine::Button>()->Press();
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].clip, "sounds/pop");
  // The volume arrives as written in the data, which is what full intensity means here.
  EXPECT_FLOAT_EQ(sounds[0].volume, 0.8f);
  EXPECT_TRUE(sounds[0].hasPosition);
  EXPECT_EQ(sounds[0].position, Vector3(5, 0, 0));
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(bursts[0].count, 6);
  EXPECT_EQ(bursts[0].position, Vector3(5, 0, 0));
}

TEST_F(ComponentsFromDataTest, AParticleBurstThrowsItsCountAtItsObjectOnEnableOrWhenPlayed) {
  // This one store holds the particles of all bursts, so the counts are totals: 5 after placing
  // means that the quiet burst threw none of its 3.
  auto& particles = engine::Particles::Get();
  Place("sparks", R"({"name": "Sparks", "position": [2, 1, 0], "children": [
    {"name": "Eager", "components": [{"type": "ParticleBurst", "count": 5, "_playOnEnable": true,
      "settings": {"spread": 0, "lifetimeMin": 0.2, "lifetimeMax": 0.2}}]},
    {"name": "Quiet", "components": [{"type": "ParticleBurst", "count": 3}]}]})");
  ASSERT_EQ(particles.GetParticles().size(), 5u);
  for (const auto& particle : particles.GetParticles()) EXPECT_EQ(particle.position, Vector3(2, 1, 0));
  // Every particle lives exactly 0.2 s and these frames outlast that. The store must be empty here
  // for the next count to be the quiet burst's alone.
  Frames(15);
  EXPECT_TRUE(particles.GetParticles().empty());
  Find("Sparks/Quiet")->GetComponent<engine::ParticleBurst>()->Play();
  EXPECT_EQ(particles.GetParticles().size(), 3u);
}

TEST_F(ComponentsFromDataTest, TheLayoutRebuilderLaysOutAtStartAfterItsTimerAndWhenAsked) {
  Place("canvas",
        R"({"name": "UI", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
    {"name": "Panel", "components": [
      {"type": "RectTransform", "_anchorMin": [0.5, 0.5], "_anchorMax": [0.5, 0.5], "_sizeDelta": [100, 50]},
      {"type": "CustomLayoutRebuilder", "_rebuildOnStart": true, "_layoutsToRebuild": ["."]}]},
    {"name": "Late", "components": [
      {"type": "RectTransform", "_anchorMin": [0.5, 0.5], "_anchorMax": [0.5, 0.5], "_sizeDelta": [30, 30]},
      {"type": "CustomLayoutRebuilder", "_rebuildAfterTimer": true, "_rebuildTimer": {"Time": {"_normalValue": 3}},
       "_layoutsToRebuild": ["."]}]},
    {"name": "Idle", "components": [
      {"type": "RectTransform", "_sizeDelta": [10, 10]}, {"type": "CustomLayoutRebuilder"}]}]})");
  // The anchors of both rects meet in one point, so the size once laid out is the size delta
  // itself.
  auto* panel = Find("UI/Panel")->GetComponent<engine::RectTransform>();
  auto* late = Find("UI/Late")->GetComponent<engine::RectTransform>();
  EXPECT_EQ(panel->GetRect().size, engine::Vector2(0, 0));  // not laid out before its start
  Frames(1);
  EXPECT_EQ(panel->GetRect().size, engine::Vector2(100, 50));

  panel->SetSizeDelta({80, 40});
  late->SetSizeDelta({60, 60});
  Find("UI/Idle")->GetComponent<core::CustomLayoutRebuilder>()->Rebuild();  // lists nothing
  // Writing a size delta does not lay the rect out, so the old 100x50 stands until a rebuild or a
  // frame.
  EXPECT_EQ(panel->GetRect().size, engine::Vector2(100, 50));
  Frames(3);  // the late rebuilder's three-frame timer has run out
  EXPECT_EQ(panel->GetRect().size, engine::Vector2(80, 40));
  EXPECT_EQ(late->GetRect().size, engine::Vector2(60, 60));
  panel->SetSizeDelta({20, 20});
  // This rebuild takes effect at once, with no frame run before the check.
  Find("UI/Panel")->GetComponent<core::CustomLayoutRebuilder>()->Rebuild();
  EXPECT_EQ(panel->GetRect().size, engine::Vector2(20, 20));
}

TEST_F(ComponentsFromDataTest, TheLevelSaverReadsItsSettingsAndSavingChangesNothingInTheGame) {
  Place("saver", R"({"name": "Level", "components": [
    {"type": "LevelSaver", "_levelID": 4, "_destroyAfterSave": true, "_templatePath": "levels",
     "_levelsInfosPath": "levels"},
    {"type": "Button", "OnClick": [{"target": ".", "type": "LevelSaver", "call": "SaveLevel"}]}]})");
  engine::SceneObject* level = Find("Level");
  auto* saver = level->GetComponent<LevelSaver>();
  EXPECT_EQ(saver->_levelID, 4);
  EXPECT_EQ(saver->_templatePath, "levels");
  level->GetComponent<engine::Button>()->Press();
  // Gives a destruction put off until the frame's end the time to show itself.
  Frames(1);
  EXPECT_TRUE(level->IsAlive());  // `_destroyAfterSave` belongs to the level tool
  EXPECT_EQ(level->GetComponent<LevelSaver>(), saver);
}

}  // namespace
}  // namespace game::test
