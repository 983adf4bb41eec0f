/*
 * Drives the debug console along two paths: by calling its registry directly with option names and
 * text, and by finding a drawn button in the rendered picture and clicking it through fed mouse
 * input. Both paths end in the callbacks of Options, so its fields show whether a command arrived.
 * The options reach the console through a start hook, which runs when the panel is first shown, so
 * lookups and clicks come after that.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/console/debug_console.h"
#include "engine/console/immediate_gui.h"
#include "engine/device/window.h"
#include "engine/input/input.h"
#include "engine/register.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "support/drawing_test.h"

namespace engine {
namespace {

// A container of options like the game's: a level counter, a toggle, a tunable and a text.
struct Options {
  int level = 1;
  bool sound = true;
  float bounce = 0;
  std::string locale = "en";
  int finished = 0;

  // The lambdas capture this, so the Options object must stay alive at the same address for as
  // long as the console may call them. An entry with a getter and a setter is a value whose type
  // comes from that pair; an entry with one callback is an action.
  void Register(DebugConsole& console) {
    console.AddOption("Levels", "CurrentLevelID", [this] { return level; }, [this](int v) { level = v; });
    console.AddOption("Levels", "LevelFinish", [this] { ++finished; });
    console.AddOption("System", "Sound", [this] { return sound; }, [this](bool v) { sound = v; });
    console.AddOption(
        "Debug", "TargetBounceForce", [this] { return bounce; }, [this](float v) { bounce = v; });
    console.AddOption(
        "System", "LocalizationLocale", [this] { return locale; },
        [this](std::string v) { locale = std::move(v); });
  }
};

TEST(DebugConsoleTest, TheRegistryRunsActionsAndSetsValuesFromText) {
  World world;
  Options options;
  DebugConsole& console = DebugConsole::Get();
  int starts = 0;
  // Hooks run once, at the first show. Hiding and showing again reuses the registered options, so
  // starts stays at 1.
  console.AddStartHook([&](DebugConsole& c) {
    ++starts;
    options.Register(c);
  });
  EXPECT_TRUE(console.GetOptions().empty()) << "containers register when the console starts";
  console.ShowDebugPanel();
  console.HideDebugPanel();
  console.ShowDebugPanel();
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(console.IsPanelOpen());
  // Two options in Levels, two in System and one in Debug. The assertion ends the test on a
  // mismatch, because later lines dereference what FindOption returns.
  ASSERT_EQ(console.GetOptions().size(), 5u);

  std::string error;
  EXPECT_TRUE(console.Apply("LevelFinish", std::nullopt, &error)) << error;
  // The bare name and the category path reach the same action, so finished rises once per call, to
  // 2.
  EXPECT_TRUE(console.Apply("Levels/LevelFinish", std::nullopt, &error)) << error;
  EXPECT_EQ(options.finished, 2);
  EXPECT_TRUE(console.Apply("CurrentLevelID", "5", &error)) << error;
  EXPECT_EQ(options.level, 5);
  EXPECT_TRUE(console.Apply("Sound", "off", &error)) << error;
  EXPECT_FALSE(options.sound);
  EXPECT_TRUE(console.Apply("TargetBounceForce", "12.5", &error)) << error;
  EXPECT_FLOAT_EQ(options.bounce, 12.5f);
  EXPECT_TRUE(console.Apply("LocalizationLocale", "fr", &error)) << error;
  EXPECT_EQ(options.locale, "fr");
  EXPECT_EQ(DebugConsole::ValueText(*console.FindOption("CurrentLevelID")), "5");
  EXPECT_EQ(DebugConsole::ValueText(*console.FindOption("Sound")), "false");

  struct Bad {
    const char* name;
    // No value and an empty value are different input: nullopt is refused for a setting that needs
    // a value, while "" counts as given and then fails to parse as a number.
    std::optional<std::string_view> value;
    const char* says;
  };
  for (const Bad& bad : {Bad{"NoSuch", "1", "no debug option"}, Bad{"CurrentLevelID", "five", "whole number"},
                         Bad{"CurrentLevelID", "5x", "whole number"}, Bad{"Sound", "maybe", "true or false"},
                         Bad{"TargetBounceForce", "", "number"}, Bad{"LevelFinish", "1", "takes no value"},
                         Bad{"CurrentLevelID", std::nullopt, "needs a value"}}) {
    // Without this, a message left by the previous case could satisfy the search below.
    error.clear();
    EXPECT_FALSE(console.Apply(bad.name, bad.value, &error)) << bad.name;
    EXPECT_NE(error.find(bad.says), std::string::npos) << error;
  }
  EXPECT_EQ(options.level, 5) << "a refused value changes nothing";
  EXPECT_EQ(options.finished, 2);

  // Registering again replaces; a late hook runs at once; a category can go.
  options.Register(console);
  EXPECT_EQ(console.GetOptions().size(), 5u);
  bool late = false;
  console.AddStartHook([&](DebugConsole&) { late = true; });
  EXPECT_TRUE(late);
  // The result is the number of options removed, here CurrentLevelID and LevelFinish. After that,
  // looking up either name gives null.
  EXPECT_EQ(console.RemoveCategory("Levels"), 2);
  EXPECT_EQ(console.FindOption("LevelFinish"), nullptr);
}

TEST(DebugConsoleTest, AnEntryCodeLocksThePanelUntilGiven) {
  World world;
  DebugConsole& console = DebugConsole::Get();
  console.SetEntryCode("4321");
  EXPECT_TRUE(console.IsLocked());
  EXPECT_FALSE(console.Unlock("1234"));
  EXPECT_TRUE(console.IsLocked());
  EXPECT_TRUE(console.Unlock("4321"));
  EXPECT_FALSE(console.IsLocked());
}

struct ConsolePanelTest : test_support::DrawingTest {
  void Shape(Vector3 position, Vector3 size, Color color, PrimitiveShape shape = PrimitiveShape::Box) {
    SceneObject* object = world->CreateSceneObject("Shape");
    object->GetTransform().SetPosition(position);
    auto* mesh = object->AddComponent<MeshRenderer>();
    mesh->SetShape(shape);
    mesh->SetSize(size);
    // The world takes ownership of the material, and the raw pointer that comes back is what the
    // mesh is given.
    auto* material = world->Adopt(std::make_unique<Material>(), &TypeOf<Material>());
    material->SetColor(color);
    mesh->SetMaterial(material);
  }
  // The button search further down scans the whole picture for one blue, so nothing in this scene
  // may render in that colour below the button, or the click would land elsewhere.
  void BuildScene() {
    Shape({0, -0.5f, 0}, {40, 1, 16}, {0.62f, 0.86f, 0.6f, 1});
    Shape({-1.2f, 0.9f, 0}, {1.2f, 1.8f, 1.2f}, {0.98f, 0.68f, 0.62f, 1});
    Shape({1.4f, 0.6f, 0}, {1, 1, 1}, {0.86f, 0.66f, 0.96f, 1}, PrimitiveShape::Sphere);
    SceneObject* sun = world->CreateSceneObject("Sun");
    sun->GetTransform().SetRotation(math::LookRotation(math::Normalized({0.6f, -0.6f, 0.5f})));
    sun->AddComponent<Light>();
    SceneObject* eye = world->CreateSceneObject("Main Camera");
    eye->SetTag("MainCamera");
    eye->GetTransform().SetRotation(math::Euler({15, 0, 0}));
    eye->AddComponent<Camera>()->FitRectangle({0, 1.4f, 0}, {6, 5});
  }
  // The picture's size is dropped here. Callers rely on four bytes per pixel and, where they index
  // by position, on rows of 540 pixels.
  std::vector<uint8_t> Pixels() {
    int w = 0, h = 0;
    return Renderer::Get().ReadPixels(&w, &h);
  }
};

TEST_F(ConsolePanelTest, ThePanelDrawsOverTheGameAndItsButtonsAnswerThePointer) {
  BuildScene();
  Options options;
  DebugConsole& console = DebugConsole::Get();
  console.AddStartHook([&](DebugConsole& c) { options.Register(c); });
  world->RunFrame(1.0 / 60);
  std::vector<uint8_t> closed = Pixels();

  console.ShowDebugPanel();
  world->RunFrame(1.0 / 60);
  world->RunFrame(1.0 / 60);
  std::vector<uint8_t> open = Pixels();
  ASSERT_EQ(open.size(), closed.size());
  size_t changed = 0;
  // Sums the red, green and blue differences and skips the fourth byte. The bytes promote to int,
  // so a subtraction may go negative before abs. For 540 by 960 there are 518400 pixels, and more
  // than 172800 of them must differ.
  for (size_t i = 0; i < open.size(); i += 4)
    if (std::abs(open[i] - closed[i]) + std::abs(open[i + 1] - closed[i + 1]) +
            std::abs(open[i + 2] - closed[i + 2]) >
        30)
      ++changed;
  EXPECT_GT(changed, open.size() / 4 / 3) << "the panel covers much of the screen";
  std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "console_test";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(Renderer::Get().SaveScreenshot((folder / "console.png").string()));
  // Copying happens only when the variable is set, and its folder must already exist, since
  // copy_file creates none. Overwriting is asked for because copy_file otherwise reports an error
  // on a second run.
  if (const char* preview = std::getenv("TUMBLESHOT_PREVIEW_DIR"))
    std::filesystem::copy_file(folder / "console.png", std::filesystem::path(preview) / "console.png",
                               std::filesystem::copy_options::overwrite_existing);

  // "Run" beside LevelFinish is the lowest thing in the buttons' blue.
  auto blue = [&](int x, int y) {
    // Rows follow one another without padding, so pixel (0, 1) starts at byte 2160. Each channel
    // may be off by at most 5, for example 103 to 113 for red.
    const uint8_t* p = &open[(static_cast<size_t>(y) * 540 + static_cast<size_t>(x)) * 4];
    return std::abs(p[0] - 108) < 6 && std::abs(p[1] - 170) < 6 && std::abs(p[2] - 240) < 6;
  };
  // Rows are scanned downwards and each hit overwrites the last, which leaves the lowest blue row,
  // or -1 if there is none.
  int bottom = -1;
  for (int y = 0; y < 960; ++y)
    for (int x = 0; x < 540; ++x)
      if (blue(x, y)) bottom = y;
  ASSERT_GE(bottom, 10) << "no button drawn";
  // Ten rows up from the bottom edge lies inside the button, and the check above keeps the row
  // from going negative. The first and last blue pixels on it give the button's sides.
  int row = bottom - 10, left = -1, right = -1;
  for (int x = 0; x < 540; ++x)
    if (blue(x, row)) {
      if (left < 0) left = x;
      right = x;
    }
  // Picture rows count down from the top while pointer positions count up from the bottom, so row
  // 900 becomes y = 59.
  Vector2 button((left + right) * 0.5f, 959.0f - static_cast<float>(row));
  Input& input = world->Get<Input>();
  EXPECT_TRUE(ImmediateGui::Get().IsOverWindow(button));
  EXPECT_FALSE(ImmediateGui::Get().IsOverWindow({270, 20}));
  // Move, press and release each get a frame of their own, so the panel sees them as separate
  // steps. The action runs one frame after the release is handled, which is why finished is still
  // 0 after the third frame and 1 after the fourth.
  input.FeedMouseMove(button);
  world->RunFrame(1.0 / 60);
  input.FeedMouseButton(MouseButton::Left, true);
  world->RunFrame(1.0 / 60);
  input.FeedMouseButton(MouseButton::Left, false);
  world->RunFrame(1.0 / 60);
  EXPECT_EQ(options.finished, 0) << "not in the middle of drawing";
  world->RunFrame(1.0 / 60);
  EXPECT_EQ(options.finished, 1);

  console.HideDebugPanel();
  world->RunFrame(1.0 / 60);
  std::vector<uint8_t> again = Pixels();
  size_t differs = 0;
  // Compares red alone, and fewer than one pixel in a hundred may differ from the picture taken
  // before the panel opened.
  for (size_t i = 0; i < again.size(); i += 4)
    if (std::abs(again[i] - closed[i]) > 30) ++differs;
  EXPECT_LT(differs, again.size() / 4 / 100) << "closed, the game shows again";

  // A wide window: the panel keeps to it, its text sized for the height.
  window->SetSize(1280, 720);
  console.ShowDebugPanel();
  world->RunFrame(1.0 / 60);
  world->RunFrame(1.0 / 60);
  ASSERT_TRUE(Renderer::Get().SaveScreenshot((folder / "console_wide.png").string()));
  if (const char* preview = std::getenv("TUMBLESHOT_PREVIEW_DIR"))
    std::filesystem::copy_file(folder / "console_wide.png",
                               std::filesystem::path(preview) / "console_wide.png",
                               std::filesystem::copy_options::overwrite_existing);
  EXPECT_TRUE(ImmediateGui::Get().IsOverWindow({640, 400}));
  EXPECT_FALSE(ImmediateGui::Get().IsOverWindow({640, 10}));
  // 720 / 34 is about 21.2, so a size from roughly 20.2 to 22.2 passes.
  EXPECT_NEAR(ImmediateGui::Get().GetFontSize(), 720.0f / 34, 1);
}

}  // namespace
}  // namespace engine
