// A fresh world with every module registered, the shipped data folder, a level list made in
// memory and the popups sample scene loaded, with an ads manager whose answers the test decides.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/register_all.h"
#include "core/events/event_controller.h"
#include "core/popups/popup_bus_components.h"
#include "core/popups/popup_ui_manager.h"
#include "engine/assets/data_folder.h"
#include "engine/assets/scenes.h"
#include "engine/base/log.h"
#include "engine/base/resource_folders.h"
#include "engine/base/type_registry.h"
#include "engine/canvas/selectable.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/levels/level_item_helper.h"
#include "game/levels/level_item_info.h"
#include "services/ads/ads_manager_base.h"
#include "services/analytics/analytics_manager.h"
#include "support/source_path.h"

namespace ui::test {

/// Rewarded ads answer at once with `rewardedAnswer`, or are held until Answer() when `hold`.
class TestAds final : public services::AdsManagerBase {
 public:
  static void Describe(engine::TypeBuilder<TestAds>& type) { type.Base<services::AdsManagerBase>(); }
  bool IsRewardedLoaded() override { return rewardedLoaded; }
  bool ShowRewarded(std::string, bool, ShowCallback callback) override {
    ++rewardedShown;
    if (hold)
      pending = std::move(callback);
    else if (callback)
      callback(rewardedAnswer);
    return true;
  }
  bool ShowInterstitial(std::string, bool, ShowCallback callback) override {
    ++interstitialsShown;
    if (callback) callback(true);
    return true;
  }
  void Answer(bool success) {
    ShowCallback callback = std::move(pending);
    pending = nullptr;
    if (callback) callback(success);
  }

  bool rewardedLoaded = true;
  bool rewardedAnswer = true;
  bool hold = false;
  int rewardedShown = 0;
  int interstitialsShown = 0;
  ShowCallback pending;
};

struct UiTest : ::testing::Test {
  static constexpr double kFrame = 0.02;

  UiTest() {
    app::RegisterAllTypes();
    if (!engine::FindTypeOf<TestAds>()) engine::Register<TestAds>();
    world.Get<engine::DataFolder>().SetRoot(test_support::SourcePath("data"));
    MakeLevels(8);
    engine::SceneObject* adsObject = world.CreateSceneObject("Ads");
    world.DontDestroyOnLoad(*adsObject);
    ads = adsObject->AddComponent<TestAds>();
    ads->core::Singleton<services::AdsManagerBase>::Initialize();
  }

  /// A level list of `count` levels, served instead of the shipped one; other lists load as usual.
  void MakeLevels(int count) {
    levels = world.Adopt(std::make_unique<game::LevelItemInfoList>(),
                         engine::FindTypeOf<game::LevelItemInfoList>());
    for (int id = 0; id < count; ++id) {
      auto* level =
          world.Adopt(std::make_unique<game::LevelItemInfo>(), engine::FindTypeOf<game::LevelItemInfo>());
      level->SetID(id);
      levels->Objects().emplace_back(level);
    }
    world.Get<engine::ResourceFolders>().loader = [this](const std::string& folder,
                                                         const engine::TypeInfo& type) {
      if (type.IsA(*engine::FindTypeOf<game::LevelItemInfoList>()))
        return std::vector<engine::Ref<engine::DataAsset>>{engine::Ref<engine::DataAsset>(levels)};
      auto& fallback = engine::ResourceFolders::DefaultLoader();
      return fallback ? fallback(folder, type) : std::vector<engine::Ref<engine::DataAsset>>{};
    };
  }

  void LoadScene() { engine::Scenes::Load(world, "samples/popups"); }
  core::PopupUIManager& Manager() { return *core::PopupUIManager::Instance(); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.RunFrame(kFrame);
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
  template <class F>
  bool FramesUntil(F done, int limit = 200) {
    for (int i = 0; i < limit && !done(); ++i) Frames(1);
    return done();
  }

  /// Arguments of a popup: ints, boxed and owned by the world.
  core::BusArguments Ints(std::initializer_list<int32_t> values) {
    core::BusArguments args;
    for (int32_t value : values) {
      auto* box = world.Adopt(std::make_unique<core::BoxedValue<int32_t>>(),
                              engine::FindTypeOf<core::BoxedValue<int32_t>>());
      box->Value = value;
      args.emplace_back(box);
    }
    return args;
  }
  /// Boxes one value of any kind as an argument, owned by the world.
  template <class T>
  engine::Ref<engine::Object> Box(T value) {
    auto* box =
        world.Adopt(std::make_unique<core::BoxedValue<T>>(), engine::FindTypeOf<core::BoxedValue<T>>());
    box->Value = std::move(value);
    return engine::Ref<engine::Object>(box);
  }
  /// Opens the popup by name and waits until it is open; null when it never opens.
  template <class T>
  T* Open(const std::string& name, core::BusArguments args = {}) {
    core::EventController::Invoke(core::DefaultEventMessage::ShowPopupByName, name, std::move(args));
    if (!FramesUntil([&] { return Manager().IsPopupOpened(name); })) return nullptr;
    Frames(1);  // the start hooks of what the initialization switched on
    return dynamic_cast<T*>(Manager().GetPopup(name));
  }
  /// The named child of a popup, by path ("Panel/Play").
  static engine::SceneObject* Child(engine::Component& popup, const std::string& path) {
    engine::Transform* found = popup.GetTransform().Find(path);
    return found ? &found->GetSceneObject() : nullptr;
  }

  /// The error lines of a capture, one a line.
  static std::string Errors(const engine::LogCapture& log) {
    std::string text;
    for (const engine::LogLine& line : log.Lines())
      if (line.level == engine::LogLevel::Error) text += line.text + "\n";
    return text;
  }

  /// Every analytics event sent while the test runs, as "Name field=value ...".
  std::vector<std::string>& RecordAnalytics() {
    services::AnalyticsManager::SetEventObserver(
        [list = analytics](std::string_view name, const services::AnalyticsFields* fields) {
          std::string line(name);
          if (fields)
            for (const auto& [key, value] : fields->Entries())
              line += " " + key + "=" +
                      std::visit(
                          [](const auto& v) -> std::string {
                            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                              return v;
                            else
                              return std::to_string(v);
                          },
                          value);
          list->push_back(line);
        });
    return *analytics;
  }
  /// Bus messages of one name counted while the test runs.
  std::shared_ptr<int> Count(const std::string& message) {
    auto count = std::make_shared<int>(0);
    core::EventController::AddListener(message, engine::Delegate<>(engine::Unowned([count] { ++*count; })));
    return count;
  }
  /// Presses the button on that object.
  static void Press(engine::SceneObject* object) {
    ASSERT_NE(object, nullptr);
    auto* button = object->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    button->Press();
  }

  std::shared_ptr<std::vector<std::string>> analytics = std::make_shared<std::vector<std::string>>();
  engine::World world;
  game::LevelItemInfoList* levels = nullptr;
  TestAds* ads = nullptr;
};

}  // namespace ui::test
