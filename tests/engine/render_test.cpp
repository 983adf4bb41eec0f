#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/log.h"
#include "engine/device/window.h"
#include "engine/register.h"
#include "engine/render/camera.h"
#include "engine/render/camera_fit.h"
#include "engine/render/debug_draw.h"
#include "engine/render/debug_shapes.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_lists.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "support/drawing_test.h"

namespace engine {
namespace {

struct Pixel {
  int r, g, b;
  int Brightness() const { return r + g + b; }
};

// A headless window made before the world, so that it outlives the world's renderer.
struct RenderTest : test_support::DrawingTest {
  Material* MakeMaterial(Color color) {
    auto* material = world->Adopt(std::make_unique<Material>(), &TypeOf<Material>());
    material->SetColor(color);
    return material;
  }
  MeshRenderer* Shape(const char* name, PrimitiveShape shape, Vector3 position, Vector3 size, Color color) {
    SceneObject* object = world->CreateSceneObject(name);
    object->GetTransform().SetPosition(position);
    auto* mesh = object->AddComponent<MeshRenderer>();
    mesh->SetShape(shape);
    mesh->SetSize(size);
    mesh->SetRoundness(0.12f);
    mesh->SetMaterial(MakeMaterial(color));
    return mesh;
  }
  // Ground, three rounded blocks and a ball, lit by a sun from the upper left, seen from the side.
  void BuildScene() {
    Shape("Ground", PrimitiveShape::Box, {0, -0.5f, 0}, {40, 1, 16}, {0.62f, 0.86f, 0.6f, 1});
    Shape("Block A", PrimitiveShape::Box, {-1.6f, 0.75f, 0}, {1.2f, 1.5f, 1.2f}, {0.98f, 0.68f, 0.62f, 1});
    Shape("Block B", PrimitiveShape::Box, {0.2f, 1.25f, 0.2f}, {1.2f, 2.5f, 1.2f}, {0.62f, 0.76f, 0.98f, 1});
    Shape("Block C", PrimitiveShape::Box, {2.4f, 0.5f, -0.2f}, {1.4f, 1.0f, 1.4f}, {0.99f, 0.86f, 0.52f, 1});
    ball = Shape("Ball", PrimitiveShape::Sphere, {-1.2f, 3.3f, -4.0f}, {1, 1, 1}, {0.86f, 0.66f, 0.96f, 1});
    SceneObject* sun = world->CreateSceneObject("Sun");
    sun->GetTransform().SetRotation(math::LookRotation(math::Normalized({0.6f, -0.6f, 0.5f})));
    sun->AddComponent<Light>();
    SceneObject* eye = world->CreateSceneObject("Main Camera");
    eye->SetTag("MainCamera");
    eye->GetTransform().SetRotation(math::Euler({18, 0, 0}));
    camera = eye->AddComponent<Camera>();
    camera->FitRectangle({0, 1.6f, 0}, {7, 5});
  }
  Pixel At(const std::vector<uint8_t>& pixels, int width, int height, Vector3 screen) {
    int x = static_cast<int>(screen.x), y = height - 1 - static_cast<int>(screen.y);
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }

  Camera* camera = nullptr;
  MeshRenderer* ball = nullptr;
};

TEST_F(RenderTest, LitSceneHasSkyGroundAndSoftShadows) {
  BuildScene();
  world->RunFrame(1.0 / 60);
  std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "render_test";
  std::filesystem::create_directories(folder);
  std::string path = (folder / "scene.png").string();
  ASSERT_TRUE(Renderer::Get().SaveScreenshot(path));
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
  if (const char* preview = std::getenv("TUMBLESHOT_PREVIEW"))
    std::filesystem::copy_file(path, preview, std::filesystem::copy_options::overwrite_existing);

  int w = 0, h = 0;
  std::vector<uint8_t> pixels = Renderer::Get().ReadPixels(&w, &h);
  ASSERT_EQ(w, 540);
  ASSERT_EQ(h, 960);
  Pixel sky = At(pixels, w, h, {270, 940, 0});
  // Where the ball's centre throws its shadow: clear ground in front of the blocks.
  Vector3 toSun = -math::Normalized({0.6f, -0.6f, 0.5f});
  Vector3 center{-1.2f, 3.3f, -4.0f};
  Vector3 shadowPoint = center - toSun * (center.y / toSun.y);
  Pixel shadow = At(pixels, w, h, camera->WorldToScreenPoint(shadowPoint));
  Pixel lit = At(pixels, w, h, camera->WorldToScreenPoint({-1.6f, 0, -2.5f}));
  EXPECT_GT(std::abs(sky.b - lit.b) + std::abs(sky.g - lit.g) + std::abs(sky.r - lit.r), 40);
  EXPECT_GT(sky.b, sky.r) << "the sky is blue at the top";
  EXPECT_LT(shadow.Brightness() + 60, lit.Brightness())
      << "shadow " << shadow.Brightness() << " lit " << lit.Brightness();
  EXPECT_GT(shadow.Brightness(), 150) << "shadows stay soft, never black";
}

TEST_F(RenderTest, EveryShapeLineAndTrailDrawsInALandscapeWindow) {
  BuildScene();
  window->SetSize(1280, 720);
  camera->FitRectangle({0, 1.8f, 0}, {9, 6}, 0.5f);
  ball->GetTransform().SetPosition({-1.0f, 3.6f, 0.5f});
  MeshRenderer* capsule =
      Shape("Capsule", PrimitiveShape::Capsule, {-3.6f, 1.0f, 0}, {0.8f, 2, 0.8f}, {0.98f, 0.6f, 0.8f, 1});
  Shape("Cylinder", PrimitiveShape::Cylinder, {3.8f, 0.4f, 0}, {1.2f, 0.8f, 1.2f}, {0.6f, 0.9f, 0.86f, 1});
  Shape("Pad", PrimitiveShape::Plane, {-1.6f, 1.51f, 0}, {1, 1, 1}, {1, 1, 1, 1});
  MeshRenderer* glass =
      Shape("Glass", PrimitiveShape::Sphere, {2.6f, 2.6f, -0.5f}, {1.2f, 1.2f, 1.2f}, {0.7f, 0.9f, 1, 0.4f});
  glass->GetMaterial()->SetTransparent(true);
  MeshRenderer* lamp =
      Shape("Lamp", PrimitiveShape::Sphere, {3.8f, 1.5f, 0}, {0.5f, 0.5f, 0.5f}, {1, 0.85f, 0.3f, 1});
  lamp->GetMaterial()->SetGlow(1);
  auto* line = world->CreateSceneObject("Aim")->AddComponent<LineRenderer>();
  line->SetPositions({{-1.0f, 2.3f, -1.2f}, {0.9f, 2.6f, -1.2f}, {2.0f, 2.2f, -1.2f}});
  line->startColor = line->endColor = {1, 1, 1, 1};
  SceneObject* comet = world->CreateSceneObject("Comet");
  auto* trail = comet->AddComponent<TrailRenderer>();
  trail->startColor = {1, 0.5f, 0.3f, 0.9f};
  for (int i = 0; i < 12; ++i) {
    comet->GetTransform().SetPosition(
        {-4.0f + 0.5f * static_cast<float>(i), 4.5f - 0.05f * static_cast<float>(i * i) * 0.2f, -1});
    world->RunFrame(1.0 / 60);
  }
  std::string path = (std::filesystem::path(testing::TempDir()) / "shapes.png").string();
  ASSERT_TRUE(Renderer::Get().SaveScreenshot(path));
  if (const char* preview = std::getenv("TUMBLESHOT_PREVIEW_WIDE"))
    std::filesystem::copy_file(path, preview, std::filesystem::copy_options::overwrite_existing);

  int w = 0, h = 0;
  std::vector<uint8_t> pixels = Renderer::Get().ReadPixels(&w, &h);
  ASSERT_EQ(w, 1280);
  ASSERT_EQ(h, 720);
  Pixel pink = At(pixels, w, h,
                  camera->WorldToScreenPoint(capsule->GetTransform().GetPosition() + Vector3(0, 0, -0.4f)));
  EXPECT_GT(pink.r, pink.g + 40) << "the capsule is drawn";
  Pixel glow = At(pixels, w, h,
                  camera->WorldToScreenPoint(lamp->GetTransform().GetPosition() + Vector3(0, 0, -0.25f)));
  EXPECT_NEAR(glow.r, 255, 25) << "a glowing surface keeps its full colour";
  EXPECT_NEAR(glow.g, 217, 25);
  EXPECT_NEAR(glow.b, 77, 25);
  Pixel aim = At(pixels, w, h, camera->WorldToScreenPoint({0.9f, 2.6f, -1.2f}));
  EXPECT_GT(aim.Brightness(), 700) << "the white line is drawn";
}

// A picture of the sky (blue above, rosy below the horizon) becomes the texture of a white,
// glowing plane, and shows the same way up.
TEST_F(RenderTest, TexturesComeFromPngFilesAndMissingOnesFallBackToTheColour) {
  SceneObject* eye = world->CreateSceneObject("Main Camera");
  camera = eye->AddComponent<Camera>();
  eye->GetTransform().SetPosition({0, 0, -5});
  std::string sky = (std::filesystem::path(testing::TempDir()) / "sky.png").string();
  world->RunFrame(1.0 / 60);
  ASSERT_TRUE(Renderer::Get().SaveScreenshot(sky));

  camera->SetClear(CameraClear::SolidColor);
  camera->SetBackgroundColor({0, 0, 0, 1});
  MeshRenderer* wall = Shape("Wall", PrimitiveShape::Plane, {-1.2f, 0, 0}, {2, 1, 2}, {1, 1, 1, 1});
  wall->GetTransform().SetRotation(math::Euler({-90, 0, 0}));  // facing the camera
  wall->GetMaterial()->SetGlow(1);
  wall->GetMaterial()->SetTexture(sky);
  MeshRenderer* plain = Shape("Plain", PrimitiveShape::Plane, {1.2f, 0, 0}, {2, 1, 2}, {0, 0, 1, 1});
  plain->GetTransform().SetRotation(math::Euler({-90, 0, 0}));
  plain->GetMaterial()->SetGlow(1);
  plain->GetMaterial()->SetTexture("no/such/file.png");
  LogCapture log;
  world->RunFrame(1.0 / 60);
  world->RunFrame(1.0 / 60);
  int w = 0, h = 0;
  std::vector<uint8_t> pixels = Renderer::Get().ReadPixels(&w, &h);
  Pixel top = At(pixels, w, h, camera->WorldToScreenPoint({-1.2f, 0.9f, 0}));
  Pixel bottom = At(pixels, w, h, camera->WorldToScreenPoint({-1.2f, -0.9f, 0}));
  EXPECT_GT(top.b, top.r + 40) << "the sky's top is at the top";
  EXPECT_GT(bottom.r, bottom.b + 10);
  Pixel fallback = At(pixels, w, h, camera->WorldToScreenPoint({1.2f, 0, 0}));
  EXPECT_GT(fallback.b, 220) << "drawn in its colour alone";
  EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "reported once";
  EXPECT_TRUE(log.Contains("no/such/file.png", LogLevel::Warning));
}

TEST_F(RenderTest, ScreenAndWorldPointsRoundTripAndFittedRectanglesShowWhole) {
  BuildScene();
  for (bool orthographic : {false, true}) {
    camera->SetOrthographic(orthographic);
    camera->FitRectangle({0, 1.6f, 0}, {7, 5});
    Vector3 world{1.5f, 0.7f, 0.3f};
    Vector3 screen = camera->WorldToScreenPoint(world);
    Vector3 back = camera->ScreenToWorldPoint(screen);
    EXPECT_NEAR(glm::distance(world, back), 0, 1e-3f);
    Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
    Vector3 closest = ray.GetPoint(glm::dot(world - ray.origin, ray.direction));
    EXPECT_NEAR(glm::distance(world, closest), 0, 1e-3f);
  }
  // In a portrait window a wide rectangle is limited by its width: its sides touch the edges.
  camera->SetOrthographic(true);
  camera->GetTransform().SetRotation(math::Identity());
  camera->FitRectangle({0, 0, 0}, {8, 2});
  Vector3 right = camera->WorldToScreenPoint({4, 0, 0});
  Vector3 top = camera->WorldToScreenPoint({0, 1, 0});
  EXPECT_NEAR(right.x, 540, 0.5f);
  EXPECT_LT(top.y, 960);
}

TEST_F(RenderTest, CameraFitKeepsItsRectangleInViewWhenTheWindowChangesShape) {
  BuildScene();
  camera->GetTransform().SetRotation(math::Identity());
  auto* fit = camera->GetSceneObject().AddComponent<CameraFit>();
  fit->SetRectangle({1, 2, 0}, {8, 6});
  for (auto [width, height] : {std::pair{540, 960}, std::pair{1280, 720}, std::pair{1080, 2400}}) {
    window->SetSize(width, height);
    world->RunFrame(1.0 / 60);
    Vector3 low = camera->WorldToScreenPoint({-3, -1, 0});
    Vector3 high = camera->WorldToScreenPoint({5, 5, 0});
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    EXPECT_GE(low.x, -0.5f);
    EXPECT_GE(low.y, -0.5f);
    EXPECT_LE(high.x, width + 0.5f);
    EXPECT_LE(high.y, height + 0.5f);
    // One direction is filled edge to edge.
    bool fillsWidth = std::abs(low.x) < 1 && std::abs(high.x - width) < 1;
    bool fillsHeight = std::abs(low.y) < 1 && std::abs(high.y - height) < 1;
    EXPECT_TRUE(fillsWidth || fillsHeight);
  }
}

// Where the window has room to spare, the alignment says where the rectangle sits in it; the
// other direction is still filled edge to edge.
TEST_F(RenderTest, CameraFitPlacesItsRectangleByItsAlignmentInTheRoomToSpare) {
  BuildScene();
  camera->GetTransform().SetRotation(math::Identity());
  auto* fit = camera->GetSceneObject().AddComponent<CameraFit>();
  fit->SetAlignment({0.2f, 0});
  fit->SetRectangle({1, 2, 0}, {8, 6});
  struct Case {
    int width, height;
    Vector2 low, high;  // where the rectangle's corners land, in pixels
  };
  // 540x960: the 8 m across fill the width, and the 6 m up sit on the bottom edge.
  // 1280x720: the 6 m up fill the height, and a fifth of the 320 pixels to spare are on the left.
  const Case cases[] = {{540, 960, {0, 0}, {540, 405}}, {1280, 720, {64, 0}, {1024, 720}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    window->SetSize(c.width, c.height);
    world->RunFrame(1.0 / 60);
    Vector3 low = camera->WorldToScreenPoint({-3, -1, 0});
    Vector3 high = camera->WorldToScreenPoint({5, 5, 0});
    EXPECT_NEAR(low.x, c.low.x, 1);
    EXPECT_NEAR(low.y, c.low.y, 1);
    EXPECT_NEAR(high.x, c.high.x, 1);
    EXPECT_NEAR(high.y, c.high.y, 1);
  }
}

TEST_F(RenderTest, DebugShapesLastForTheirDuration) {
  DebugDraw::Line({0, 0, 0}, {1, 1, 0}, {1, 0, 0, 1});
  DebugDraw::Box({0, 1, 0}, {1, 1, 1}, {0, 1, 0, 1}, 0.5f);
  auto& shapes = world->Get<DebugShapes>();
  EXPECT_EQ(shapes.segments.size(), 13u);  // the line and a box's twelve edges
  world->RunFrame(0.1);
  EXPECT_EQ(shapes.segments.size(), 12u) << "a shape without duration is drawn once";
  for (int i = 0; i < 5; ++i) world->RunFrame(0.1);
  EXPECT_TRUE(shapes.segments.empty());
}

TEST(DrawingPathTest, SoftwareRasterisersGetTheLightPathAndTheOverrideWins) {
  struct Case {
    const char* renderer;
    const char* override;
    DrawingPath expected;
  };
  for (Case c :
       {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", "", DrawingPath::Light},
        Case{"softpipe", "", DrawingPath::Light}, Case{"Software Rasterizer", "", DrawingPath::Light},
        Case{"zink (llvmpipe (LLVM 15.0.6, 256 bits))", "", DrawingPath::Light},
        Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "", DrawingPath::Full},
        Case{"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", "", DrawingPath::Full},
        Case{"", "", DrawingPath::Full}, Case{"llvmpipe (LLVM 15.0.6, 256 bits)", "full", DrawingPath::Full},
        Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "light", DrawingPath::Light},
        Case{"llvmpipe (LLVM 15.0.6, 256 bits)", "fast", DrawingPath::Light}}) {
    EXPECT_EQ(ChooseDrawingPath(c.renderer, c.override), c.expected) << c.renderer << " / " << c.override;
  }
}

// The scene drawn on each path, chosen through the override as a GPU or a software rasteriser
// would get it: the light path's picture matches the full one to the eye (a few levels on
// average), and both smooth the ball's outline where it crosses the pixel grid at a slant;
// one sample a pixel without the edge filter does not, which shows the check can tell.
TEST_F(RenderTest, TheLightPathLooksLikeTheFullOneWithSmoothEdges) {
  BuildScene();
  auto draw = [&](const char* path, int samples) {
    setenv("TUMBLESHOT_DRAWING", path, 1);
    std::string error;
    EXPECT_TRUE(Renderer::Get().Attach(*window, &error)) << error;
    unsetenv("TUMBLESHOT_DRAWING");
    Renderer::Get().SetSamples(samples);
    world->RunFrame(1.0 / 60);
    int w = 0, h = 0;
    return Renderer::Get().ReadPixels(&w, &h);
  };
  // Rows across the ball's upper left edge, where it runs at about 45°: in how many of them a
  // pixel where the sky meets the ball is a blend of the two, well away from either.
  Vector3 middle = camera->WorldToScreenPoint(ball->GetTransform().GetPosition());
  float radius =
      camera->WorldToScreenPoint(ball->GetTransform().GetPosition() + Vector3(0.5f, 0, 0)).x - middle.x;
  auto apart = [](Pixel a, Pixel b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  };
  auto blendedRows = [&](const std::vector<uint8_t>& pixels) {
    int blended = 0;
    for (int row = 0; row < 12; ++row) {
      float y = middle.y + radius * (0.55f + 0.02f * static_cast<float>(row));
      Pixel sky = At(pixels, 540, 960, {middle.x - radius * 1.2f, y, 0});
      float x = middle.x - radius * 1.1f;
      while (x < middle.x && apart(At(pixels, 540, 960, {x, y, 0}), sky) <= 40) x += 1;
      float ball = static_cast<float>(apart(At(pixels, 540, 960, {x + 4, y, 0}), sky));
      bool found = false;
      for (float at = x - 2; at <= x + 1; at += 1) {
        float t = static_cast<float>(apart(At(pixels, 540, 960, {at, y, 0}), sky)) / ball;
        found = found || (t > 0.12f && t < 0.88f);
      }
      blended += found ? 1 : 0;
    }
    return blended;
  };
  std::vector<uint8_t> full = draw("full", 4);
  ASSERT_EQ(Renderer::Get().GetDrawingPath(), DrawingPath::Full);
  std::vector<uint8_t> light = draw("light", 4);
  ASSERT_EQ(Renderer::Get().GetDrawingPath(), DrawingPath::Light);
  EXPECT_EQ(Renderer::Get().GetSamples(), 1);
  std::vector<uint8_t> jagged = draw("full", 1);
  ASSERT_EQ(full.size(), light.size());

  double difference = 0;
  for (size_t i = 0; i < full.size(); ++i) difference += std::abs(full[i] - light[i]);
  EXPECT_LT(difference / static_cast<double>(full.size()), 2.0);
  EXPECT_GE(blendedRows(full), 6);
  EXPECT_GE(blendedRows(light), 5);
  EXPECT_LE(blendedRows(jagged), 2);
}

// The cells the light path's edge filter works on: what a box covers on the screen, widened by a
// few pixels, including a box that reaches behind the eye (a ground running under the camera),
// and of a large rounded shape only the cells near its edges.
TEST(EdgeCellsTest, CellsFollowWhatShowsOnTheScreen) {
  std::vector<uint8_t> storage;
  auto count = [](const render::EdgeCells& cells) {
    int set = 0;
    for (int row = 0; row < cells.rows; ++row)
      for (int column = 0; column < cells.columns; ++column) set += cells.At(column, row) ? 1 : 0;
    return set;
  };
  Matrix4 flat(1);  // world = normalised device coordinates
  {
    // x -0.1..0.1 is pixels 243..297 of 540, widened to 240..300: columns 15 to 18; y 432..528
    // of 960, widened to 429..531: rows 26 to 33.
    render::EdgeCells cells(storage, flat, 540, 960);
    cells.Box(Matrix4(1), Vector3(0.1f));
    EXPECT_EQ(cells.columns, 34);
    EXPECT_EQ(cells.rows, 60);
    EXPECT_EQ(count(cells), 4 * 8);
    EXPECT_TRUE(cells.At(15, 26));
    EXPECT_TRUE(cells.At(18, 33));
    EXPECT_FALSE(cells.At(14, 30));
    EXPECT_FALSE(cells.At(16, 34));
  }
  {
    render::EdgeCells cells(storage, flat, 540, 960);
    cells.Box(glm::translate(Matrix4(1), Vector3(3, 0, 0)), Vector3(0.5f));
    EXPECT_EQ(count(cells), 0) << "off the screen";
  }
  Matrix4 view = glm::lookAt(Vector3(0), Vector3(0, 0, 1), Vector3(0, 1, 0));
  Matrix4 seen = glm::perspective(glm::radians(60.0f), 540.0f / 960, 0.3f, 100.0f) * view;
  {
    // A ground from 5 m behind the eye to 5 m ahead, a metre below it: it fills the lower half.
    render::EdgeCells cells(storage, seen, 540, 960);
    cells.Box(glm::translate(Matrix4(1), Vector3(0, -1.5f, 0)), Vector3(4, 0.5f, 5));
    EXPECT_TRUE(cells.At(17, 0)) << "the ground under the eye";
    EXPECT_TRUE(cells.At(0, 10));
    EXPECT_FALSE(cells.At(17, 59)) << "the sky above the horizon";
  }
  {
    render::EdgeCells cells(storage, seen, 540, 960);
    cells.Box(glm::translate(Matrix4(1), Vector3(0, 0, -4)), Vector3(1));
    EXPECT_EQ(count(cells), 0) << "wholly behind the eye";
  }
  // A rounded box: a small one is marked whole; a large one near its edges only, as its faces
  // are smooth. In the flat view the large one spans pixels 54..486 by 96..864 (columns 3 to 30,
  // rows 5 to 54, widened), its rounding 0.02 (5 by 10 pixels).
  for (Vector3 half : {Vector3(0.02f), Vector3(0.8f)}) {
    render::EdgeCells whole(storage, flat, 540, 960);
    whole.Box(Matrix4(1), half);
    int box = count(whole);
    render::EdgeCells rounded(storage, flat, 540, 960);
    rounded.RoundedBox(Matrix4(1), half, Vector3(0.02f));
    if (half.x < 0.1f) {
      EXPECT_EQ(count(rounded), box) << "small";
      continue;
    }
    EXPECT_EQ(box, 28 * 50);
    EXPECT_LT(count(rounded), box / 3);
    EXPECT_TRUE(rounded.At(3, 5) && rounded.At(30, 54)) << "the corners";
    EXPECT_TRUE(rounded.At(16, 5) && rounded.At(16, 54)) << "the bottom and top edges";
    EXPECT_TRUE(rounded.At(3, 30) && rounded.At(30, 30)) << "the sides";
    EXPECT_FALSE(rounded.At(16, 30)) << "the middle of the face";
    EXPECT_FALSE(rounded.At(8, 12));
    // What it reaches is all of it, its face too: the light path copies those cells.
    EXPECT_EQ(rounded.reached.x0, 3);
    EXPECT_EQ(rounded.reached.y0, 5);
    EXPECT_EQ(rounded.reached.x1, 30);
    EXPECT_EQ(rounded.reached.y1, 54);
  }
  {
    // A ground seen from above its front: its rounded front edge faces the eye and shades
    // smoothly; its far edge is its outline against the sky.
    render::EdgeCells cells(storage, seen, 540, 960);
    cells.RoundedBox(glm::translate(Matrix4(1), Vector3(0, -2.5f, 11)), Vector3(6, 2, 6), Vector3(0.4f));
    std::string column;  // the middle column, from the bottom
    for (int row = 0; row < cells.rows; ++row) column += cells.At(17, row) ? '#' : '.';
    EXPECT_EQ(column, std::string(25, '.') + "####" + std::string(31, '.'))
        << "the front face and its rounded edge (rows 0 to 24) unmarked, the far edge marked";
  }
}

// On the light path a rounded shape whose rounding spans a few pixels is drawn from the coarse
// mesh; a near one, one behind the eye and other kinds keep theirs.
TEST(CoarseMeshesTest, ShapesSmallOnTheScreenTakeTheCoarseMesh) {
  Matrix4 seen = glm::perspective(glm::radians(60.0f), 540.0f / 960, 0.3f, 100.0f) *
                 glm::lookAt(Vector3(0), Vector3(0, 0, 1), Vector3(0, 1, 0));
  float pixelsPerUnit = seen[1][1] * 480;  // about 831: 0.05 at 10 m is 4 pixels
  auto at = [](float z, float rounding) {
    gl::Instance instance;
    instance.model = glm::translate(Matrix4(1), Vector3(0, 0, z));
    instance.radius = Vector4(Vector3(rounding), 1);
    return instance;
  };
  std::vector<render::Batch> batches(2);
  batches[0].mesh = gl::kRoundedMesh;
  batches[0].texture = "skin.png";
  batches[0].castsShadows = false;
  batches[0].instances = {at(10, 0.05f), at(10, 0.5f), at(-10, 0.05f), at(40, 0.2f)};
  batches[1].mesh = gl::kCylinderMesh;
  batches[1].instances = {at(10, 0.05f)};
  render::UseCoarseMeshes(batches, seen, pixelsPerUnit);
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0].instances.size(), 2u) << "the near one and the one behind the eye";
  EXPECT_EQ(batches[1].instances.size(), 1u) << "a cylinder keeps its mesh";
  EXPECT_EQ(batches[2].mesh, gl::kRoundedCoarseMesh);
  EXPECT_EQ(batches[2].texture, "skin.png");
  EXPECT_FALSE(batches[2].castsShadows);
  ASSERT_EQ(batches[2].instances.size(), 2u) << "4 pixels at 10 m, 4 pixels at 40 m";
  EXPECT_EQ(batches[2].instances[1].model[3].z, 40);
}

// On the light path a receiver takes shadow taps only where another caster's shadow can fall:
// under the column of shade that the caster's box throws away from the sun, and not nearer the
// sun than the caster. Each case checks the outcome and that every point of the receiver's
// sunlit surface that the column reaches shows where the taps are taken.
TEST(ShadowSplitTest, ReceiversTakeTapsOnlyWhereAShadowCanFall) {
  constexpr int kWidth = 540, kHeight = 960;
  constexpr float kReach = 0.02f;
  Matrix4 seen = glm::perspective(glm::radians(60.0f), 540.0f / 960, 0.3f, 100.0f) *
                 glm::lookAt(Vector3(0, 6, -14), Vector3(0, 0, 0), Vector3(0, 1, 0));
  auto shape = [](int mesh, Vector3 at, Vector3 half, float rounding) {
    render::Batch batch;
    batch.mesh = mesh;
    batch.texture = "ground.png";
    gl::Instance instance;
    instance.model = glm::translate(Matrix4(1), at);
    instance.half = Vector4(half, 1);
    instance.radius = Vector4(Vector3(rounding), 1);
    instance.params = Vector4(0, 0, 0, 1);
    batch.instances = {instance};
    return batch;
  };
  auto box = [&](Vector3 at, Vector3 half) { return shape(gl::kRoundedMesh, at, half, 0.05f); };
  // The sunlit surface: the top of a box or a plane (a plane is drawn in its middle, whatever
  // its height), or the half of a sphere that faces the sun.
  auto top = [](Vector3 center, Vector3 half, float height) {
    return [=](Vector3) {
      std::vector<Vector3> points;
      for (float x = -half.x; x <= half.x; x += 0.1f)
        for (float z = -half.z; z <= half.z; z += 0.1f) points.push_back(center + Vector3(x, height, z));
      return points;
    };
  };
  auto sphere = [](Vector3 center, float radius) {
    return [=](Vector3 toSun) {
      std::vector<Vector3> points;
      for (int i = 0; i < 4000; ++i) {
        float y = 1 - 2 * (static_cast<float>(i) + 0.5f) / 4000, ring = std::sqrt(1 - y * y),
              turn = 2.39996f * static_cast<float>(i);
        Vector3 way(ring * std::cos(turn), y, ring * std::sin(turn));
        if (glm::dot(way, toSun) > 0) points.push_back(center + way * radius);
      }
      return points;
    };
  };
  enum Outcome { kStays, kUnshadowed, kAlone };
  struct Case {
    const char* name;
    Vector3 toSun;
    render::Batch receiver, caster;
    std::function<std::vector<Vector3>(Vector3)> surface;
    Outcome expected;
  };
  const Vector3 high = math::Normalized({0, 1, -0.3f}), diagonal = math::Normalized({0.7f, 0.7f, -0.2f});
  const Case cases[] = {
      {"a caster beside it", high, box({3, 1, 0}, Vector3(1)), box({-3, 1, 0}, Vector3(1)),
       top({3, 1, 0}, Vector3(1), 1), kUnshadowed},
      {"a caster farther from the sun", high, box({0, 3, 0}, Vector3(1)), box({0, -1, 0}, Vector3(0.5f)),
       top({0, 3, 0}, Vector3(1), 1), kUnshadowed},
      {"a caster over it", high, box({0, 1, 0}, Vector3(1)), box({0, 4, 0}, Vector3(2)),
       top({0, 1, 0}, Vector3(1), 1), kStays},
      {"a small shape, which is left as it is", high, box({3, 1, 0}, Vector3(0.2f)),
       box({-3, 1, 0}, Vector3(1)), top({3, 1, 0}, Vector3(0.2f), 0.2f), kStays},
      {"a ground with a caster over one end", high, box({0, -0.5f, 0}, {8, 0.5f, 6}),
       box({-3, 1, 0}, Vector3(0.4f)), top({0, -0.5f, 0}, {8, 0.5f, 6}, 0.5f), kAlone},
      {"a plane with a low caster over one end", high, shape(gl::kPlaneMesh, {0, 0, 0}, {8, 0.5f, 6}, 0),
       box({-3, 0.3f, 0}, Vector3(0.3f)), top({0, 0, 0}, {8, 0.5f, 6}, 0), kAlone},
      {"a sphere under a slanting sun", diagonal, shape(gl::kRoundedMesh, {0, 1.5f, 0}, Vector3(1.5f), 1.5f),
       box({2.4f, 3.9f, -0.7f}, Vector3(0.15f)), sphere({0, 1.5f, 0}, 1.5f), kStays},  // rounded through
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Matrix4 light = glm::ortho(-20.0f, 20.0f, -20.0f, 20.0f, 0.01f, 80.0f) *
                    glm::lookAt(c.toSun * 30.0f, Vector3(0), Vector3(0, 0, 1));
    std::vector<render::Batch> batches = {c.receiver, c.caster};
    batches[1].instances[0].params.w = 0;  // casts, receives nothing
    render::SplitShadowReceivers(batches, light, kReach, seen, kWidth, kHeight);
    Outcome outcome = batches.size() == 2 ? kStays : batches[2].shadowed ? kAlone : kUnshadowed;
    EXPECT_EQ(outcome, c.expected);
    if (outcome != kStays) {
      ASSERT_EQ(batches.size(), 3u);
      EXPECT_TRUE(batches[0].instances.empty());
      EXPECT_EQ(batches[2].texture, "ground.png");
      EXPECT_EQ(batches[2].mesh, c.receiver.mesh);
      ASSERT_EQ(batches[2].instances.size(), 1u);
      EXPECT_EQ(batches[2].shadowArea.Empty(), outcome == kUnshadowed);
    }
    auto inLight = [&](Vector3 point) { return Vector3(light * Vector4(point, 1)); };
    Vector3 low(1e30f), high(-1e30f);
    const gl::Instance& caster = c.caster.instances[0];
    for (int i = 0; i < 8; ++i) {
      Vector3 corner = Vector3(caster.model[3]) +
                       Vector3(caster.half) * Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
      low = glm::min(low, inLight(corner));
      high = glm::max(high, inLight(corner));
    }
    const render::PixelBox& area = batches.back().shadowArea;
    int reached = 0, outside = 0;
    for (Vector3 point : c.surface(c.toSun)) {
      Vector3 at = inLight(point);
      if (at.x < low.x - kReach || at.x > high.x + kReach || at.y < low.y - kReach ||
          at.y > high.y + kReach || at.z <= low.z)
        continue;
      Vector4 clip = seen * Vector4(point, 1);
      Vector2 shown = (Vector2(clip) / clip.w * 0.5f + 0.5f) * Vector2(kWidth, kHeight);
      if (shown.x < 0 || shown.y < 0 || shown.x >= kWidth || shown.y >= kHeight) continue;
      ++reached;
      bool inside = shown.x >= area.x0 && shown.x < area.x1 && shown.y >= area.y0 && shown.y < area.y1;
      outside += outcome == kUnshadowed || (outcome == kAlone && !inside);
    }
    EXPECT_EQ(outside, 0) << "of " << reached << " points the shadow reaches";
    if (c.expected == kAlone) EXPECT_GT(reached, 20);
    if (c.expected == kUnshadowed) EXPECT_EQ(reached, 0);
  }
}

// What the window shows is the picture, whole, at each size the window takes: the light path
// draws it there (the filtered cells and a copy of the rest), the full path blits it. The window
// is cleared to magenta first; it keeps no alpha, so a pixel read from it has 255 there, and a
// pixel beyond what it holds keeps the 7 it is read into.
TEST_F(RenderTest, TheWindowShowsThePictureOnBothPaths) {
  BuildScene();
  std::vector<std::vector<uint8_t>> pictures;  // at 540x960, by path
  for (const char* path : {"light", "full"}) {
    setenv("TUMBLESHOT_DRAWING", path, 1);
    std::string error;
    ASSERT_TRUE(Renderer::Get().Attach(*window, &error)) << error;
    unsetenv("TUMBLESHOT_DRAWING");
    for (auto [width, height] : {std::pair{540, 960}, std::pair{1280, 720}}) {
      window->SetSize(width, height);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(0, 0, width, height);
      glClearColor(1, 0, 1, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      world->RunFrame(1.0 / 60);
      int w = 0, h = 0;
      std::vector<uint8_t> picture = Renderer::Get().ReadPixels(&w, &h);
      ASSERT_EQ(w, width);
      ASSERT_EQ(h, height);
      std::vector<uint8_t> shown(picture.size(), 7);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, shown.data());
      size_t missing = 0, cleared = 0, differing = 0, row = static_cast<size_t>(w) * 4;
      for (size_t i = 0; i < picture.size(); i += 4) {
        size_t y = i / row, flipped = (static_cast<size_t>(h) - 1 - y) * row + i % row;  // GL's rows run up
        missing += shown[flipped + 3] != 255;
        cleared += shown[flipped] == 255 && shown[flipped + 1] == 0 && shown[flipped + 2] == 255;
        for (size_t c = 0; c < 3; ++c) differing += shown[flipped + c] != picture[i + c];
      }
      SCOPED_TRACE(testing::Message() << path << " " << width << "x" << height);
      EXPECT_EQ(missing, 0u);
      EXPECT_EQ(cleared, 0u);
      EXPECT_EQ(differing, 0u);
      if (width == 540) pictures.push_back(std::move(picture));
    }
  }
  // The two paths show the same things: no 16-pixel cell differs much on average (15 of 255
  // at most here, where their shadows' edges differ).
  ASSERT_EQ(pictures.size(), 2u);
  double worst = 0;
  for (int cy = 0; cy < 960 / 16; ++cy)
    for (int cx = 0; cx < 540 / 16; ++cx) {
      double sum = 0;
      for (int y = cy * 16; y < cy * 16 + 16; ++y)
        for (int x = cx * 16; x < cx * 16 + 16; ++x)
          for (int c = 0; c < 3; ++c) {
            size_t i = (static_cast<size_t>(y) * 540 + static_cast<size_t>(x)) * 4 + static_cast<size_t>(c);
            sum += std::abs(int{pictures[0][i]} - int{pictures[1][i]});
          }
      worst = std::max(worst, sum / (16 * 16 * 3));
    }
  EXPECT_LT(worst, 30) << "of 255";
}

// The shadow map is drawn again only when a caster or the light's view moves: on both paths, a
// frame after the ball moved shows its shadow where a renderer drawing its first map puts it.
TEST_F(RenderTest, AKeptShadowMapShowsWhatAFreshOneDoes) {
  BuildScene();
  Vector3 toSun = -math::Normalized({0.6f, -0.6f, 0.5f});
  auto shadowOf = [&](Vector3 center) { return center - toSun * (center.y / toSun.y); };
  for (const char* path : {"full", "light"}) {
    auto attach = [&] {
      setenv("TUMBLESHOT_DRAWING", path, 1);
      std::string error;
      EXPECT_TRUE(Renderer::Get().Attach(*window, &error)) << error;
      unsetenv("TUMBLESHOT_DRAWING");
    };
    attach();
    Vector3 before{-1.2f, 3.3f, -4.0f}, after{-3.0f, 3.3f, -4.0f};
    ball->GetTransform().SetPosition(before);
    world->RunFrame(1.0 / 60);
    world->RunFrame(1.0 / 60);
    int w = 0, h = 0;
    std::vector<uint8_t> still = Renderer::Get().ReadPixels(&w, &h);
    ball->GetTransform().SetPosition(after);
    world->RunFrame(1.0 / 60);
    std::vector<uint8_t> kept = Renderer::Get().ReadPixels(&w, &h);
    attach();
    world->RunFrame(1.0 / 60);
    std::vector<uint8_t> fresh = Renderer::Get().ReadPixels(&w, &h);
    ASSERT_EQ(kept.size(), fresh.size());
    EXPECT_TRUE(kept == fresh) << path;
    Vector3 old = camera->WorldToScreenPoint(shadowOf(before)),
            now = camera->WorldToScreenPoint(shadowOf(after));
    EXPECT_GT(At(kept, w, h, old).Brightness(), At(still, w, h, old).Brightness() + 60) << path;
    EXPECT_LT(At(kept, w, h, now).Brightness() + 60, At(still, w, h, now).Brightness()) << path;
  }
}

}  // namespace
}  // namespace engine
