// The shipped game on its first level in windows from tall and narrow to wide and flat: the HUD's
// pieces (the tutorial's hint among them) lie on the screen clear of one another, the finish and
// lose popups show everything they hold, and no text of theirs is drawn too small to read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/register_all.h"
#include "core/events/event_controller.h"
#include "core/popups/popup_bus_components.h"
#include "core/popups/popup_ui_manager.h"
#include "engine/assets/data_folder.h"
#include "engine/assets/scenes.h"
#include "engine/audio/audio_clip.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/device/network.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/storage/storage.h"
#include "general/self_instancing.h"
#include "services/ads/ads_manager_base.h"
#include "support/drawing_test.h"
#include "support/source_path.h"

namespace ui::test {
namespace {

constexpr float kReadable = 12;  // pixels: the smallest text size still read at a glance

struct Shape {
  int width, height;
};
void PrintTo(const Shape& shape, std::ostream* out) {
  *out << shape.width << "x" << shape.height;
}

class WindowShapes : public test_support::DrawingTest, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    OpenWindow(GetParam().width, GetParam().height);
    if (IsSkipped()) return;
    engine::Network::SetOffline(true);
    app::RegisterAllTypes();
    engine::Renderer::Get().SetDrawEveryFrame(false);  // laid out every frame all the same
    world->Get<engine::DataFolder>().SetRoot(test_support::SourcePath("data"));
    world->Get<engine::AudioDataFolder>().root = test_support::SourcePath("data");
    engine::Storage::Open(*world, saves.path);
    core::EventController::SetObserver([this](const std::string& key) {
      if (key == "OnLevelLoaded") levelLoaded = true;
    });
    general::SelfInstancingComponent::CreateInstances();
    engine::Scenes::Load(*world, "first");
    for (int i = 0; i < 600 && !levelLoaded; ++i) Frames(1);
    ASSERT_TRUE(levelLoaded);
    // A rewarded ad at hand: the finish popup then offers to multiply the coins, its tallest form.
    auto* ads = services::AdsManagerBase::Instance();
    ASSERT_NE(ads, nullptr);
    for (int i = 0; i < 600 && !ads->IsRewardedLoaded(); ++i) Frames(1);
    ASSERT_TRUE(ads->IsRewardedLoaded());
    Frames(30);  // the HUD's popups and the tutorial's hint open and scale in
  }
  void TearDown() override {
    core::EventController::SetObserver(nullptr);
    if (world) world->Quit();
    DrawingTest::TearDown();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->RunFrame(1.0 / 60);
  }
  static engine::SceneObject* Find(engine::SceneObject& from, const std::string& name) {
    if (from.GetName() == name && from.IsActiveInHierarchy()) return &from;
    for (engine::Transform* child : from.GetTransform().GetChildren())
      if (engine::SceneObject* found = Find(child->GetSceneObject(), name)) return found;
    return nullptr;
  }
  engine::SceneObject* Find(const std::string& name) {
    for (engine::SceneObject* root : world->AllRoots())
      if (engine::SceneObject* found = Find(*root, name)) return found;
    return nullptr;
  }
  static engine::UiRect ScreenRect(engine::SceneObject& object) {
    return object.GetComponent<engine::RectTransform>()->GetScreenRect();
  }
  engine::UiRect Screen() const {
    return {{0, 0}, {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)}};
  }
  static bool Inside(const engine::UiRect& inner, const engine::UiRect& outer) {
    constexpr float kSlack = 0.5f;  // pixels
    return inner.Min().x >= outer.Min().x - kSlack && inner.Min().y >= outer.Min().y - kSlack &&
           inner.Max().x <= outer.Max().x + kSlack && inner.Max().y <= outer.Max().y + kSlack;
  }
  // Every text under `object` that shows something is at least kReadable pixels tall.
  static void ExpectReadable(engine::SceneObject& object) {
    std::vector<engine::Text*> texts;
    object.GetComponentsInChildren(texts);
    for (engine::Text* text : texts) {
      if (text->GetText().empty()) continue;
      engine::RectTransform& rect = text->GetRectTransform();
      float pixelsPerUnit = rect.GetScreenRect().size.y / rect.GetRect().size.y;
      EXPECT_GE(text->GetShownSize() * pixelsPerUnit, kReadable)
          << text->GetSceneObject().GetPath() << " \"" << text->GetText() << "\"";
    }
  }

  // The HUD, with the first level's hint: each piece on the screen, readable, covering no other.
  void ExpectTheHudFits() {
    const std::pair<const char*, const char*> pieces[] = {{"HUD", "Level"},
                                                          {"HUD", "Pause"},
                                                          {"HUD", "Restart"},
                                                          {"HUD", "Sound"},
                                                          {"HUD", "Wardrobe"},
                                                          {"HUD", "Levels"},
                                                          {"Targets Counter Popup", "Counter"},
                                                          {"Currency Popup", "Counter"},
                                                          {"Currency Popup", "Gems"},
                                                          {"Tutorial Popup", "Hint"}};
    std::vector<std::pair<std::string, engine::UiRect>> rects;
    for (auto [root, path] : pieces) {
      engine::SceneObject* owner = Find(root);
      ASSERT_NE(owner, nullptr) << root;
      engine::Transform* piece = owner->GetTransform().Find(path);
      ASSERT_NE(piece, nullptr) << root << "/" << path;
      rects.emplace_back(piece->GetSceneObject().GetPath(), ScreenRect(piece->GetSceneObject()));
      EXPECT_TRUE(Inside(rects.back().second, Screen())) << rects.back().first << " is off the screen";
      ExpectReadable(piece->GetSceneObject());
    }
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        engine::UiRect overlap = rects[i].second.Intersect(rects[j].second);
        EXPECT_TRUE(overlap.size.x < 1 || overlap.size.y < 1)
            << rects[i].first << " covers " << rects[j].first;
      }
  }

  // The finish and lose popups, one at a time: all they hold on the screen, and readable.
  void ExpectThePopupsFit() {
    struct Case {
      const char* name;
      std::vector<int32_t> arguments;
    };
    const Case cases[] = {{"LevelFinishCurrencyPopup", {25, 0}},
                          {"PlayerLosePopup", {}},
                          {"PlayerLoseRevivePopup", {}},
                          {"PlayerLoseLevelSkipPopup", {}}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      core::BusArguments arguments;
      for (int32_t value : c.arguments) {
        auto* box = world->Adopt(std::make_unique<core::BoxedValue<int32_t>>(),
                                 engine::FindTypeOf<core::BoxedValue<int32_t>>());
        box->Value = value;
        arguments.emplace_back(box);
      }
      core::EventController::Invoke(core::DefaultEventMessage::ShowPopupByName, std::string(c.name),
                                    std::move(arguments));
      Frames(90);  // scaled in, and the finish popup's coins counted up
      core::PopupUI* popup = core::PopupUIManager::Instance()->GetPopup(c.name);
      ASSERT_NE(popup, nullptr);
      engine::SceneObject* panel = Find(popup->GetSceneObject(), "Panel");
      ASSERT_NE(panel, nullptr);
      std::vector<engine::Graphic*> graphics;
      panel->GetComponentsInChildren(graphics);
      for (engine::Graphic* graphic : graphics)
        EXPECT_TRUE(Inside(ScreenRect(graphic->GetSceneObject()), Screen()))
            << graphic->GetSceneObject().GetPath() << " is cut off";
      ExpectReadable(*panel);
      core::EventController::Invoke(core::DefaultEventMessage::ClosePopupByName, std::string(c.name));
      Frames(60);
    }
  }

  // A fresh save folder, removed after the world that writes into it.
  struct Saves {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("window-shapes-" + std::to_string(::getpid()));
    ~Saves() { std::filesystem::remove_all(path); }
  } saves;
  bool levelLoaded = false;
};

TEST_P(WindowShapes, TheHudAndTheFinishAndLosePopupsFitAndAreReadable) {
  ExpectTheHudFits();
  ExpectThePopupsFit();
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapes,
                         ::testing::Values(Shape{300, 1000}, Shape{540, 960}, Shape{1280, 720},
                                           Shape{1280, 420}, Shape{1280, 320}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace ui::test
