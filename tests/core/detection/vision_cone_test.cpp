#include "core/detection/vision_cone.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/data_fixture.h"
#include "engine/assets/scenes.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

namespace core::test {
namespace {

using engine::Collider;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

// A cone at the origin looking along +Z (60 degrees wide, scanning every frame) and a log of its
// events as "+Name" and "-Name" ("-?" for a destroyed collider).
struct VisionConeTest : CoreDataTest {
  VisionCone* Load(const std::string& settings = "", const std::string& objects = "") {
    // Each load its own file: a file is parsed once.
    std::string name = "scenes/v" + std::to_string(++loads);
    // A setting replaces the default of its name (a key may be given only once).
    const std::pair<const char*, const char*> defaults[] = {
        {"VisionAngle", "60"},           {"RelativeDirection", "[0, 0, 1]"},
        {"ScanFrequencyInSeconds", "0"}, {"ObstacleMask", "2"},
        {"VisionMeshFilter", R"(".")"},  {"TargetRaycaster", R"({"_layerMask": 1})"}};
    std::string fields = R"("type": "VisionCone")";
    for (auto [key, value] : defaults)
      if (settings.find(fmt::format("\"{}\"", key)) == std::string::npos)
        fields += fmt::format(R"(, "{}": {})", key, value);
    Write(name, R"({"objects": [)" + objects + R"({"name": "Eye", "components": [
      {"type": "MeshRenderer", "_shape": "Box"}, {)" +
                    fields + settings + "}]}]}");
    cone = engine::Scenes::Load(world, name.substr(7)).Find("/Eye")->GetComponent<VisionCone>();
    cone->OnTargetVisible.AddListener(engine::Unowned([this](Ref<Collider> c) { Note('+', c); }));
    cone->OnTargetInvisible.AddListener(engine::Unowned([this](Ref<Collider> c) { Note('-', c); }));
    return cone;
  }
  void Note(char sign, const Ref<Collider>& c) { log += sign + (c ? c->GetName() : std::string("?")) + " "; }
  // A small ball `degrees` to the right of +Z, `distance` metres away.
  Collider* Target(const char* name, float degrees, float distance = 3) {
    float radians = degrees * engine::math::kDegToRad;
    SceneObject* object = world.CreateSceneObject(name);
    object->GetTransform().SetPosition(Vector3(std::sin(radians), 0, std::cos(radians)) * distance);
    auto* ball = object->AddComponent<engine::SphereCollider>();
    ball->SetRadius(0.1f);
    return ball;
  }
  Collider* Wall(Vector3 at) {
    SceneObject* object = world.CreateSceneObject("Wall");
    object->SetLayer(1);
    object->GetTransform().SetPosition(at);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetSize({4, 2, 0.2f});
    return box;
  }
  std::vector<std::string> Visible() const {
    std::vector<std::string> names;
    for (const auto& c : cone->VisibleTargets) names.push_back(c ? c->GetName() : "?");
    return names;
  }

  VisionCone* cone = nullptr;
  std::string log;
  int loads = 0;
};

TEST_F(VisionConeTest, TheAngleTestIsStrictAndAZeroAxisSeesAllAround) {
  Load();
  Target("Edge", 30);
  Target("Inside", 29);
  Target("Behind", 180);
  Target("Far", 0, 6);  // beyond the radius
  Frames(1);
  EXPECT_EQ(Visible(), std::vector<std::string>{"Inside"});
  cone->RelativeDirection = Vector3(0);
  Frames(1);
  EXPECT_EQ(Visible(), (std::vector<std::string>{"Inside", "Edge", "Behind"}));
  EXPECT_EQ(log, "+Inside +Edge +Behind ");
}

TEST_F(VisionConeTest, ObstaclesHideAndTargetsComeBack) {
  Load();
  Target("One", 10);
  Target("Two", -10);
  Collider* wall = Wall({0, 0, 1.5f});
  Frames(1);
  EXPECT_EQ(log, "");
  wall->GetTransform().SetPosition({0, 0, -5});
  Frames(1);
  EXPECT_EQ(log, "+One +Two ");  // in the order the scan met them
  wall->GetTransform().SetPosition({0, 0, 1.5f});
  log.clear();
  Frames(1);
  EXPECT_EQ(log, "-One -Two ");  // both leave in one scan
  EXPECT_TRUE(cone->VisibleTargets.empty());
  wall->GetTransform().SetPosition({0, 0, -5});
  log.clear();
  Frames(1);
  EXPECT_EQ(log, "+One +Two ");
}

TEST_F(VisionConeTest, TheCheckerFiltersAndTheEventCarriesTheAppendedCollider) {
  Target("Other", -5);  // met first, and refused
  Load(
      R"(, "TargetColliderChecker": {"_checkSceneObjects": true, "_sceneObjectTargets": ["/Wanted"]})",
      R"({"name": "Wanted", "position": [0, 0, 3], "components": [{"type": "SphereCollider", "_radius": 0.1}]},)");
  Frames(1);
  EXPECT_EQ(log, "+Wanted ");
}

TEST_F(VisionConeTest, ADestroyedTargetLeavesAtTheNextScan) {
  Load();
  Collider* target = Target("Doomed", 0);
  Frames(1);
  world.Destroy(&target->GetSceneObject(), true);
  EXPECT_EQ(Visible(), std::vector<std::string>{"?"});
  Frames(1);
  EXPECT_EQ(log, "+Doomed -? ");
  EXPECT_TRUE(cone->VisibleTargets.empty());
}

TEST_F(VisionConeTest, ScansFollowGameTime) {
  Load(R"(, "ScanFrequencyInSeconds": 0.05)");
  Target("T", 0);
  world.Time().timeScale = 0;
  Frames(10);
  EXPECT_EQ(log, "");
  world.Time().timeScale = 1;
  Frames(2);
  EXPECT_EQ(log, "");  // 0.04 s of game time: not yet beyond the period
  Frames(1);
  EXPECT_EQ(log, "+T ");
}

TEST_F(VisionConeTest, TheFanHasOneVertexPerRayAndItsApexAtTheCentre) {
  struct Case {
    float density;
    size_t vertices;
  };
  // The defaults give 4 steps (5 rays); a density too low for one step still gives one.
  for (Case c : {Case{0.2f, 6}, Case{0.01f, 3}}) {
    Load(R"(, "VisionAngle": 20, "MeshDensity": )" + std::to_string(c.density) +
         R"(, "Offset": [0, 0.5, 1])");
    SceneObject& eye = cone->GetSceneObject();
    eye.GetTransform().SetPosition({1, 2, 3});
    eye.GetTransform().SetRotation(engine::math::Euler({30, 40, 0}));  // pitched: the fan stays level
    Frames(1);
    engine::Mesh* mesh = cone->GetVisionMesh();
    ASSERT_EQ(cone->VisionMeshFilter->GetMesh(), mesh);
    ASSERT_EQ(mesh->GetVertices().size(), c.vertices);
    EXPECT_EQ(mesh->GetTriangles().size(), 3 * (c.vertices - 2));
    EXPECT_EQ(mesh->GetTriangles()[2], 2);
    engine::Transform& t = eye.GetTransform();
    Vector3 apex = t.TransformPoint(mesh->GetVertices()[0]);
    EXPECT_NEAR(glm::distance(apex, cone->GetCenter()), 0, 1e-4f);
    for (size_t i = 0; i < c.vertices; ++i) {
      Vector3 world = t.TransformPoint(mesh->GetVertices()[i]);
      EXPECT_NEAR(world.y, 2.5f, 1e-4f);
      EXPECT_NEAR(glm::distance(world, apex), i == 0 ? 0 : 5, 1e-3f);
    }
  }
}

TEST_F(VisionConeTest, AnObstacleEdgeAddsRefinedPointsAndCutsTheRays) {
  Load(R"(, "VisionAngle": 90, "MeshDensity": 0.1)");  // 9 steps, every 10 degrees
  Wall({2, 0, 2});                                     // covers the right of the fan only, 1.9 m ahead
  Frames(1);
  const auto& vertices = cone->GetVisionMesh()->GetVertices();
  EXPECT_GT(vertices.size(), 11u);  // 10 rays, the apex and an edge's refined points
  int cut = 0;
  for (size_t i = 1; i < vertices.size(); ++i)
    if (glm::length(vertices[i]) < 4.9f) ++cut;
  EXPECT_GT(cut, 2);
}

}  // namespace
}  // namespace core::test
