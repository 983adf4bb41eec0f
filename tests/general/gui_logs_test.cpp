/*
 * Tests the log window that shows the messages of services which failed to start. The fixture
 * opens a headless window, attaches the renderer to it and makes a world. Each test then creates
 * the log output, directly or through CreateInstances, and runs frames before it looks at the
 * window. The window and the service start-up share one list of messages, so a message added on
 * either side is seen by both.
 */
#include "general/gui_logs.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/base/type_registry.h"
#include "engine/console/immediate_gui.h"
#include "engine/device/window.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "general/object_pool.h"
#include "general/tooltips.h"
#include "general/tutorial.h"
#include "general_test.h"

namespace general::testing {

// Kept in the world and off by default, so the broken service starts only in a test that asks for
// it before CreateInstances.
struct BrokenServiceSwitch {
  bool enabled = false;
};

// A service whose start-up throws, in the worlds that switch it on.
class BrokenService : public SelfInstancingComponent {
 public:
  bool ShouldCreateSelfInstanceAutomatically() const override {
    return engine::World::Current().Get<BrokenServiceSwitch>().enabled;
  }
  void Initialize() override {
    throw std::runtime_error(
        "the settings file resources/BrokenService.json could not be read: /limits/0: expected a number, "
        "found \"many\"");
  }
  static void Describe(engine::TypeBuilder<BrokenService>& type) { type.Base<SelfInstancingComponent>(); }
};

// The log window over an empty scene, drawn in a headless window.
class GUILogsPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before the window is opened, as the driver reads it when the context is created.
    // The final 0 keeps a value that the environment already has.
    setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
    engine::RegisterEngineTypes();
    RegisterGeneralTypes();
    engine::Register<BrokenService>();
    std::string error;
    window =
        engine::Window::Open({.width = 540, .height = 960, .headless = true, .frameRateTarget = 0}, &error);
    // Without a context the test is skipped, not failed. TearDown still runs then, and resetting
    // the empty world pointer does nothing.
    if (!window) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << error;
    world = std::make_unique<engine::World>();
    ASSERT_TRUE(engine::Renderer::Get().Attach(*window, &error)) << error;
  }
  // The world goes first, while the window that was opened for it still exists.
  void TearDown() override { world.reset(); }

  // Finds the log window by the name of its root object and gives null once that object is gone,
  // which is how the tests see that it was closed.
  GUILogs* Window() {
    for (engine::SceneObject* root : world->AllRoots())
      if (root->GetName() == "GUI Logs Output") return root->GetComponent<GUILogs>();
    return nullptr;
  }
  // Points in pixels from the lower left of the 540 x 960 drawable.
  static bool Covers(engine::Vector2 point) { return engine::ImmediateGui::Get().IsOverWindow(point); }

  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::World> world;
};

TEST_F(GUILogsPictureTest, AFailedServiceIsShownWhileTheOthersAndTheGameGoOn) {
  world->Get<BrokenServiceSwitch>().enabled = true;
  SelfInstancingComponent::CreateInstances();
  for (int i = 0; i < 3; ++i) world->RunFrame(1.0 / 60);
  // The others started and launched.
  EXPECT_TRUE(ObjectPool::Instance());
  ASSERT_TRUE(TutorialSystemController::Instance());
  EXPECT_TRUE(TutorialSystemController::Instance()->FindTutorial("tooltips-tour"));  // the shipped settings
  EXPECT_TRUE(Tooltips::Instance());
  LogList logs = SelfInstancingComponent::PreloadLogs();
  // Exactly one message: the broken service reports its failure once, and the others report
  // nothing.
  ASSERT_EQ(logs->size(), 1u);

  GUILogs* logsWindow = Window();
  ASSERT_TRUE(logsWindow);
  EXPECT_EQ(logsWindow->size, 19);  // 540 x 960
  EXPECT_EQ(logsWindow->maxLenght, 55);
  EXPECT_TRUE(Covers({270, 900}));   // the upper part of the screen is the window's
  EXPECT_FALSE(Covers({270, 100}));  // the game keeps the rest

  std::filesystem::path out = std::filesystem::temp_directory_path() / "tumbleshot_general";
  std::filesystem::create_directories(out);
  // Checks only that a picture can be saved; its content is not compared with anything.
  ASSERT_TRUE(engine::Renderer::Get().SaveScreenshot((out / "gui_logs.png").string()));

  logsWindow->AddMessage("a later message");  // the same list as the collector's
  EXPECT_EQ(logs->size(), 2u);
  world->RunFrame(1.0 / 60);
  logsWindow->Close();
  // The frames after Close let the object and its drawn window disappear before both are checked.
  world->RunFrame(1.0 / 60);
  world->RunFrame(1.0 / 60);
  EXPECT_EQ(Window(), nullptr);
  EXPECT_FALSE(engine::ImmediateGui::Get().HasWindows());
  EXPECT_FALSE(Covers({270, 900}));
  EXPECT_TRUE(TutorialSystemController::Instance());  // the game goes on
}

TEST_F(GUILogsPictureTest, ATinyScreenStillDrawsWithSizesOfAtLeastOne) {
  // The sizes depend on the screen, and on a single pixel both must stop at 1 and not fall to 0.
  window->SetSize(1, 1);
  SelfInstancingComponent::CreateLogsOutput();
  SelfInstancingComponent::PreloadLogs()->push_back("short");
  world->RunFrame(1.0 / 60);
  world->RunFrame(1.0 / 60);
  ASSERT_TRUE(Window());
  EXPECT_EQ(Window()->size, 1);
  EXPECT_EQ(Window()->maxLenght, 1);
}

TEST_F(GUILogsPictureTest, NoMessagesDrawNothing) {
  SelfInstancingComponent::CreateLogsOutput();
  world->RunFrame(1.0 / 60);
  world->RunFrame(1.0 / 60);
  ASSERT_TRUE(Window());
  // With an empty list the window object exists and is known to the GUI, yet it covers no point,
  // not even the one that it covers in the first test.
  EXPECT_TRUE(engine::ImmediateGui::Get().HasWindows());
  EXPECT_FALSE(Covers({270, 900}));
}

}  // namespace general::testing
