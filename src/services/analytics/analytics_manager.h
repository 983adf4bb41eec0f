// AnalyticsManager: the one door for the game's analytics events.
//
// A persistent singleton. SendEvent logs the event with the caller's fields, can fold two or
// more fields into one "parameters" JSON text, adds "time_since_startup" and "average_fps" when
// set to, and reports to the mobile analytics SDK (services/sdk/mobile_analytics.h), which
// queues by itself; nothing is awaited or retried. Listens to "SendAnalyticsEvent" (a text).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/events/names.h"
#include "core/singletons/singleton.h"
#include "engine/base/task.h"
#include "services/sdk/analytics_fields.h"

namespace services {

class AnalyticsManager final : public core::Singleton<AnalyticsManager> {
 public:
  static void Describe(engine::TypeBuilder<AnalyticsManager>& type);

  void SendEvent(core::DefaultAnalyticsEventName eventName, std::optional<AnalyticsFields> customFields = {},
                 bool mergeInSingleParameter = false);
  void SendEvent(std::string_view eventName, std::optional<AnalyticsFields> customFields = {},
                 bool mergeInSingleParameter = false);
  void SendEventByEventSystem(std::string eventName);
  /// Sets IsInitialized, logs "[Analytics]: Initialized", calls `callback`; done on return.
  /// A throwing callback faults the task instead of reaching the caller.
  engine::Task<> Initialize(std::function<void()> callback = {});
  void SetCustomId(std::string customId, std::string addition);

  /// Sees every event of this world with the caller's fields (null when none), before it is
  /// sent (the playtest driver prints them). One observer at a time; an empty one removes it.
  using EventObserver = std::function<void(std::string_view name, const AnalyticsFields* fields)>;
  static void SetEventObserver(EventObserver observer);

  const std::string& UserID() const { return _userId; }
  bool IsInitialized() const { return _isInitialized; }

  bool _addRealTimeSinceStartupParameter = true;
  bool _addAverageFPSParameter = true;
  bool _mergeInSingleParameterByDefault = false;

 protected:
  void OnAwake() override;
  void OnOnEnable() override;
  void OnOnDestroy() override;

 private:
  std::string _userId;
  bool _isInitialized = false;
  bool _subscribed = false;
};

}  // namespace services
