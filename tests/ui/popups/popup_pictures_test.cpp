// Pictures of every popup over the popups sample, in portrait at two sizes and in landscape,
// drawn into the test's temporary folder (TUMBLESHOT_PICTURES names another folder). The test
// fails when a popup does not open; the pictures are for looking at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/register_all.h"
#include "core/events/event_controller.h"
#include "core/popups/popup_bus_components.h"
#include "core/popups/popup_ui_manager.h"
#include "core/saves/currency_helper.h"
#include "engine/assets/data_folder.h"
#include "engine/assets/scenes.h"
#include "engine/base/resource_folders.h"
#include "engine/base/type_info.h"
#include "engine/render/renderer.h"
#include "game/levels/level_item_helper.h"
#include "game/levels/level_item_info.h"
#include "support/drawing_test.h"
#include "support/source_path.h"

namespace ui::test {
namespace {

struct Shot {
  const char* name;
  int soft;  // the coins earned, for the finish popup; the stars for the stars popup
};

// The parameter is the window's width and height. Each size gets its own window and files, and all
// popups are taken within one test.
class PopupPictures : public test_support::DrawingTest,
                      public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  void SetUp() override {
    auto [width, height] = GetParam();
    OpenWindow(width, height);
    // OpenWindow() may skip the test, but a skip inside a helper does not leave SetUp(), so the
    // rest has to be left out here.
    if (IsSkipped()) return;
    // Has to come before the type lookups below and before the scene is loaded, since both rely on
    // the registered types.
    app::RegisterAllTypes();
    engine::Renderer::Get().SetDrawEveryFrame(false);
    world->Get<engine::DataFolder>().SetRoot(test_support::SourcePath("data"));
    const char* out = std::getenv("TUMBLESHOT_PICTURES");
    folder = out ? std::filesystem::path(out) : std::filesystem::path(testing::TempDir()) / "popup_pictures";
    std::filesystem::create_directories(folder);
    // Part of every file name, so the sizes do not overwrite each other in the same folder.
    suffix = std::to_string(width) + "x" + std::to_string(height);
    // Three levels, the third being played: the titles read "Level 3".
    levels = world->Adopt(std::make_unique<game::LevelItemInfoList>(),
                          engine::FindTypeOf<game::LevelItemInfoList>());
    for (int id = 0; id < 3; ++id) {
      auto* level =
          world->Adopt(std::make_unique<game::LevelItemInfo>(), engine::FindTypeOf<game::LevelItemInfo>());
      level->SetID(id);
      levels->Objects().emplace_back(level);
    }
    // Answers requests for the level list with the list built above and passes other types on to
    // the default loader, or returns nothing if there is none. The lambda holds the fixture's
    // `this`, so it must not be called after the fixture is gone.
    world->Get<engine::ResourceFolders>().loader = [this](const std::string& folder,
                                                          const engine::TypeInfo& type) {
      if (type.IsA(*engine::FindTypeOf<game::LevelItemInfoList>()))
        return std::vector<engine::Ref<engine::DataAsset>>{engine::Ref<engine::DataAsset>(levels)};
      auto& fallback = engine::ResourceFolders::DefaultLoader();
      return fallback ? fallback(folder, type) : std::vector<engine::Ref<engine::DataAsset>>{};
    };
    // Ids count from 0, so id 2 is the third level.
    game::LevelItemHelper::SaveCurrentLevelID(2);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->RunFrame(1.0 / 60);
  }
  // Bus arguments are object references, so plain numbers travel in boxes. The world adopts each
  // box, which keeps it alive after this function returns.
  core::BusArguments Ints(std::initializer_list<int32_t> values) {
    core::BusArguments args;
    for (int32_t value : values) {
      auto* box = world->Adopt(std::make_unique<core::BoxedValue<int32_t>>(),
                               engine::FindTypeOf<core::BoxedValue<int32_t>>());
      box->Value = value;
      args.emplace_back(box);
    }
    return args;
  }
  template <class T>
  engine::Ref<engine::Object> Box(T value) {
    auto* box =
        world->Adopt(std::make_unique<core::BoxedValue<T>>(), engine::FindTypeOf<core::BoxedValue<T>>());
    box->Value = std::move(value);
    return engine::Ref<engine::Object>(box);
  }
  engine::Ref<engine::Object> Text(std::string text) { return Box(std::move(text)); }
  // Loads the scene anew for each picture, so popups from the previous one are gone. The balance
  // is saved before the coin counter opens, because the counter reads it on opening. The two HUD
  // popups come first and the pictured one last.
  void Take(const std::string& name, core::BusArguments args, double seconds) {
    engine::Scenes::Load(*world, "samples/popups");
    core::CurrencyHelper::SaveCurrency(core::CurrencyTypes::Soft, 1250);
    core::EventController::Invoke(core::DefaultEventMessage::ShowPopupByName, std::string("CurrencyPopup"),
                                  core::BusArguments{});
    core::EventController::Invoke(core::DefaultEventMessage::ShowPopupByName,
                                  std::string("TargetsCounterPopup"), Ints({3}));
    core::EventController::Invoke(core::DefaultEventMessage::ShowPopupByName, name, std::move(args));
    // Time for the popup's entrance to play: 2.2 seconds become 132 frames of a sixtieth each.
    Frames(static_cast<int>(seconds * 60));
    // A failed assertion returns only from Take(), so EveryPopup goes on with the remaining
    // pictures and one bad popup does not hide the others.
    ASSERT_TRUE(core::PopupUIManager::Instance()->IsPopupOpened(name)) << name;
    // The pause popup in the first size is saved as "PausePopup_540x960.png".
    ASSERT_TRUE(engine::Renderer::Get().SaveScreenshot((folder / (name + "_" + suffix + ".png")).string()));
  }

  std::filesystem::path folder;
  std::string suffix;
  game::LevelItemInfoList* levels = nullptr;
};

TEST_P(PopupPictures, EveryPopup) {
  Take("LevelStartPopup", {}, 1);
  // The finish popups get more time than the others because their contents appear step by step.
  Take("LevelFinishCurrencyPopup", Ints({25, 0}), 2.2);
  Take("LevelFinishSimplePopup", {}, 1);
  Take("LevelFinishStarsPopup", Ints({2}), 2.5);
  Take("PlayerLosePopup", {}, 1);
  Take("PlayerLoseRevivePopup", {}, 1);
  Take("PlayerLoseLevelSkipPopup", {}, 1);
  Take("RateAppPopup", {}, 1);
  Take("ThanksForPlayingPopup", {}, 1);
  Take("PausePopup", {}, 1);
  Take("SettingsPopup", {}, 1);
  Take("UnfocusPopup", {}, 1);
  // The message's text and its colour; the notification below takes a text and the name of a
  // picture.
  Take("MessagePopup", {Text("Not enough coins yet"), Box(engine::Color{1, 1, 1, 1})}, 1);
  Take("NotificationsListPopup", {Text("New ball unlocked!"), Text("ui/coin")}, 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PopupPictures,
                         ::testing::Values(std::pair{540, 960}, std::pair{1080, 2400}, std::pair{1280, 720}),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so the size is joined with an "x", as in 1280x720.
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace ui::test
