#include "general/gui_logs.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/device/clipboard.h"
#include "engine/device/window.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "general/object_pool.h"
#include "general/tooltips.h"
#include "general/tutorial.h"
#include "general_test.h"

namespace general::testing {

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
    setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
    engine::RegisterEngineTypes();
    RegisterGeneralTypes();
    engine::Register<BrokenService>();
    std::string error;
    window =
        engine::Window::Open({.width = 540, .height = 960, .headless = true, .frameRateTarget = 0}, &error);
    if (!window) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << error;
    world = std::make_unique<engine::World>();
    ASSERT_TRUE(engine::Renderer::Get().Attach(*window, &error)) << error;
  }
  void TearDown() override { world.reset(); }

  engine::SceneObject* Find(std::string_view path) {
    for (engine::SceneObject* root : world->AllRoots())
      if (root->GetName() == "GUI Logs Output") {
        engine::Transform* found = root->GetTransform().Find(path);
        return found ? &found->GetSceneObject() : nullptr;
      }
    return nullptr;
  }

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
  ASSERT_EQ(logs->size(), 1u);

  engine::SceneObject* message = Find("Window/Panel/Messages/Content/Message");
  ASSERT_TRUE(message);
  // 540 x 960: size 19, lines of 55 characters with a space before each added break.
  engine::Text* text = message->GetComponent<engine::Text>();
  EXPECT_EQ(text->GetFontSize(), 19.0f);
  EXPECT_EQ(text->GetText(), GUILogs::Wrap((*logs)[0], 55));
  EXPECT_NE(text->GetText().find(" \n"), std::string::npos);

  std::filesystem::path out = std::filesystem::temp_directory_path() / "tumbleshot_general";
  std::filesystem::create_directories(out);
  ASSERT_TRUE(engine::Renderer::Get().SaveScreenshot((out / "gui_logs.png").string()));

  // Messages added later show at the next frame, in the same list.
  GUILogs* window = Find("Window")->GetTransform().GetParent()->GetSceneObject().GetComponent<GUILogs>();
  window->AddMessage("a later message");
  world->RunFrame(1.0 / 60);
  EXPECT_EQ(Find("Window/Panel/Messages/Content")->GetTransform().GetChildren().size(), 2u);

  Find("Window/Panel/Buttons/Copy all to Clipboard")->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(engine::Clipboard::GetText(), (*logs)[0] + "\n\n" + "a later message\n\n");
  Find("Window/Panel/Buttons/Close")->GetComponent<engine::Button>()->Press();
  world->RunFrame(1.0 / 60);
  EXPECT_EQ(Find("Window"), nullptr);
  world->RunFrame(1.0 / 60);  // the game goes on
}

TEST_F(GUILogsPictureTest, ATinyScreenStillDrawsWithSizesOfAtLeastOne) {
  window->SetSize(1, 1);
  SelfInstancingComponent::CreateLogsOutput();
  SelfInstancingComponent::PreloadLogs()->push_back("short");
  world->RunFrame(1.0 / 60);
  engine::SceneObject* message = Find("Window/Panel/Messages/Content/Message");
  ASSERT_TRUE(message);
  EXPECT_GE(message->GetComponent<engine::Text>()->GetFontSize(), 1.0f);
}

TEST_F(GUILogsPictureTest, NoMessagesDrawNothing) {
  SelfInstancingComponent::CreateLogsOutput();
  world->RunFrame(1.0 / 60);
  world->RunFrame(1.0 / 60);
  ASSERT_TRUE(Find("Window"));
  EXPECT_FALSE(Find("Window")->IsActiveSelf());
}

}  // namespace general::testing
