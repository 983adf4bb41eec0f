// Tweeners placed from data acting on renderers and interface rectangles: what each tween
// changes, and what it leaves alone.
#include "core/data_fixture.h"
#include "core/tweens/tweener.h"
#include "engine/assets/scenes.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace core::test {
namespace {

using engine::Color;
using engine::Vector2;

struct TweenTargetsTest : CoreDataTest {
  // A file is read once, so every call writes a scene of its own.
  engine::Scene& Load(const std::string& tween) {
    Write("materials/paint", R"({"type": "Material", "_color": [1, 1, 1, 1], "_offset": [0, 0]})");
    const std::string name = "crates_" + std::to_string(++_scenes);
    Write("scenes/" + name, R"({"objects": [
      {"name": "Left", "components": [{"type": "MeshRenderer", "_material": "materials/paint"},
        {"type": "Tweener", "_tweenInfos": [)" +
                                tween + R"(]}]},
      {"name": "Right", "components": [{"type": "MeshRenderer", "_material": "materials/paint"}]}]})");
    return engine::Scenes::Load(world, name);
  }
  static engine::MeshRenderer* Renderer(engine::Scene& scene, const char* path) {
    return scene.Find(path)->GetComponent<engine::MeshRenderer>();
  }
  int _scenes = 0;
};

// Each kind reaches the tweened renderer's own material; the other renderer of the shared one,
// and the shared asset itself, keep their look.
TEST_F(TweenTargetsTest, RendererTweensChangeThatRendererAlone) {
  struct Case {
    const char* tween;
    Color color;
    Vector2 offset;
  } cases[] = {
      {R"("_tweenType": "Fade", "_fadeObjectType": "Renderer", "_targetValue": 0.25)",
       {1, 1, 1, 0.25f},
       {0, 0}},
      {R"("_tweenType": "ColorChange", "_colorChangeObjectType": "Renderer", "_targetColor": [1, 0, 0, 1])",
       {1, 0, 0, 1},
       {0, 0}},
      {R"("_tweenType": "MaterialOffset", "_materialOffsetObjectType": "Renderer", "_targetVector2": [0.5, 0])",
       {1, 1, 1, 1},
       {0.5f, 0}},
  };
  for (const Case& c : cases) {
    engine::Scene& scene =
        Load(std::string(R"({"_findSelectedComponentsInChildren": true, "_time": 0.1, )") + c.tween + "}");
    engine::MeshRenderer* left = Renderer(scene, "/Left");
    engine::MeshRenderer* right = Renderer(scene, "/Right");
    engine::Material* shared = right->GetMaterial();
    scene.Find("/Left")->GetComponent<Tweener>()->StartTween(0);
    Frames(10);
    EXPECT_NE(left->GetMaterial(), shared) << c.tween;
    EXPECT_EQ(left->GetMaterial()->GetColor(), c.color) << c.tween;
    EXPECT_EQ(left->GetMaterial()->GetOffset(), c.offset) << c.tween;
    EXPECT_EQ(shared->GetColor(), Color(1, 1, 1, 1)) << c.tween;
    EXPECT_EQ(shared->GetOffset(), Vector2(0, 0)) << c.tween;
    EXPECT_EQ(right->GetMaterial(), shared) << c.tween;
  }
}

// The copy is made once: a second tween on the same renderer goes on from the first one's end.
TEST_F(TweenTargetsTest, TheOwnMaterialIsMadeOnceAndKeptByLaterTweens) {
  engine::Scene& scene = Load(R"(
    {"_findSelectedComponentsInChildren": true, "_time": 0.1, "_tweenType": "ColorChange",
     "_colorChangeObjectType": "Renderer", "_targetColor": [0, 0, 1, 1]},
    {"_findSelectedComponentsInChildren": true, "_time": 0.1, "_tweenType": "Fade",
     "_fadeObjectType": "Renderer", "_targetValue": 0.5})");
  auto* tweener = scene.Find("/Left")->GetComponent<Tweener>();
  tweener->StartTween(0);
  Frames(10);
  engine::Material* own = Renderer(scene, "/Left")->GetMaterial();
  tweener->StartTween(1);
  Frames(10);
  EXPECT_EQ(Renderer(scene, "/Left")->GetMaterial(), own);
  EXPECT_EQ(own->GetColor(), Color(0, 0, 1, 0.5f));
}

// In local space the end point of a rectangle's move is carried from the rectangle's own frame
// into world space, as a body's is; in world space it is taken as it stands.
TEST_F(TweenTargetsTest, ARectangleMoveInLocalSpaceEndsWhereItsFramePutsTheEndPoint) {
  for (bool local : {false, true}) {
    const std::string name = local ? "panel_local" : "panel_world";
    Write("scenes/" + name, std::string(R"({"objects": [{"name": "Panel", "position": [3, 4, 0],
      "scale": [2, 2, 1], "components": [{"type": "RectTransform"}, {"type": "Tweener",
        "_tweenInfos": [{"_useSelfTransform": true, "_isRectTransform": true, "_time": 0.1,
          "_targetVector": [10, 20, 0], "_tweenInLocalSpace": )") +
                                (local ? "true" : "false") + "}]}]}]}");
    engine::Scene& scene = engine::Scenes::Load(world, name);
    engine::SceneObject* panel = scene.Find("/Panel");
    panel->GetComponent<Tweener>()->StartTween(0);
    Frames(10);
    Vector2 expected = local ? Vector2(23, 44) : Vector2(10, 20);
    EXPECT_EQ(panel->GetComponent<engine::RectTransform>()->GetAnchoredPosition(), expected) << local;
  }
}

}  // namespace
}  // namespace core::test
