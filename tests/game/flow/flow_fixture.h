// The flow tests' world: the small data folder of tests/game/data (a first scene, a game scene,
// two levels of one and two targets), with every analytics event and bus message recorded.
#pragma once

#include <string>
#include <vector>

#include "core/events/event_controller.h"
#include "engine/assets/data_folder.h"
#include "game/game_fixture.h"
#include "services/analytics/analytics_manager.h"
#include "support/source_path.h"

namespace game::test {

struct FlowTest : GameTest {
  struct Sent {
    std::string name;
    std::string fields;  // JSON
  };

  FlowTest() {
    world.Get<engine::DataFolder>().SetRoot(test_support::SourcePath("tests/game/data"));
    services::AnalyticsManager::SetEventObserver(
        [this](std::string_view name, const services::AnalyticsFields* fields) {
          analytics.push_back({std::string(name), fields ? fields->ToJson() : "{}"});
        });
    core::EventController::SetObserver([this](const std::string& key) { messages.push_back(key); });
  }
  ~FlowTest() override {
    services::AnalyticsManager::SetEventObserver({});
    core::EventController::SetObserver({});
  }

  /// The names of the analytics events sent so far, in order.
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const Sent& sent : analytics) names.push_back(sent.name);
    return names;
  }
  /// The fields of the last event of that name ("" when none came).
  std::string FieldsOf(std::string_view name) const {
    for (auto it = analytics.rbegin(); it != analytics.rend(); ++it)
      if (it->name == name) return it->fields;
    return "";
  }
  int Count(std::string_view message) const {
    return static_cast<int>(std::count(messages.begin(), messages.end(), message));
  }
  void RunSeconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

  std::vector<Sent> analytics;
  std::vector<std::string> messages;
};

}  // namespace game::test
