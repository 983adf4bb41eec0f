/*
 * Places boxes at known distances from a sensor or a laser and checks what their probes find.
 * Sensor cases call Scan directly and need no frames; it returns whether something was hit and
 * leaves the details in info, hits and the measuring methods. Laser cases load a scene and step
 * frames, because the laser refreshes its line by itself. A box of side 1 centred at z = 3 has its
 * near face at 2.5, and the expected distances take off that half metre.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/data_fixture.h"
#include "core/detection/distance_checker.h"
#include "core/detection/float_checker.h"
#include "core/detection/laser.h"
#include "core/detection/sensor.h"
#include "core/tags/tags_component.h"
#include "core/timers/timers_controller.h"
#include "engine/assets/scenes.h"
#include "engine/base/hash.h"
#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

namespace core::test {
namespace {

using engine::BoxCollider;
using engine::SceneObject;
using engine::Vector3;

struct SensorsTest : CoreDataTest {
  BoxCollider* Box(const char* name, Vector3 at, Vector3 size = Vector3(1), int layer = 0) {
    SceneObject* object = world.CreateSceneObject(name);
    object->GetTransform().SetPosition(at);
    object->SetLayer(layer);
    auto* box = object->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
  }
  Sensor* MakeSensor(Sensor::Type type) {
    SceneObject* object = world.CreateSceneObject("Sensor");
    auto* sensor = object->AddComponent<Sensor>();
    sensor->raycastType = type;
    sensor->hitMask = engine::kAllLayers;
    sensor->maxDistance = 5;
    sensor->raycastRadius = 0.4f;
    return sensor;
  }
  engine::Scene& Load(const std::string& json) {
    Write("scenes/s", json);
    return engine::Scenes::Load(world, "s");
  }
};

// A wall of side 1 whose near face is 2.5 m ahead of the sensor at the origin, which looks along +Z.
TEST_F(SensorsTest, EveryProbeShapeFindsTheWallAhead) {
  Box("Wall", {0, 0, 3});
  struct Case {
    Sensor::Type type;
    float distance;
  };
  for (Case c : {Case{Sensor::Type::LineCast, 2.5f}, Case{Sensor::Type::SphereCast, 2.5f},
                 Case{Sensor::Type::BoxCast, 2.5f}, Case{Sensor::Type::FullBoxCast, 2.5f}}) {
    Sensor* sensor = MakeSensor(c.type);
    EXPECT_TRUE(sensor->Scan()) << static_cast<int>(c.type);
    EXPECT_TRUE(sensor->GetHit());
    EXPECT_NEAR(sensor->info.point.z, c.distance, 0.03f) << static_cast<int>(c.type);
    // The wall is met halfway along the 5 m range, hence 2.5 / 5 = 0.5. With the range cut to 2
    // the earlier hit must not linger, so the value drops to 0.
    EXPECT_NEAR(sensor->Percent(), 0.5f, 0.01f) << static_cast<int>(c.type);
    sensor->maxDistance = 2;  // short of the wall
    EXPECT_FALSE(sensor->Scan()) << static_cast<int>(c.type);
    EXPECT_EQ(sensor->Percent(), 0);
  }
}

TEST_F(SensorsTest, ProbesIgnoreTriggersAndOtherLayers) {
  Box("Trigger", {0, 0, 1})->SetIsTrigger(true);
  Box("Elsewhere", {0, 0, 2}, Vector3(1), 3);
  for (Sensor::Type type : {Sensor::Type::LineCast, Sensor::Type::SphereCast, Sensor::Type::BoxCast,
                            Sensor::Type::CheckBox, Sensor::Type::FullBoxCast}) {
    Sensor* sensor = MakeSensor(type);
    // The first mask leaves out only layer 3, so the trigger on layer 0 is within it and must be
    // skipped for being a trigger. The second selects layer 3 alone and finds the other box.
    sensor->hitMask = ~(1u << 3);
    EXPECT_FALSE(sensor->Scan()) << static_cast<int>(type);
    sensor->hitMask = 1u << 3;
    EXPECT_TRUE(sensor->Scan()) << static_cast<int>(type);
  }
}

TEST_F(SensorsTest, TheThinBoxIsTriedBeforeTheWideOne) {
  // A post 0.6 m to the side: only the 2 m wide box reaches it.
  Box("Post", {0.6f, 0, 3}, Vector3(0.2f, 1, 0.2f));
  Sensor* sensor = MakeSensor(Sensor::Type::FullBoxCast);
  // The post's near edge is at x = 0.6 - 0.1 = 0.5. A 2 m box reaches 1 m to the side and touches
  // it, a 0.4 m box only 0.2 m.
  sensor->customThinDimension = true;
  sensor->thinDimension = {2, 2};
  EXPECT_TRUE(sensor->Scan());
  sensor->thinDimension = {0.4f, 0.4f};
  EXPECT_FALSE(sensor->Scan());
  sensor->raycastRadius = 2;
  sensor->raycastType = Sensor::Type::BoxCast;  // the thin box misses, then the wide one hits
  EXPECT_TRUE(sensor->Scan());
}

TEST_F(SensorsTest, TheFullBoxListsEveryHitNearestFirst) {
  // Far is created first, so the expected order cannot come from creation order. The near faces
  // lie at 4.1 and 1.9.
  Box("Far", {0, 0, 4.2f}, Vector3(1, 1, 0.2f));
  Box("Near", {0, 0, 2}, Vector3(0.2f));
  Sensor* sensor = MakeSensor(Sensor::Type::FullBoxCast);
  ASSERT_TRUE(sensor->Scan());
  ASSERT_EQ(sensor->hits.size(), 2u);
  EXPECT_EQ(sensor->hits[0].collider->GetName(), "Near");
  EXPECT_EQ(sensor->hits[1].collider->GetName(), "Far");
  EXPECT_EQ(sensor->info.collider->GetName(), "Near");
}

TEST_F(SensorsTest, TheCurvedProbeBendsUpAndBack) {
  // Above and behind the sensor: on the arc's quarter turn, out of a straight line's way.
  Box("Overhead", {0, 0.5f, -0.5f}, Vector3(0.3f));
  Sensor* sensor = MakeSensor(Sensor::Type::CurvedCast);
  EXPECT_TRUE(sensor->Scan());
  sensor->arcAngle = 1.0f;  // stops short of the quarter turn
  EXPECT_FALSE(sensor->Scan());
  // A straight cast runs along +Z from the origin, while the box lies at negative z, so only the
  // bent path finds it.
  sensor->raycastType = Sensor::Type::LineCast;
  EXPECT_FALSE(sensor->Scan());
}

TEST_F(SensorsTest, AnOverlapKeepsTheEarlierHitForMeasuring) {
  BoxCollider* wall = Box("Wall", {0, 0, 3});
  Sensor* sensor = MakeSensor(Sensor::Type::LineCast);
  ASSERT_TRUE(sensor->Scan());
  wall->GetTransform().SetPosition({0, 0, 1.5f});
  // An overlap gives no new distance. The wall's near face is now at 1.0, yet the measure stays at
  // the 2.5 of the line cast.
  sensor->raycastType = Sensor::Type::CheckBox;
  EXPECT_TRUE(sensor->Scan());
  EXPECT_NEAR(sensor->DistanceFromStart(), 2.5f, 0.01f);
  wall->GetTransform().SetPosition({0, 0, 4});  // beyond half the 5 m depth
  // The failed overlap also drops the kept hit, so measuring now throws.
  EXPECT_FALSE(sensor->Scan());
  try {
    sensor->DistanceFromStart();
    ADD_FAILURE() << "measured without a hit";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(),
                 "there was nothing Hit, cannot measure distance. Please check first, if sensor was hit!");
  }
}

TEST_F(SensorsTest, ASensorFromDataUsesItsOwnTransformAndTurnsWithIt) {
  engine::Scene& scene = Load(R"({"objects": [
    {"name": "Wall", "position": [3, 0, 0], "components": [{"type": "BoxCollider"}]},
    {"name": "Eye", "rotation": [0, 90, 0], "components": [
      {"type": "Sensor", "hitMask": 4294967295, "raycastType": "SphereCast", "maxDistance": 4,
       "raycastRadius": 0.2}]}]})");
  auto* sensor = scene.Find("/Eye")->GetComponent<Sensor>();
  // The data names no transform, so the sensor has taken its own. Turned 90 degrees about Y, +Z
  // becomes +X, and the wall at x = 3 is met at 2.5.
  EXPECT_EQ(sensor->cachedTransform.Get(), &scene.Find("/Eye")->GetTransform());
  EXPECT_TRUE(sensor->Scan());
  EXPECT_NEAR(sensor->DistanceFromStart(), 2.5f, 0.03f);
}

// A laser at the origin aims along +Z with a direction of length 2; a wall's near face is 3.5 m away.
struct LaserTest : SensorsTest {
  // settings is spliced in after _raycaster and so must start with a comma. The line starts in
  // local space, which lets tests see whether the laser switches it to world space.
  Laser* Make(const std::string& settings) {
    engine::Scene& scene = Load(R"({"objects": [
      {"name": "Wall", "position": [0, 0, 4], "components": [{"type": "BoxCollider"}]},
      {"name": "Tip"},
      {"name": "Laser", "components": [
        {"type": "LineRenderer", "_useWorldSpace": false},
        {"type": "Laser", "_lineRenderer": ".", "_sceneObjectToPutOnLaserTip": "/Tip",
         "_raycaster": {"_originType": "Transform", "_originTransform": ".", "_layerMask": 4294967295,
                        "_directionVector": {"_normalValue": [0, 0, 2]}, "_maxDistance": {"_normalValue": 10}})" +
                                settings + "}]}]}");
    wall = scene.Find("/Wall");
    tip = scene.Find("/Tip");
    return scene.Find("/Laser")->GetComponent<Laser>();
  }
  Vector3 End(Laser* laser) const { return laser->GetLineRenderer()->GetPositions().at(1); }
  SceneObject *wall = nullptr, *tip = nullptr;
};

TEST_F(LaserTest, TheBeamEndsAtTheHitAlongTheNormalisedDirection) {
  Laser* laser = Make(R"(, "_putSceneObjectOnLaserTip": true)");
  EXPECT_TRUE(laser->IsLaserEnabled());
  EXPECT_TRUE(laser->GetLineRenderer()->GetUseWorldSpace());
  EXPECT_FALSE(tip->IsActiveInHierarchy());  // hidden at creation, until a refresh hits
  Frames(1);
  EXPECT_TRUE(laser->IsRaycastImpacted());
  EXPECT_NEAR(End(laser).z, 3.5f, 0.01f);
  EXPECT_TRUE(tip->IsActiveInHierarchy());
  EXPECT_NEAR(tip->GetTransform().GetPosition().z, 3.5f, 0.01f);

  wall->GetTransform().SetPosition({5, 0, 4});
  Frames(1);
  EXPECT_FALSE(laser->IsRaycastImpacted());
  // Without a hit the beam is 10 long, the maximum distance, and not 20: the direction of length 2
  // is normalised before it is scaled.
  EXPECT_NEAR(End(laser).z, 10, 0.01f);
  EXPECT_FALSE(tip->IsActiveInHierarchy());

  laser->StopLaser();
  EXPECT_FALSE(laser->GetLineRenderer()->IsEnabled());
  // The wall is put back while the laser is off; a refresh would pull the end back from 10 to 3.5.
  wall->GetTransform().SetPosition({0, 0, 4});
  Frames(1);
  EXPECT_NEAR(End(laser).z, 10, 0.01f);  // off: no refresh
  laser->StartLaser();
  EXPECT_TRUE(laser->GetLineRenderer()->IsEnabled());
}

TEST_F(LaserTest, FramesToPassSpacesTheRefreshes) {
  Laser* laser = Make(R"(, "_framesToPass": 2)");
  std::string refreshed;
  for (int frame = 0; frame < 7; ++frame) {
    // The wall moves 1 m per frame so that each refresh gives a new end and can be told from a
    // skipped frame. Its near face is at 9.5 in the last frame, still within the 10 m range.
    wall->GetTransform().SetPosition({0, 0, 4.0f + static_cast<float>(frame)});
    Vector3 before = End(laser);
    Frames(1);
    refreshed += End(laser) != before ? 'x' : '.';
  }
  EXPECT_EQ(refreshed, "..x..x.");  // the count starts at 0, so the first refresh waits too
}

TEST_F(LaserTest, AStoppedLaserAtCreationLeavesItsLineAlone) {
  Laser* laser = Make(R"(, "_startOnAwake": false)");
  EXPECT_FALSE(laser->IsLaserEnabled());
  // StopLaser switches the line off, but a laser that is not started at creation leaves it enabled
  // and in local space, as the data set it.
  EXPECT_TRUE(laser->GetLineRenderer()->IsEnabled());
  EXPECT_FALSE(laser->GetLineRenderer()->GetUseWorldSpace());
}

TEST_F(LaserTest, TheWidthFlickersOncePerTimerRun) {
  Laser* laser = Make(R"(, "_blinkLineWidth": true, "_minLineWidth": {"_normalValue": 0.2},
      "_maxLineWidth": {"_normalValue": 0.3},
      "_lineWidthBlinkTimer": {"Time": {"_normalValue": 0.05}, "Scheduler": "TimeScale"})");
  int tag = laser->GetLineWidthAnimationTimerID();
  // The tag is built from the laser's instance id, so that lasers with different ids blink on
  // separate timers.
  EXPECT_EQ(tag, engine::StableHash(std::to_string(laser->GetInstanceID()) + "_LineWidthAnimationTimer"));
  engine::LineRenderer* line = laser->GetLineRenderer().Get();
  int changes = 0;
  float last = line->startWidth;
  for (int frame = 0; frame < 10; ++frame) {
    Frames(1);
    EXPECT_GE(line->startWidth, 0.2f);
    EXPECT_LE(line->startWidth, 0.3f);
    EXPECT_EQ(line->startWidth, line->endWidth);
    if (line->startWidth != last) ++changes;
    last = line->startWidth;
  }
  // 0.05 s holds over 0.02 s frames: a new width every third frame at most.
  EXPECT_GE(changes, 2);
  // Ten frames hold three full runs of three frames, since 0.06 s reaches 0.05 and 0.04 does not.
  // One more change for the first width gives the upper bound of 4.
  EXPECT_LE(changes, 4);
  EXPECT_TRUE(TimersController::Instance()->HasTimer(tag));
}

}  // namespace
}  // namespace core::test
