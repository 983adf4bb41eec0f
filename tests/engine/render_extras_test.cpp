/*
 * Steps particles, floating texts and meshes with known numbers, then draws whole scenes and
 * checks single pixels of them. The first tests need no window: they run frames on a World, or
 * call a mesh directly, and read the results back. The fixture's tests build objects with Shape
 * and MakeCamera, run frames, map a world point to the screen with the camera and read its colour
 * through At. A change shows in the pixels only after another frame has run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/assets/data_folder.h"
#include "engine/base/log.h"
#include "engine/device/window.h"
#include "engine/feedback/feedback_outputs.h"
#include "engine/register.h"
#include "engine/render/camera.h"
#include "engine/render/floating_text.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "support/drawing_test.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-function"
#pragma clang diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma clang diagnostic pop

namespace engine {
namespace {

// Lives are between 0.5 and 0.9 s, and the checks follow from the frames run at scale 1: 15 frames
// are 0.25 s, so none has died; 35 are 0.58 s, so some may have; 65 are 1.08 s, so none is left.
// The ten frames at scale 0 add nothing to any age.
TEST(ParticlesTest, ABurstFliesOutFallsAndExpiresOnScaledTime) {
  World world;
  BurstSettings settings;
  settings.upward = 0;
  settings.lifetimeMin = 0.5f;
  settings.lifetimeMax = 0.9f;
  Particles::Burst({1, 2, 3}, 40, {1, 0, 0, 1}, settings);
  Particles::Burst({0, 0, 0}, 0, {1, 0, 0, 1});
  Particles::Burst({0, 0, 0}, -5, {1, 0, 0, 1});
  // A reference to the live list: its size and contents change as frames run, so elements must not
  // be held across a frame.
  const auto& particles = Particles::Get().GetParticles();
  ASSERT_EQ(particles.size(), 40u) << "counts of 0 or less throw nothing";

  world.Time().timeScale = 0;
  for (int i = 0; i < 10; ++i) world.RunFrame(1.0 / 60);
  EXPECT_EQ(particles[0].age, 0) << "frozen at time scale 0";

  world.Time().timeScale = 1;
  std::vector<float> speeds;
  for (const auto& p : particles) speeds.push_back(glm::length(p.velocity));
  for (int i = 0; i < 15; ++i) world.RunFrame(1.0 / 60);
  ASSERT_EQ(particles.size(), 40u) << "none dies before its shortest life";
  Vector3 mean(0);
  for (size_t i = 0; i < particles.size(); ++i) {
    const auto& p = particles[i];
    EXPECT_GT(glm::distance(p.position, Vector3(1, 2, 3)), 0.3f) << "moves out";
    EXPECT_LT(Particles::ColorOf(p).a, 1.01f);
    mean += p.velocity;
  }
  // Single particles may still be flying upwards at this point, so the pull is checked on the
  // average velocity.
  mean /= static_cast<float>(particles.size());
  EXPECT_LT(mean.y, -0.5f) << "gravity pulls the cloud down";
  float oldSize = Particles::SizeOf(particles[0]);
  for (int i = 0; i < 20; ++i) world.RunFrame(1.0 / 60);
  for (const auto& p : particles) {
    // At 0.58 s even a particle with the longest life, 0.9 s, is about 65% through it, so fading
    // has to begin before that.
    EXPECT_LT(Particles::ColorOf(p).a, 1.0f) << "fading late in life";
  }
  // Particles with short lives may be gone by now, so the list is tested before its first element
  // is read.
  if (!particles.empty()) EXPECT_LT(Particles::SizeOf(particles[0]), oldSize) << "shrinks";
  for (int i = 0; i < 30; ++i) world.RunFrame(1.0 / 60);
  EXPECT_TRUE(particles.empty()) << "all gone after the longest life";
}

// No frame runs here, so Burst itself must do the trimming. Of the 4200 particles the red ones
// came first and leave from the front, while the green ones stay at the back. Finding red still at
// the front needs a limit above 200.
TEST(ParticlesTest, TooManyParticlesMakeRoomByDroppingTheOldest) {
  World world;
  Particles::Burst({0, 0, 0}, 4000, {1, 0, 0, 1});
  Particles::Burst({0, 5, 0}, 200, {0, 1, 0, 1});
  const auto& particles = Particles::Get().GetParticles();
  EXPECT_EQ(particles.size(), Particles::kMaxParticles);
  EXPECT_EQ(particles.back().color.g, 1);
  EXPECT_EQ(particles.front().color.r, 1);
  EXPECT_LT(particles.front().color.g, particles.back().color.g);
}

TEST(FloatingTextTest, RisesFadesAndIsGoneAlsoInSlowMotion) {
  World world;
  FloatingText::Spawn("", {0, 0, 0}, {1, 1, 1, 1});
  FloatingText::Spawn("x", {0, 0, 0}, {1, 1, 1, 1}, 0);
  FloatingText::Spawn("+10", {0, 1, 0}, {1, 1, 1, 1}, 0.5f);
  const auto& entries = FloatingText::Get().GetEntries();
  ASSERT_EQ(entries.size(), 1u) << "an empty text or size shows nothing";
  // The 120 frames below are 2 s of real time but only 0.2 s of scaled time, so a text that aged
  // on scaled time would outlive the loop.
  world.Time().timeScale = 0.1f;
  // Starting values are the spawn height and full opacity, so the very first frame must already
  // lift the text.
  float lastY = 1, lastAlpha = 1;
  bool faded = false;
  for (int i = 0; i < 120; ++i) {
    world.RunFrame(1.0 / 60);
    // The text can expire within the frame just run, and entries[0] must not be read after that.
    if (entries.empty()) break;
    float y = FloatingText::PositionOf(entries[0]).y, alpha = FloatingText::AlphaOf(entries[0]);
    EXPECT_GT(y, lastY) << "rises every frame";
    EXPECT_LE(alpha, lastAlpha) << "never comes back";
    faded = faded || alpha < 0.5f;
    lastY = y;
    lastAlpha = alpha;
  }
  EXPECT_TRUE(faded);
  EXPECT_GT(lastY, 1.5f);
  EXPECT_TRUE(entries.empty()) << "gone after its lifetime of unscaled time";
}

TEST(MeshTest, NormalsFollowTheWindingAndBadTrianglesAreNamed) {
  RegisterEngineTypes();
  World world;
  auto* mesh = world.Adopt(std::make_unique<Mesh>(), &TypeOf<Mesh>());
  // Clockwise as seen from -Z: the face looks at a camera there.
  mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  mesh->SetTriangles({0, 1, 2});
  uint64_t version = mesh->GetVersion();
  mesh->RecalculateNormals();
  EXPECT_GT(mesh->GetVersion(), version);
  // The edges from the first vertex are (0, 1, 0) and (1, 0, 0); their cross product is (0, 0,
  // -1). Swapping two indices would turn the normal to +Z.
  for (Vector3 n : mesh->GetNormals()) EXPECT_NEAR(n.z, -1, 1e-5f);
  std::string error;
  EXPECT_TRUE(mesh->Validate(&error));
  // With three vertices the valid indices are 0 to 2. The message must name the offending 7.
  mesh->SetTriangles({0, 1, 7});
  EXPECT_FALSE(mesh->Validate(&error));
  EXPECT_NE(error.find("7"), std::string::npos) << error;
  // Both indices are in range, but two do not make a whole triangle.
  mesh->SetTriangles({0, 1});
  EXPECT_FALSE(mesh->Validate(&error));
}

struct Pixel {
  int r, g, b;
};

// A headless window made before the world, so that it outlives the world's renderer.
struct RenderExtrasTest : test_support::DrawingTest {
  // Makes a new material at each call, so setting glow or transparency on one shape leaves the
  // others alone. The world owns it; the returned pointer is only borrowed.
  Material* MakeMaterial(Color color) {
    auto* material = world->Adopt(std::make_unique<Material>(), &TypeOf<Material>());
    material->SetColor(color);
    return material;
  }
  // With PrimitiveShape::Custom the caller still has to give the renderer its mesh through
  // SetMesh.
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
  void MakeCamera(Vector3 center, Vector2 size) {
    SceneObject* eye = world->CreateSceneObject("Main Camera");
    eye->SetTag("MainCamera");
    eye->GetTransform().SetRotation(math::Euler({12, 0, 0}));
    camera = eye->AddComponent<Camera>();
    // Fitted after the tilt is set; whoever turns the camera later has to fit it again.
    camera->FitRectangle(center, size);
  }
  // Reads the last drawn frame afresh at each call. Screen y runs up while the rows run down,
  // hence the flip: in a 540x960 picture, (270, 700.4) is row 960 - 1 - 700 = 259, so the pixel
  // starts at byte (259 * 540 + 270) * 4 = 560520. The point must lie inside the picture.
  Pixel At(Vector3 screen) {
    int w = 0, h = 0;
    pixels = Renderer::Get().ReadPixels(&w, &h);
    int x = static_cast<int>(screen.x), y = h - 1 - static_cast<int>(screen.y);
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  std::string Save(const char* name) {
    std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "render_extras_test";
    std::filesystem::create_directories(folder);
    std::string path = (folder / name).string();
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
    EXPECT_TRUE(Renderer::Get().SaveScreenshot(path));
    // The folder named by the variable must exist already, as copy_file does not create it and
    // throws on failure. Overwriting lets a second run replace the first one's picture.
    if (const char* preview = std::getenv("TUMBLESHOT_PREVIEW_DIR"))
      std::filesystem::copy_file(path, std::filesystem::path(preview) / name,
                                 std::filesystem::copy_options::overwrite_existing);
    return path;
  }

  // Null until MakeCamera is called, so a test does that before it maps points to the screen.
  Camera* camera = nullptr;
  std::vector<uint8_t> pixels;
};

TEST_F(RenderExtrasTest, ABuiltMeshDrawsItsTrianglesAndRedrawsWhenChanged) {
  MakeCamera({0, 0, 0}, {4, 4});
  // Takes back MakeCamera's tilt, so that the camera faces the quad squarely. The 4 by 4 rectangle
  // then keeps (1.5, 1.5) in view, though it lies outside the quad's -1 to 1.
  camera->GetTransform().SetRotation(Quaternion(1, 0, 0, 0));
  camera->FitRectangle({0, 0, 0}, {4, 4});
  camera->SetClear(CameraClear::SolidColor);
  camera->SetBackgroundColor({0, 0, 0, 1});
  auto* mesh = world->Adopt(std::make_unique<Mesh>(), &TypeOf<Mesh>());
  mesh->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  MeshRenderer* quad = Shape("Quad", PrimitiveShape::Custom, {0, 0, 0}, {1, 1, 1}, {1, 0.2f, 0.2f, 1});
  quad->SetMesh(mesh);
  // The scene has no light; at full glow the surface shows its own colour, which makes the red
  // threshold predictable.
  quad->GetMaterial()->SetGlow(1);
  world->RunFrame(1.0 / 60);
  Pixel inside = At(camera->WorldToScreenPoint({0.5f, 0.5f, 0}));
  Pixel outside = At(camera->WorldToScreenPoint({1.5f, 1.5f, 0}));
  EXPECT_GT(inside.r, 200);
  EXPECT_LT(outside.r, 20);

  // A new shape each frame, as a vision cone sweeps: only the right half now.
  mesh->SetVertices({{0.5f, -1, 0}, {0.5f, 1, 0}, {1.8f, 1, 0}, {1.8f, -1, 0}});
  // Has to exist before the bad triangle is set and drawn, or the warning would be missed.
  LogCapture log;
  // Index 9 is past the last vertex, 3. The two good triangles must still be drawn, as the check
  // at (1.5, 0.5) shows.
  mesh->SetTriangles({0, 1, 2, 0, 2, 3, 0, 2, 9});
  // The renderer still holds the same mesh pointer and is not told of the change; it has to notice
  // by itself.
  world->RunFrame(1.0 / 60);
  EXPECT_LT(At(camera->WorldToScreenPoint({0, 0, 0})).r, 20);
  EXPECT_GT(At(camera->WorldToScreenPoint({1.5f, 0.5f, 0})).r, 200);
  EXPECT_TRUE(log.Contains("outside the 4 vertices", LogLevel::Warning));
}

// A white star with soft edges, drawn into a PNG of the data folder.
std::string WriteStar(const std::filesystem::path& folder) {
  constexpr int size = 128;
  // Starts as opaque white everywhere; the loop rewrites the alpha byte alone, so the soft edge
  // blends without a dark fringe.
  std::vector<uint8_t> rgba(size * size * 4, 255);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Maps pixel centres to -1..1: column 0 gives -0.992 and column 127 gives 0.992.
      float dx = (static_cast<float>(x) + 0.5f) / size * 2 - 1,
            dy = (static_cast<float>(y) + 0.5f) / size * 2 - 1;
      // Rows run down, so dy is negated to make a positive angle point up.
      float angle = std::atan2(-dy, dx), r = std::sqrt(dx * dx + dy * dy);
      // Peaks at 1 straight up and again every 72 degrees, which gives five points. The edge then
      // lies between 0.42 in the notches and 0.94 at the tips, inside the picture.
      float wave = 0.5f + 0.5f * std::cos(5 * (angle - math::kPi / 2));
      float edge = 0.42f + 0.52f * wave * wave;
      // Alpha climbs from 0 to 1 over 1/40 = 0.025 of radius, about 1.6 pixels here.
      float alpha = std::clamp((edge - r) * 40, 0.0f, 1.0f);
      rgba[static_cast<size_t>((y * size + x) * 4 + 3)] = static_cast<uint8_t>(alpha * 255);
    }
  std::filesystem::create_directories(folder / "sprites");
  stbi_write_png((folder / "sprites" / "star.png").string().c_str(), size, size, 4, rgba.data(), size * 4);
  // Relative to the folder passed in, which the test makes the root of the DataFolder.
  return "sprites/star.png";
}

TEST_F(RenderExtrasTest, HitEffectsOverTheLitScene) {
  std::filesystem::path data = std::filesystem::path(testing::TempDir()) / "render_extras_data";
  std::string star = WriteStar(data);
  world->Get<DataFolder>().SetRoot(data);
  Shape("Ground", PrimitiveShape::Box, {0, -0.5f, 0}, {40, 1, 16}, {0.62f, 0.86f, 0.6f, 1});
  Shape("Block", PrimitiveShape::Box, {1.6f, 0.9f, 0.5f}, {1.2f, 1.8f, 1.2f}, {0.62f, 0.76f, 0.98f, 1});
  MeshRenderer* ball =
      Shape("Ball", PrimitiveShape::Sphere, {-1.4f, 1.2f, 0}, {0.8f, 0.8f, 0.8f}, {1, 0.7f, 0.5f, 1});
  auto* trail = ball->GetSceneObject().AddComponent<TrailRenderer>();
  trail->startColor = {1, 0.95f, 0.8f, 0.75f};
  trail->startWidth = 0.5f;
  SceneObject* sun = world->CreateSceneObject("Sun");
  sun->GetTransform().SetRotation(math::LookRotation(math::Normalized({0.6f, -0.6f, 0.5f})));
  sun->AddComponent<Light>();
  MakeCamera({0, 1.6f, 0}, {6, 5});
  // A guard's see-through vision cone, a fan built in code, lying on the ground.
  auto* fan = world->Adopt(std::make_unique<Mesh>(), &TypeOf<Mesh>());
  // Point 0 is the tip of the fan. The loop adds 13 rim points from -30 to 30 degrees, 2.2 away
  // from it.
  std::vector<Vector3> points{{0, 0, 0}};
  std::vector<int> triangles;
  for (int i = 0; i <= 12; ++i) {
    float angle = (-30.0f + 5.0f * static_cast<float>(i)) * math::kDegToRad;
    points.push_back({2.2f * std::sin(angle), 0, 2.2f * std::cos(angle)});
    // Rim point i has index i + 1, so each step after the first joins the tip to the previous and
    // the new rim point: i = 1 gives {0, 1, 2}. This order makes the normals point up.
    if (i > 0) triangles.insert(triangles.end(), {0, i, i + 1});
  }
  fan->SetVertices(points);
  fan->SetTriangles(triangles);
  fan->RecalculateNormals();
  // The ground's top is at y = 0; the 0.02 lifts the fan clear of it, so the two surfaces do not
  // compete for the same depth.
  MeshRenderer* cone =
      Shape("Cone", PrimitiveShape::Custom, {-0.2f, 0.02f, -1.6f}, {1, 1, 1}, {1, 0.95f, 0.5f, 0.45f});
  cone->SetMesh(fan);
  cone->GetMaterial()->SetTransparent(true);
  cone->GetMaterial()->SetGlow(0.6f);
  cone->GetTransform().SetRotation(math::Euler({0, 200, 0}));
  SceneObject* sprite = world->CreateSceneObject("Star");
  sprite->GetTransform().SetPosition({-1.6f, 3.4f, 0});
  auto* renderer = sprite->AddComponent<SpriteRenderer>();
  renderer->SetTexture(star);
  renderer->SetColor({1, 0.85f, 0.3f, 1});
  renderer->SetSize({0.9f, 0.9f});
  // The ball moves a little before each frame, from x = -4 to -1.34, because a trail needs a path
  // to draw.
  for (int i = 0; i < 20; ++i) {
    ball->GetTransform().SetPosition(
        {-4.0f + 0.14f * static_cast<float>(i), 2.6f - 0.06f * static_cast<float>(i), 0});
    world->RunFrame(1.0 / 60);
  }
  // Sampled before the burst and the score appear, so neither can cover the star.
  Pixel before = At(camera->WorldToScreenPoint({-1.6f, 3.4f, 0}));

  // The hit: a burst through the feedback outputs the renderer installed, and a score.
  FeedbackBurst burst{"", 36, {1, 0.55f, 0.45f, 1}, 1, {1.0f, 1.6f, -0.2f}};
  ASSERT_TRUE(world->Get<FeedbackOutputs>().burst(burst));
  // Exactly the count asked for: nothing was thrown earlier and no frame has run since.
  EXPECT_EQ(Particles::Get().GetParticles().size(), 36u);
  FloatingText::Spawn("+100", {1.0f, 2.6f, -0.4f}, {1, 0.92f, 0.4f, 1}, 0.6f);
  // About 0.13 s, short enough that the text is still there when its entry is read below.
  for (int i = 0; i < 8; ++i) world->RunFrame(1.0 / 60);
  Save("effects.png");
  // Seen from the tip, this point is 1.34 away at about 207 degrees, inside the fan's 170 to 230
  // after its turn by 200. The ground point is about 3 away, beyond the 2.2 rim.
  Pixel inCone = At(camera->WorldToScreenPoint({-0.2f - 0.6f, 0.02f, -1.6f - 1.2f}));
  Pixel ground = At(camera->WorldToScreenPoint({-3.0f, 0, -2.8f}));
  EXPECT_GT(inCone.r, ground.r + 20) << "the cone tints the ground it lies on";
  EXPECT_GT(before.r, before.b + 60) << "the sprite shows in its tint";
  Pixel text = At(camera->WorldToScreenPoint(FloatingText::PositionOf(FloatingText::Get().GetEntries()[0])));
  EXPECT_GT(text.r + text.g, 0) << "something is drawn there";
}

}  // namespace
}  // namespace engine
